/*
 * Keeps the journal's database within its limits, on the writer's connection. prune() runs its
 * steps in order, each only when the previous one succeeded: roll raw samples up into minutes,
 * delete those samples, delete everything past retention, shrink by time until under the byte cap,
 * then give free pages back. Deletions go through deleteChunked(), which gives each chunk of at
 * most ChunkRows rows its own BEGIN IMMEDIATE transaction via inTransaction() and calls the
 * between callback after each chunk. The first error stops the chain and is returned.
 */
#include "journal/journal_maintenance.h"

#include "journal/history_values.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 MinuteMs = 60000;
// The most rounds of the cap: each deletes at least 1 % of the time span held.
constexpr int MaxCapRounds = 200;
// Pages given back to the file system per statement (100 MiB of 4 KiB pages).
constexpr int VacuumPages = 25600;

// Rounds down toward negative infinity, unlike a plain %: 125,000 gives 120,000, and -1 gives
// -60,000.
qint64 floorToMinute(qint64 ms)
{
    return ms - ((ms % MinuteMs) + MinuteMs) % MinuteMs;
}

// Binds the values positionally, in order. Returns an invalid QSqlError on success, otherwise the
// prepare or exec error.
QSqlError run(QSqlQuery &query, const QString &sql, const QVariantList &values = {})
{
    if (!query.prepare(sql))
        return query.lastError();
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec() ? QSqlError() : query.lastError();
}

} // namespace

JournalMaintenance::JournalMaintenance(QSqlDatabase db, Between between)
    : m_db(std::move(db))
    , m_between(std::move(between))
{
}

// BEGIN IMMEDIATE takes the write lock before the work starts. A failing work and a failing COMMIT
// both end in ROLLBACK, whose own result is ignored. The error returned is the first one met.
QSqlError JournalMaintenance::inTransaction(const std::function<QSqlError()> &work)
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return query.lastError();
    QSqlError error = work();
    if (!error.isValid() && !query.exec(QStringLiteral("COMMIT")))
        error = query.lastError();
    if (error.isValid())
        query.exec(QStringLiteral("ROLLBACK"));
    return error;
}

QSqlError JournalMaintenance::rollUpMinutes(qint64 fromMs, qint64 toMs)
{
    // All series are recomputed in one transaction. INSERT OR REPLACE makes a rerun over a range
    // overwrite its minute rows instead of failing on the key.
    return inTransaction([&]() -> QSqlError {
        QSqlQuery query(m_db);
        for (const SeriesInfo &info : allSeries()) {
            // count(value) skips NULLs, so valued counts real samples and count(*) minus it counts
            // gaps. The join on the minute's latest time_ms fetches that sample's value as last.
            const QSqlError error = run(query,
                // The minute's last sample too: a chart ends the minute on it.
                QStringLiteral("WITH grouped AS (SELECT series, (time_ms / 60000) * 60000 AS minute_ms,"
                               " min(value) AS low, max(value) AS high, avg(value) AS mean, count(value) AS valued,"
                               " count(*) - count(value) AS gaps, max(time_ms) AS last_ms FROM samples"
                               " WHERE series = ? AND time_ms >= ? AND time_ms < ? GROUP BY time_ms / 60000)"
                               " INSERT OR REPLACE INTO minutes (series, minute_ms, low, high, mean, last, samples, gaps)"
                               " SELECT grouped.series, grouped.minute_ms, low, high, mean, samples.value, valued, gaps"
                               " FROM grouped JOIN samples ON samples.series = grouped.series"
                               " AND samples.time_ms = grouped.last_ms"),
                {int(info.series), fromMs, toMs});
            if (error.isValid())
                return error;
        }
        return {};
    });
}

