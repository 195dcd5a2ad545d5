/*
 * Runs the journal export from the command line. parse() checks the arguments first.
 * exportJournalCsv() then makes a QCoreApplication when none exists, so that the SQLite driver
 * loads, and opens a JournalReader. It always writes the CSV header, and for an opened journal
 * writeEvents() pages through an oldest-first EventQuery and writes each page's rows. Every
 * failure becomes one prefixed line on err through complain(). The result is 2 for bad arguments,
 * 1 for a journal or output that fails, and 0 otherwise.
 */
#include "journal/journal_csv_command.h"

#include "journal/database_file.h"
#include "journal/event_query.h"
#include "journal/journal_csv.h"
#include "journal/journal_reader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QIODevice>
#include <QRegularExpression>

#include <optional>

namespace {

const QString Command = QStringLiteral("--journal-csv");
const QString Since = QStringLiteral("--since");
// Rows asked for per page; a page shorter than this ends the export.
constexpr int PageRows = 5000;

struct Arguments
{
    std::optional<qint64> sinceMs;
    QString error;  // empty when the arguments are good
};

// The regular expression demands exactly four, two and two digits. fromString then rejects
// impossible values such as a month of 13. The result is the start of that day in local time, in
// milliseconds since the epoch.
std::optional<qint64> localMidnight(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date.startOfDay(Qt::LocalTime).toMSecsSinceEpoch();
}

// Index 0 is the program and is skipped. --journal-csv is accepted once; a second one falls
// through to "unknown argument". --since takes either the next argument or the text after "=", and
// a --since with nothing after it is an error. The first error returns at once, with no sinceMs.
Arguments parse(const QStringList &arguments)
{
    Arguments parsed;
    bool command = false;
    bool since = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        QString date;
        if (argument == Command && !command) {
            command = true;
            continue;
        }
        if (argument == Since && i + 1 < arguments.size())
            date = arguments[++i];
        else if (argument.startsWith(Since + QLatin1Char('=')))
            date = argument.mid(Since.size() + 1);
        else if (argument == Since)
            return {std::nullopt, QStringLiteral("--since needs a date (YYYY-MM-DD)")};
        else
            return {std::nullopt, QStringLiteral("unknown argument: %1").arg(argument)};
        parsed.sinceMs = localMidnight(date);
        // The since flag is set only after the first good date, so a second --since is refused
        // even when its date is valid.
        if (!parsed.sinceMs || since)
            return {std::nullopt, since ? QStringLiteral("--since given twice")
                                        : QStringLiteral("bad date for --since: %1 (YYYY-MM-DD)").arg(date)};
        since = true;
    }
    if (!command)
        return {std::nullopt, QStringLiteral("%1 missing").arg(Command)};
    return parsed;
}

// Writes one line on err, prefixed with the program's name and encoded as UTF-8.
void complain(QIODevice &err, const QString &message)
{
    err.write(QStringLiteral("controle-vemor: %1\n").arg(message).toUtf8());
}

int writeEvents(const JournalReader &reader, const Arguments &arguments, QIODevice &out, QIODevice &err)
{
    EventFilter filter;
    filter.order = EventFilter::Order::OldestFirst;
    filter.fromMs = arguments.sinceMs;
    EventQuery query(reader, filter);
    std::optional<EventCursor> after;
    // Keyset paging: each page starts after the cursor of the previous page's last event. With
    // 12,000 events the pages hold 5,000, 5,000 and 2,000 rows, and the short page ends the loop.
    // With exactly 10,000, a third, empty page writes nothing and ends it.
    for (;;) {
        const QList<JournalEvent> page = query.page(PageRows, after);
        if (query.lastError().isValid()) {
            complain(err, QStringLiteral("cannot read the journal (%1)").arg(query.lastError().text()));
            return 1;
        }
        QByteArray bytes;
        for (const JournalEvent &event : page)
            bytes += JournalCsv::row(event);
        // A failed write (-1) and a partial write both differ from the byte count. An empty page
        // writes 0 bytes and passes.
        if (out.write(bytes) != bytes.size()) {
            complain(err, QStringLiteral("cannot write the export"));
            return 1;
        }
        if (page.size() < PageRows)
            return 0;
        after = EventQuery::cursorAfter(page.last());
    }
}

} // namespace

bool isJournalCsvCommand(const QStringList &arguments)
{
    // mid(1) skips the program's own path, so only a real argument counts.
    return arguments.mid(1).contains(Command);
}

int exportJournalCsv(const QStringList &arguments, QIODevice &out, QIODevice &err, const QString &databasePath)
{
    const Arguments parsed = parse(arguments);
    if (!parsed.error.isEmpty()) {
        complain(err, parsed.error);
        return 2;
    }
    // Qt finds its SQL drivers only under an application object.
    int argc = 1;
    char name[] = "controle-vemor";
    char *argv[] = {name, nullptr};
    // Lives until the function returns, after the reader's block has closed its connection.
    std::optional<QCoreApplication> application;
    if (!QCoreApplication::instance())
        application.emplace(argc, argv);

    const QString path = databasePath.isEmpty() ? DatabaseFile::defaultPath() : databasePath;
    int status = 0;
    {
        JournalReader reader;
        const JournalReader::Result opened = reader.open(path);
        // The header goes out whatever open() returned, so a missing journal still yields a valid,
        // empty CSV.
        if (out.write(JournalCsv::header()) < 0) {
            complain(err, QStringLiteral("cannot write the export"));
            return 1;
        }
        switch (opened) {
        case JournalReader::Result::Opened:
            status = writeEvents(reader, parsed, out, err);
            break;
        case JournalReader::Result::Missing:
            break;
        case JournalReader::Result::NewerSchema:
            complain(err, QStringLiteral("%1 was written by a newer version of the panel").arg(path));
            status = 1;
            break;
        case JournalReader::Result::NotAJournal:
            complain(err, QStringLiteral("%1 is not a journal of this panel").arg(path));
            status = 1;
            break;
        case JournalReader::Result::Failed:
            complain(err, QStringLiteral("cannot read %1 (%2)").arg(path, reader.errorText().simplified()));
            status = 1;
            break;
        }
    }
    return status;
}
