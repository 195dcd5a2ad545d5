// The journal's speed, run by hand from a Release build, never as a test:
//   1. a flood of events through the store: events committed per second, and
//      the longest record() call (what the window's thread would feel);
//   2. the first page of filtered queries over 1,000,000 events;
//   3. a chart of five series over 30 days (and 24 h, 1 h) for 1,000 columns.
#include "journal/event_query.h"
#include "journal/history_query.h"
#include "journal/journal_reader.h"
#include "journal/journal_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Milliseconds in a day: 24 × 3600 × 1000 = 86,400,000; the LL suffix makes the last product
// 64-bit, and the spans below (up to 365 days) need that room.
constexpr qint64 DayMs = 24 * 3600 * 1000LL;
// A fixed "now" in milliseconds, so seeded rows, flood times and query windows fall in the same
// place on every run.
constexpr qint64 Now = 1797138300000LL;  // 2026-12-13 05:05 UTC
// Each measurement is repeated this many times and the median reported; with 7 values that is the
// fourth smallest.
constexpr int Runs = 7;

// Takes the vector by value so sorting leaves the caller's list alone, then picks index size / 2
// (3 of 7 here); every caller passes Runs values.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Polls `done`, letting the event loop run up to 5 ms between polls so the store's queued status
// updates arrive; `done` is checked before the clock, so a condition met right at the deadline
// still returns true.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// An empty journal made by the store itself, so the schema is the real one.
bool makeJournal(const QString &path)
{
    JournalOptions options;
    options.path = path;
    JournalStore store(options);
    store.open();
    // The store is destroyed on return, leaving the file with the schema it created; gives up
    // after 10 s if it never reports Open.
    return waitFor([&] { return store.status().state == JournalStatus::State::Open; }, 10000);
}

// Pushes 1,000,000 events through record() as fast as it accepts them, timing each call, then
// waits for the writer to commit them all.
void flood(const QString &folder)
{
    constexpr qint64 Events = 1000000;
    JournalOptions options;
    options.path = folder + QStringLiteral("/flood.sqlite");
    JournalStore store(options);
    store.open();
    if (!waitFor([&] { return store.status().state == JournalStatus::State::Open; }, 10000)) {
        std::printf("flood: the journal did not open\n");
        return;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    qint64 longestRecordNs = 0;
    qint64 overMillisecond = 0;
    qint64 refused = 0;
    QElapsedTimer call;
    // `i` advances only when record() accepts, so exactly Events events are taken; a refused event
    // is retried with the same `i` and counted.
    for (qint64 i = 0; i < Events;) {
        // Event times are Now + i ms; one event in three (i % 3 == 0) is StationArrived, the rest
        // MessageReceived.
        const JournalEvent event{Now + i, i % 3 ? EventKind::MessageReceived : EventKind::StationArrived,
                                 QStringLiteral("F1ABC"), QStringLiteral("Message numéro %1 ; texte").arg(i)};
        call.start();
        const bool taken = store.record(event);
        const qint64 callNs = call.nsecsElapsed();
        longestRecordNs = std::max(longestRecordNs, callNs);
        // Counts calls longer than 1,000,000 ns, that is 1 ms.
        overMillisecond += callNs > 1000000 ? 1 : 0;
        if (taken) {
            ++i;
        } else {
            // The queue is full: the window's thread would go on; here we wait
            // for the writer to take it, to measure what it can write.
            ++refused;
            QCoreApplication::processEvents();
            QThread::usleep(200);
        }
    }
    // Up to 120 s for the writer to drain; the elapsed time includes this wait, so the rate is
    // commits over the whole run.
    const bool done = waitFor([&] { return store.committedEvents() == Events; }, 120000);
    const double seconds = double(elapsed.nsecsElapsed()) / 1e9;
    // Calls made is Events + refused, since refused calls were timed too.
    std::printf("flood: %lld events committed in %.2f s: %.0f events/s%s\n"
                "       record(): longest %.1f us, %lld calls over 1 ms (of %lld); %lld refused at the queue's bound"
                " (retried)\n",
                static_cast<long long>(store.committedEvents()), seconds, double(store.committedEvents()) / seconds,
                done ? "" : " (not all committed)", double(longestRecordNs) / 1000.0,
                static_cast<long long>(overMillisecond), static_cast<long long>(Events + refused),
                static_cast<long long>(refused));
}

// Writes the rows on a connection of its own named "seed", in one transaction with synchronous
// off, instead of through the store; the table must already exist (see makeJournal).
bool seedEvents(const QString &path, qint64 count)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
    db.setDatabaseName(path);
    if (!db.open())
        return false;
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    query.exec(QStringLiteral("BEGIN"));
    query.prepare(QStringLiteral("INSERT INTO events (time_ms, kind, call_sign, detail) VALUES (?, ?, ?, ?)"));
    QRandomGenerator random(17);
    const auto kinds = eventKinds();
    // Spreads the rows evenly over the past year: 365 × 86,400,000 / 1,000,000 = 31,536 ms apart,
    // so row i sits at Now − 365 days + i × 31,536 ms.
    const qint64 step = 365 * DayMs / count;
    for (qint64 i = 0; i < count; ++i) {
        // Messages and relay reports are common, the ATV switching rare.
        const int roll = int(random.bounded(100));
        EventKind kind = roll < 30 ? EventKind::MessageReceived
                         : roll < 55 ? EventKind::Relaying
                         : roll < 75 ? EventKind::Receiver
                         : roll < 99 ? kinds[random.bounded(int(kinds.size()))].kind
                                     : EventKind::AtvSwitching;
        // Any AtvSwitching, from either branch, survives one time in ten, bringing the 1 % branch
        // down to about 0.1 %.
        if (kind == EventKind::AtvSwitching && random.bounded(10) != 0)
            kind = EventKind::CommandSent;
        query.addBindValue(Now - 365 * DayMs + i * step);
        query.addBindValue(eventKindCode(kind));
        // Call signs run from F0ABC to F199ABC, so a single one such as F42ABC matches about one
        // row in 200.
        query.addBindValue(QStringLiteral("F%1ABC").arg(random.bounded(200)));
        query.addBindValue(QStringLiteral("Texte %1 de la station, relais VHF %2").arg(i).arg(random.bounded(1000)));
        if (!query.exec()) {
            std::printf("seed: %s\n", qPrintable(query.lastError().text()));
            return false;
        }
    }
    query.exec(QStringLiteral("COMMIT"));
    // Gathers the statistics SQLite's query planner uses to choose indexes.
    query.exec(QStringLiteral("ANALYZE"));
    query.finish();
    db.close();
    // The handle must be dropped before removeDatabase, or Qt reports the connection as still in
    // use; the name "seed" is reused by seedHistory.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    return true;
}