QSqlError JournalMaintenance::prune(qint64 nowMs, const StorageLimits &limits)
{
    // Flooring to a minute keeps each minute whole. The roll-up covers [0, cutoff), and the
    // deletion removes exactly those samples, so no minute is later recomputed from only part of
    // its samples.
    const qint64 rawCutoff = floorToMinute(nowMs - StorageLimits::RawSamplesMs);
    QSqlError error = rollUpMinutes(0, rawCutoff);
    if (!error.isValid())
        error = deleteOlderThan(rawCutoff, true);
    if (!error.isValid())
        error = deleteOlderThan(floorToMinute(nowMs - limits.retentionMs));
    if (!error.isValid())
        error = enforceCap(nowMs, limits.maxBytes);
    if (!error.isValid())
        error = giveBackFreePages();
    // Runs only when every earlier step succeeded, and its own result is not checked.
    if (!error.isValid())
        QSqlQuery(m_db).exec(QStringLiteral("PRAGMA optimize"));
    return error;
}

// Deletes per series, so each delete filters on the primary key's leading column. With
// samplesOnly, only raw samples go. Otherwise minutes, transmitter changes and events before the
// cutoff go too, with events last. After the first error no further table is touched.
QSqlError JournalMaintenance::deleteOlderThan(qint64 cutoffMs, bool samplesOnly)
{
    QSqlError error;
    for (const SeriesInfo &info : allSeries()) {
        const QVariantList values{int(info.series), cutoffMs};
        if (!error.isValid())
            error = deleteChunked(QStringLiteral("samples"), QStringLiteral("(series, time_ms)"),
                                  QStringLiteral("series = ? AND time_ms < ?"), values);
        if (!error.isValid() && !samplesOnly)
            error = deleteChunked(QStringLiteral("minutes"), QStringLiteral("(series, minute_ms)"),
                                  QStringLiteral("series = ? AND minute_ms < ?"), values);
    }
    if (samplesOnly)
        return error;
    for (const TransmitterBand band : allTransmitterBands()) {
        if (!error.isValid())
            error = deleteChunked(QStringLiteral("transmitter_changes"), QStringLiteral("(band, time_ms)"),
                                  QStringLiteral("band = ? AND time_ms < ?"), {int(band), cutoffMs});
    }
    if (!error.isValid())
        error = deleteChunked(QStringLiteral("events"), QStringLiteral("id"), QStringLiteral("time_ms < ?"),
                              {cutoffMs});
    return error;
}

QSqlError JournalMaintenance::deleteChunked(const QString &table, const QString &key, const QString &where,
                                            const QVariantList &values)
{
    // "(series, time_ms)" becomes "series, time_ms" for the subquery's column list. key keeps its
    // parentheses as the row value compared with IN.
    const QString columns = key.mid(key.startsWith(QLatin1Char('(')) ? 1 : 0).remove(QLatin1Char(')'));
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %3 FROM %1 WHERE %4 LIMIT %5)")
                            .arg(table, key, columns, where).arg(ChunkRows);
    // Example: 45,000 matching rows take chunks of 20,000, 20,000 and 5,000. Exactly 40,000 rows
    // need a third chunk that deletes 0. The between callback runs after each committed chunk, and
    // an error from it also ends the loop.
    for (;;) {
        int deleted = 0;
        QSqlError error = inTransaction([&]() -> QSqlError {
            QSqlQuery query(m_db);
            const QSqlError failed = run(query, sql, values);
            deleted = query.numRowsAffected();
            return failed;
        });
        if (!error.isValid() && m_between)
            error = m_between();
        if (error.isValid() || deleted < ChunkRows)
            return error;
    }
}

qint64 JournalMaintenance::usedBytes(QSqlError &error)
{
    QSqlQuery query(m_db);
    qint64 figures[3] = {};
    const char *pragmas[3] = {"PRAGMA page_count", "PRAGMA freelist_count", "PRAGMA page_size"};
    for (int i = 0; i < 3; ++i) {
        if (!query.exec(QString::fromLatin1(pragmas[i])) || !query.next()) {
            error = query.lastError();
            return 0;
        }
        figures[i] = query.value(0).toLongLong();
    }
    return (figures[0] - figures[1]) * figures[2];
}

