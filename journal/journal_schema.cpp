#include "journal/journal_schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <array>

namespace {

constexpr std::array statements{
    "CREATE TABLE events (id INTEGER PRIMARY KEY, time_ms INTEGER NOT NULL, kind TEXT NOT NULL,"
    " call_sign TEXT NOT NULL DEFAULT '', detail TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX events_by_time ON events (time_ms)",
    "CREATE INDEX events_by_kind ON events (kind, time_ms)",
    "CREATE INDEX events_by_call_sign ON events (call_sign, time_ms)",
    "CREATE TABLE samples (series INTEGER NOT NULL, time_ms INTEGER NOT NULL, value REAL,"
    " PRIMARY KEY (series, time_ms)) WITHOUT ROWID",
    "CREATE TABLE minutes (series INTEGER NOT NULL, minute_ms INTEGER NOT NULL, low REAL, high REAL,"
    " mean REAL, last REAL, samples INTEGER NOT NULL, gaps INTEGER NOT NULL, PRIMARY KEY (series, minute_ms))"
    " WITHOUT ROWID",
    "CREATE TABLE transmitter_changes (band INTEGER NOT NULL, time_ms INTEGER NOT NULL,"
    " on_air INTEGER NOT NULL, PRIMARY KEY (band, time_ms)) WITHOUT ROWID",
};

// One integer from a query; the error in `error` when it fails.
qint64 integer(QSqlDatabase &db, const char *sql, QSqlError &error)
{
    QSqlQuery query(db);
    // A query that succeeds but returns no row is still turned into an error, so callers never
    // take the 0 for a real value.
    if (!query.exec(QString::fromLatin1(sql)) || !query.next()) {
        error = query.lastError();
        if (error.type() == QSqlError::NoError)
            error = QSqlError(QStringLiteral("no row"), QString(), QSqlError::StatementError);
        return 0;
    }
    return query.value(0).toLongLong();
}

} // namespace

JournalSchema::Check JournalSchema::check(QSqlDatabase &db)
{
    Check result;
    // Reading the schema table is what finds a file that is not a database
    // or whose first page is damaged.
    const qint64 tables = integer(db, "SELECT count(*) FROM sqlite_master", result.error);
    // Each read runs only if the previous one succeeded, so result.error holds the first failure.
    const qint64 version = result.error.isValid() ? 0 : integer(db, "PRAGMA user_version", result.error);
    const qint64 application = result.error.isValid() ? 0 : integer(db, "PRAGMA application_id", result.error);
    if (result.error.isValid())
        return result;
    // A larger version wins, even over a foreign id. Otherwise, a non-zero id other than ours, or
    // no id on a file that already has tables, marks another program's file. No tables, with our
    // id or none, means Empty; tables with our id mean Current.
    if (version > Version)
        result.found = Found::Newer;
    else if ((application != 0 && application != ApplicationId) || (application == 0 && tables > 0))
        result.found = Found::Foreign;
    else
        result.found = tables == 0 ? Found::Empty : Found::Current;
    return result;
}

QSqlError JournalSchema::create(QSqlDatabase &db)
{
    QSqlQuery query(db);
    for (const char *sql : statements) {
        if (!query.exec(QString::fromLatin1(sql)))
            return query.lastError();
    }
    if (!query.exec(QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId))
        || !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(Version)))
        return query.lastError();
    return {};
}