// For each filter, times the first 200-row page and the count separately; a new EventQuery each
// run makes every page a first page.
void firstPages(const QString &path)
{
    struct Case
    {
        const char *name;
        EventFilter filter;
    };
    // The "no filter" case passes all four fields empty.
    const auto filter = [](QList<EventKind> kinds, QString callSign, QString text, std::optional<qint64> from) {
        EventFilter f;
        f.kinds = kinds;
        f.callSign = callSign;
        f.text = text;
        f.fromMs = from;
        return f;
    };
    const std::vector<Case> cases{
        {"no filter", filter({}, {}, {}, {})},
        {"one common kind", filter({EventKind::MessageReceived}, {}, {}, {})},
        {"one rare kind (0.1 %)", filter({EventKind::AtvSwitching}, {}, {}, {})},
        {"three kinds", filter({EventKind::StationArrived, EventKind::StationLeft, EventKind::AtvSwitching}, {}, {}, {})},
        {"call sign", filter({}, QStringLiteral("F42ABC"), {}, {})},
        {"text, common", filter({}, {}, QStringLiteral("VHF 99"), {})},
        {"text, in no row", filter({}, {}, QStringLiteral("introuvable"), {})},
        {"last 7 days", filter({}, {}, {}, Now - 7 * DayMs)},
        {"kinds + call sign + 30 days",
         filter({EventKind::MessageReceived, EventKind::Relaying}, QStringLiteral("F7ABC"), {}, Now - 30 * DayMs)},
    };
    JournalReader reader;
    if (reader.open(path) != JournalReader::Result::Opened) {
        std::printf("pages: cannot open\n");
        return;
    }
    std::printf("first page of 200 rows over 1,000,000 events (median of %d), and the count:\n", Runs);
    for (const Case &c : cases) {
        std::vector<double> pageMs;
        std::vector<double> countMs;
        qsizetype rows = 0;
        qint64 total = 0;
        for (int run = 0; run < Runs; ++run) {
            EventQuery query(reader, c.filter);
            QElapsedTimer elapsed;
            elapsed.start();
            // The row and total counts printed are those of the last run.
            rows = query.page(200).size();
            pageMs.push_back(double(elapsed.nsecsElapsed()) / 1e6);
            elapsed.restart();
            total = query.count();
            countMs.push_back(double(elapsed.nsecsElapsed()) / 1e6);
        }
        std::printf("  %-30s %8.2f ms (%lld rows)   count %8.2f ms (%lld)\n", c.name, median(pageMs),
                    static_cast<long long>(rows), median(countMs), static_cast<long long>(total));
    }
}