// Returns the earliest time over every table, or qint64's maximum when all are empty. Once one
// query fails the rest are skipped, and the NULL minimum of an empty table is ignored.
qint64 JournalMaintenance::oldestTime(QSqlError &error)
{
    qint64 oldest = std::numeric_limits<qint64>::max();
    QSqlQuery query(m_db);
    const auto consider = [&](const QString &sql, const QVariantList &values) {
        if (error.isValid())
            return;
        error = run(query, sql, values);
        if (!error.isValid() && query.next() && !query.value(0).isNull())
            oldest = std::min(oldest, query.value(0).toLongLong());
    };
    consider(QStringLiteral("SELECT min(time_ms) FROM events"), {});
    for (const SeriesInfo &info : allSeries()) {
        consider(QStringLiteral("SELECT min(time_ms) FROM samples WHERE series = ?"), {int(info.series)});
        consider(QStringLiteral("SELECT min(minute_ms) FROM minutes WHERE series = ?"), {int(info.series)});
    }
    for (const TransmitterBand band : allTransmitterBands())
        consider(QStringLiteral("SELECT min(time_ms) FROM transmitter_changes WHERE band = ?"), {int(band)});
    return oldest;
}

QSqlError JournalMaintenance::enforceCap(qint64 nowMs, qint64 maxBytes)
{
    for (int round = 0; round < MaxCapRounds; ++round) {
        QSqlError error;
        const qint64 used = usedBytes(error);
        if (error.isValid() || used <= maxBytes)
            return error;
        const qint64 oldest = oldestTime(error);
        // An oldest time after nowMs means only future rows remain, which no cutoff before now can
        // remove.
        if (error.isValid() || oldest == std::numeric_limits<qint64>::max() || oldest > nowMs)
            return error;  // nothing left that time can order: the schema alone is over the cap
        // Aim at 90 % of the cap so that the next day does not prune again at
        // once; the time span stands in for the bytes, so go round until under.
        const double share = std::clamp(double(used - maxBytes * 9 / 10) / double(used), 0.01, 1.0);
        const qint64 cutoff = oldest + std::max<qint64>(MinuteMs, qint64(double(nowMs - oldest) * share));
        // Flooring and then adding a minute removes the whole minute that holds the cutoff,
        // matching the granularity of the minute rows.
        error = deleteOlderThan(floorToMinute(cutoff) + MinuteMs);
        if (error.isValid())
            return error;
    }
    // After MaxCapRounds rounds the cap may still be exceeded; no error is reported for that.
    return {};
}

QSqlError JournalMaintenance::giveBackFreePages()
{
    QSqlQuery query(m_db);
    // Only a file made with auto_vacuum = INCREMENTAL can give pages back.
    if (!query.exec(QStringLiteral("PRAGMA auto_vacuum")) || !query.next())
        return query.lastError();
    // 2 is SQLite's INCREMENTAL mode. Files in any other mode keep their free pages.
    if (query.value(0).toInt() != 2)
        return {};
    qint64 previous = std::numeric_limits<qint64>::max();
    for (;;) {
        if (!query.exec(QStringLiteral("PRAGMA freelist_count")) || !query.next())
            return query.lastError();
        const qint64 free = query.value(0).toLongLong();
        // Stops once nothing is free or a round freed nothing, so a freelist that does not shrink
        // cannot loop forever.
        if (free == 0 || free >= previous)
            return {};
        previous = free;
        if (!query.exec(QStringLiteral("PRAGMA incremental_vacuum(%1)").arg(VacuumPages)))
            return query.lastError();
        while (query.next()) {
        }
        if (m_between) {
            const QSqlError error = m_between();
            if (error.isValid())
                return error;
        }
    }
}