// With the five series the printed totals assume: 30 × 1440 = 43,200 minute rows each (216,000 in
// all), and 7 × 1440 × 60 = 604,800 samples each (3,024,000).
bool seedHistory(const QString &path)
{
    // 30 days of five series: one sample a second for the last 7 days, minute
    // rows for all 30, as the writer leaves them.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
    db.setDatabaseName(path);
    if (!db.open())
        return false;
    QSqlQuery samples(db);
    QSqlQuery minutes(db);
    samples.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    samples.exec(QStringLiteral("BEGIN"));
    samples.prepare(QStringLiteral("INSERT INTO samples (series, time_ms, value) VALUES (?, ?, ?)"));
    minutes.prepare(QStringLiteral("INSERT INTO minutes (series, minute_ms, low, high, mean, samples, gaps)"
                                   " VALUES (?, ?, ?, ?, ?, 60, 0)"));
    QRandomGenerator random(5);
    const qint64 start = Now - 30 * DayMs;
    for (const SeriesInfo &info : allSeries()) {
        for (qint64 minute = start; minute < Now; minute += 60000) {
            // A slow sine around −90 with amplitude 10 and a period of 2π × 3.6e6 ms, about 6.3 h;
            // minute rows span base ± 2, samples draw uniformly from the same band.
            const double base = -90 + 10 * std::sin(double(minute) / 3.6e6);
            minutes.addBindValue(int(info.series));
            minutes.addBindValue(minute);
            minutes.addBindValue(base - 2);
            minutes.addBindValue(base + 2);
            minutes.addBindValue(base);
            minutes.exec();
            // Minutes older than 7 days keep only their minute row.
            if (minute < Now - 7 * DayMs)
                continue;
            for (int s = 0; s < 60; ++s) {
                samples.addBindValue(int(info.series));
                samples.addBindValue(minute + s * 1000);
                samples.addBindValue(base + random.bounded(4.0) - 2);
                if (!samples.exec()) {
                    std::printf("seed: %s\n", qPrintable(samples.lastError().text()));
                    return false;
                }
            }
        }
    }
    // Both prepared queries share the connection, so the BEGIN run on `samples` covers the minute
    // inserts too, and this COMMIT ends them all.
    samples.exec(QStringLiteral("COMMIT"));
    samples.finish();
    minutes.finish();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    return true;
}

// Times one read of every series and band over each span at 1,000 columns and reports the points
// returned, summed over the series in the last run.
void charts(const QString &path)
{
    JournalReader reader;
    if (reader.open(path) != JournalReader::Result::Opened) {
        std::printf("charts: cannot open\n");
        return;
    }
    QList<Series> series;
    for (const SeriesInfo &info : allSeries())
        series << info.series;
    const QList<TransmitterBand> bands{TransmitterBand::Vhf, TransmitterBand::Uhf, TransmitterBand::Atv};
    std::printf("chart of five series and three bands, 1,000 columns (median of %d):\n", Runs);
    for (const auto &[name, span] : std::vector<std::pair<const char *, qint64>>{
             {"1 h", 3600 * 1000LL}, {"24 h", DayMs}, {"7 days", 7 * DayMs}, {"30 days", 30 * DayMs}}) {
        std::vector<double> times;
        qsizetype points = 0;
        for (int run = 0; run < Runs; ++run) {
            HistoryQuery query(reader);
            QElapsedTimer elapsed;
            elapsed.start();
            // From Now − span to Now, asked for 1,000 columns.
            const History history = query.read({series, bands, Now - span, Now, 1000});
            times.push_back(double(elapsed.nsecsElapsed()) / 1e6);
            points = 0;
            for (const auto &[s, list] : history.points)
                points += list.size();
        }
        std::printf("  %-8s %8.2f ms (%lld points)\n", name, median(times), static_cast<long long>(points));
    }
}

} // namespace

// The QCoreApplication gives waitFor an event loop to spin; the temporary folder and the three
// journal files in it are removed when main returns.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    // The flood writes its own file, apart from the two seeded journals.
    flood(folder.path());

    const QString events = folder.filePath(QStringLiteral("events.sqlite"));
    QElapsedTimer elapsed;
    elapsed.start();
    // makeJournal runs first so the events table exists before seedEvents inserts into it.
    if (!makeJournal(events) || !seedEvents(events, 1000000))
        return 1;
    std::printf("(seeded 1,000,000 events in %.1f s)\n", double(elapsed.elapsed()) / 1000);
    firstPages(events);

    const QString history = folder.filePath(QStringLiteral("history.sqlite"));
    elapsed.restart();
    // Same order for the history file: schema from the store, then the seeded samples and minute
    // rows.
    if (!makeJournal(history) || !seedHistory(history))
        return 1;
    std::printf("(seeded 3,024,000 samples and 216,000 minute rows in %.1f s)\n", double(elapsed.elapsed()) / 1000);
    charts(history);
    return 0;
}
