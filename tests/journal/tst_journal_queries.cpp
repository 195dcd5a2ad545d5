// Reading the journal back for the windows, on a seeded file: event filters,
// periods and pages; the chart's decimation, its two sources (raw samples,
// minute rows) and the transmitters' bands.
#include "journal_fixture.h"

#include "journal/event_query.h"
#include "journal/history_query.h"
#include "journal/journal_reader.h"
#include "journal/min_max_decimation.h"
#include "journal/query_deadline.h"

#include <QtTest>

namespace {

// Seed times and the stored times are whole minutes from m_origin.
constexpr qint64 MinuteMs = 60000;

// One seeded event: its minute offset from m_origin, its kind, and call sign and detail as UTF-8.
// An event's index in seeds is its name in the expected lists.
struct Seed
{
    int minute;
    EventKind kind;
    const char *callSign;
    const char *detail;
};

// Minute 4 holds two events of the same millisecond: the row order decides.
const Seed seeds[] = {
    {0, EventKind::LinkConnected, "", ""},
    {1, EventKind::StationPresent, "F1ABC", "JN18cs"},
    {1, EventKind::StationPresent, "F4XYZ", "JN05ab"},
    {3, EventKind::StationArrived, "F5UVW", "IN94qq"},
    {4, EventKind::MessageReceived, "F1ABC", "Réunion à 20h €"},
    {4, EventKind::MessageSent, "", "ok 50% _x_ f1abc"},
    {6, EventKind::Relaying, "", "VHF ouvert"},
    {7, EventKind::Relaying, "", "VHF fermé"},
    {8, EventKind::AtvSwitching, "F4XYZ", "Passage en Emission 1255 Mhz"},
    {9, EventKind::StationLeft, "F5UVW", ""},
    {10, EventKind::LinkDisconnected, "", "reset"},
    {11, EventKind::CommandNotSent, "", "Matric17 (non envoyée)"},
};
// Twelve seeds, written once in initTestCase and shared by the filter and paging tests.
constexpr int SeedCount = int(std::size(seeds));

// Writes each point as "time-origin:value", or "time-origin:gap" when it has no value, so a chart
// can be compared as strings.
QStringList describe(const QList<HistoryPoint> &points, qint64 origin)
{
    QStringList text;
    for (const HistoryPoint &point : points)
        text << QStringLiteral("%1:%2").arg(point.timeMs - origin).arg(point.value ? QString::number(*point.value)
                                                                                     : QStringLiteral("gap"));
    return text;
}

// The reverse of describe, with times taken as they are. It splits each "t:v" at the colon and
// turns "gap" into an empty value.
QList<HistoryPoint> points(const QStringList &text)
{
    QList<HistoryPoint> list;
    for (const QString &item : text) {
        const QStringList parts = item.split(QLatin1Char(':'));
        list.append({parts[0].toLongLong(), parts[1] == QLatin1String("gap") ? std::nullopt
                                                                               : std::optional<double>(parts[1].toDouble())});
    }
    return list;
}

// The kinds as a list, for the row that names them all.
QList<EventKind> eventKindsList()
{
    QList<EventKind> kinds;
    // eventKinds() gives the table of every kind; only the kind field is kept.
    for (const EventKindInfo &info : eventKinds())
        kinds << info.kind;
    return kinds;
}

} // namespace

// Reads events and charts back through JournalReader, EventQuery and HistoryQuery from files
// seeded by a real JournalStore. It also tests MinMaxDecimation directly.
class TestJournalQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filters_data();
    void filters();
    void pagesFollowOneAnotherWithoutGapOrRepeat_data();
    void pagesFollowOneAnotherWithoutGapOrRepeat();
    void missingJournalIsNotCreatedByReading();
    void decimation_data();
    void decimation();
    void rawSamplesAreThinnedAndKeepTheirGaps();
    void recentReadingsAreDrawnOnce();
    void olderHistoryComesFromMinuteRows();
    void transmitterBandsCoverTheirPeriods();
    void aDeadlineStopsALongSearch();

private:
    QTemporaryDir m_dir;
    QString m_path;
    // Rounded down to a whole minute, so minute offsets land on minute boundaries; for example,
    // 125000 ms becomes 120000.
    qint64 m_origin = TestEpochMs - TestEpochMs % MinuteMs;
};

void TestJournalQueries::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("journal.sqlite"));
    TestClock clock(m_origin);
    JournalStore store(testOptions(m_path, clock));
    QVERIFY(openAndWait(store));
    for (const Seed &seed : seeds)
        store.record({m_origin + seed.minute * MinuteMs, seed.kind, QString::fromUtf8(seed.callSign),
                      QString::fromUtf8(seed.detail)});
    // Waits for all twelve seeds to be committed before any test reads the file.
    QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(SeedCount), 5000);
}

void TestJournalQueries::filters_data()
{
    QTest::addColumn<QList<EventKind>>("kinds");
    QTest::addColumn<QString>("callSign");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fromMinute");  // -1: none
    QTest::addColumn<int>("toMinute");    // -1: none
    QTest::addColumn<QList<int>>("expected");  // seed indexes, newest first

    const QList<EventKind> none;
    // With no filter every seed comes back, newest first.
    QTest::newRow("everything") << none << "" << "" << -1 << -1 << QList<int>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    QTest::newRow("one kind") << QList<EventKind>{EventKind::Relaying} << "" << "" << -1 << -1 << QList<int>{7, 6};
    // Three kinds come back as one list in time order, not grouped by kind.
    QTest::newRow("several kinds merged in time order")
        << QList<EventKind>{EventKind::StationLeft, EventKind::StationPresent, EventKind::StationArrived} << "" << ""
        << -1 << -1 << QList<int>{9, 3, 2, 1};
    // Naming every kind filters nothing. Only the period from minute 6 (included) to minute 8
    // (excluded) applies, which leaves seeds 7 and 6.
    QTest::newRow("every kind is no filter") << QList<EventKind>(eventKindsList()) << "" << "" << 6 << 8 << QList<int>{7, 6};
    // The spaces are trimmed and case is ignored, so " f4xyz " finds the two F4XYZ events.
    QTest::newRow("call sign, blanks and case aside") << none << " f4xyz " << "" << -1 << -1 << QList<int>{8, 2};
    QTest::newRow("text in the detail, accents as written") << none << "" << "Réunion" << -1 << -1 << QList<int>{4};
    // "vhf" finds both "VHF ouvert" and "VHF fermé".
    QTest::newRow("text in either case for ASCII") << none << "" << "vhf" << -1 << -1 << QList<int>{7, 6};
    // Seeds 1 and 4 match by call sign. Seed 5 matches by "f1abc", in lower case, inside its
    // detail.
    QTest::newRow("text in the call sign or the detail") << none << "" << "F1ABC" << -1 << -1 << QList<int>{5, 4, 1};
    // '%' is matched literally, not as a wildcard, so only seed 5 holds "50%".
    QTest::newRow("percent and underscore are plain characters") << none << "" << "50%" << -1 << -1 << QList<int>{5};
    QTest::newRow("underscore") << none << "" << "_x_" << -1 << -1 << QList<int>{5};
    // Minutes 3 to 7: seeds 3 to 6 are in, and seed 7, exactly at minute 7, is out.
    QTest::newRow("a period: from included, to excluded") << none << "" << "" << 3 << 7 << QList<int>{6, 5, 4, 3};
    // Seed 2 has the kind and call sign but sits at minute 1, before the period, so only seed 8 is
    // left.
    QTest::newRow("kind and call sign and period")
        << QList<EventKind>{EventKind::StationPresent, EventKind::AtvSwitching} << "F4XYZ" << "" << 2 << -1 << QList<int>{8};
    QTest::newRow("nothing matches") << none << "F9ZZZ" << "" << -1 << -1 << QList<int>{};
}

void TestJournalQueries::filters()
{
    QFETCH(QList<EventKind>, kinds);
    QFETCH(QString, callSign);
    QFETCH(QString, text);
    QFETCH(int, fromMinute);
    QFETCH(int, toMinute);
    QFETCH(QList<int>, expected);

    JournalReader reader;
    QCOMPARE(reader.open(m_path), JournalReader::Result::Opened);
    EventFilter filter;
    filter.kinds = kinds;
    filter.callSign = callSign;
    filter.text = text;
    if (fromMinute >= 0)
        filter.fromMs = m_origin + fromMinute * MinuteMs;
    if (toMinute >= 0)
        filter.toMs = m_origin + toMinute * MinuteMs;
    // Both orders are checked against the same expectation, written newest first and reversed for
    // the oldest-first pass.
    for (const auto order : {EventFilter::Order::NewestFirst, EventFilter::Order::OldestFirst}) {
        filter.order = order;
        EventQuery query(reader, filter);
        QList<int> found;
        // A page of 100 is more than the twelve seeds, so one page holds the whole result.
        for (const JournalEvent &event : query.page(100)) {
            // Maps each event back to its seed by kind, detail and call sign, which are unique
            // among the seeds. An event with no match gives SeedCount and fails the comparison.
            const auto seed = std::find_if(std::begin(seeds), std::end(seeds), [&](const Seed &s) {
                return s.kind == event.kind && QString::fromUtf8(s.detail) == event.detail
                       && QString::fromUtf8(s.callSign) == event.callSign;
            });
            found << int(seed - std::begin(seeds));
        }
        QVERIFY(!query.lastError().isValid());
        QList<int> wanted = expected;
        if (order == EventFilter::Order::OldestFirst)
            std::reverse(wanted.begin(), wanted.end());
        QCOMPARE(found, wanted);
        // count() gives the number of matches, whatever the order.
        QCOMPARE(query.count(), qint64(expected.size()));
    }
}

void TestJournalQueries::pagesFollowOneAnotherWithoutGapOrRepeat_data()
{
    QTest::addColumn<QList<EventKind>>("kinds");
    QTest::addColumn<bool>("newestFirst");
    QTest::newRow("all, newest first") << QList<EventKind>() << true;
    QTest::newRow("all, oldest first") << QList<EventKind>() << false;
    QTest::newRow("several kinds") << QList<EventKind>{EventKind::StationPresent, EventKind::MessageReceived,
                                                       EventKind::MessageSent, EventKind::Relaying}
                                   << true;
}

void TestJournalQueries::pagesFollowOneAnotherWithoutGapOrRepeat()
{
    QFETCH(QList<EventKind>, kinds);
    QFETCH(bool, newestFirst);
    JournalReader reader;
    QCOMPARE(reader.open(m_path), JournalReader::Result::Opened);
    EventFilter filter;
    filter.kinds = kinds;
    filter.order = newestFirst ? EventFilter::Order::NewestFirst : EventFilter::Order::OldestFirst;
    EventQuery query(reader, filter);
    // The whole result in one page is the reference for the paged walk.
    const QList<JournalEvent> whole = query.page(1000);
    // Pages of two: the same-millisecond pair of minute 4 falls across a page boundary.
    QList<JournalEvent> paged;
    std::optional<EventCursor> after;
    // The guard stops the loop if paging never returns a short page.
    for (int guard = 0; guard < 100; ++guard) {
        const QList<JournalEvent> page = query.page(2, after);
        paged << page;
        // A page shorter than two ends the walk. With an even number of matches the last page is
        // empty.
        if (page.size() < 2)
            break;
        // The cursor after the last event is all that links one page to the next.
        after = EventQuery::cursorAfter(page.last());
    }
    // Joined together, the pages must equal the single page: nothing skipped or repeated.
    QCOMPARE(paged, whole);
    QCOMPARE(qint64(whole.size()), query.count());
}

void TestJournalQueries::missingJournalIsNotCreatedByReading()
{
    const QString missing = m_dir.filePath(QStringLiteral("none/journal.sqlite"));
    JournalReader reader;
    // Opening a path that doesn't exist reports Missing and creates nothing.
    QCOMPARE(reader.open(missing), JournalReader::Result::Missing);
    QVERIFY(!QFileInfo::exists(missing));
    // A query on a reader that reported Missing gives an empty page and a count of 0.
    EventQuery query(reader, EventFilter());
    QVERIFY(query.page(10).isEmpty());
    QCOMPARE(query.count(), qint64(0));
}

void TestJournalQueries::decimation_data()
{
    // Ten columns over [0, 999] are 100 ms wide, so 0, 10, 20 and 30 all fall in the first column.
    QTest::addColumn<int>("columns");  // over [0, 999]
    QTest::addColumn<QStringList>("input");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("fewer points than columns: as they are")
        << 100 << QStringList{"0:1", "50:2", "900:3"} << QStringList{"0:1", "50:2", "900:3"};
    QTest::newRow("two in a column: as they are") << 10 << QStringList{"0:5", "10:1"} << QStringList{"0:5", "10:1"};
    // The four points in one column become its lowest (1 at 10) and its highest (9 at 20), in time
    // order.
    QTest::newRow("many: lowest then highest, at their times")
        << 10 << QStringList{"0:5", "10:1", "20:9", "30:3"} << QStringList{"10:1", "20:9"};
    QTest::newRow("many: highest first when it came first")
        << 10 << QStringList{"0:5", "10:9", "20:1", "30:3"} << QStringList{"10:9", "20:1"};
    // When lowest and highest are equal, only the first point is kept.
    QTest::newRow("flat column: one point") << 10 << QStringList{"0:4", "10:4", "20:4"} << QStringList{"0:4"};
    // The gap stays at its time. Of the valued points, only the lowest (1 at 20) and the highest
    // (9 at 30) remain.
    QTest::newRow("gap kept in its place")
        << 10 << QStringList{"0:5", "10:gap", "20:1", "30:9"} << QStringList{"10:gap", "20:1", "30:9"};
    // A column of gaps only gives a single gap, at the last one's time.
    QTest::newRow("gaps only: one") << 10 << QStringList{"0:gap", "10:gap", "20:gap"} << QStringList{"20:gap"};
    // Column 0 keeps 1 at 0 and 3 at 20. The gap at 150, in column 1, and the point at 300, in
    // column 3, are kept on their own.
    QTest::newRow("a gap between columns breaks the line")
        << 10 << QStringList{"0:1", "10:2", "20:3", "150:gap", "300:4"} << QStringList{"0:1", "20:3", "150:gap", "300:4"};
    // The range includes 999 but not 1000 or -5.
    QTest::newRow("outside the range: left out")
        << 10 << QStringList{"-5:7", "0:1", "999:2", "1000:8"} << QStringList{"0:1", "999:2"};
    // With one column over the whole range, only the lowest (-2 at 100) and the highest (8 at 500)
    // remain.
    QTest::newRow("one column") << 1 << QStringList{"0:3", "100:-2", "500:8", "999:0"} << QStringList{"100:-2", "500:8"};
}

void TestJournalQueries::decimation()
{
    QFETCH(int, columns);
    QFETCH(QStringList, input);
    QFETCH(QStringList, expected);
    QCOMPARE(describe(MinMaxDecimation::decimate(points(input), 0, 999, columns), 0), expected);
}

void TestJournalQueries::rawSamplesAreThinnedAndKeepTheirGaps()
{
    // Ten minutes, one sample a second, a sawtooth with a peak and a gap.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    TestClock clock(m_origin);
    {
        JournalStore store(testOptions(path, clock));
        QVERIFY(openAndWait(store));
        for (int s = 0; s < 600; ++s) {
            // A sawtooth from -100 to -71 that repeats every 30 samples.
            std::optional<double> value = -100.0 + s % 30;
            if (s == 200)
                value = -20;  // the peak
            // Samples 400 to 404 have no value.
            if (s >= 400 && s < 405)
                value.reset();  // "N/A"
            store.recordSample({Series::VhfReceivedLevel, m_origin + s * 1000, value});
        }
        // The test waits for this event, recorded after the samples, as its sign that they are
        // written; samples are not counted in committedEvents.
        store.record({m_origin, EventKind::CommandSent, {}, QStringLiteral("marker")});
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(1), 5000);
    }
    JournalReader reader;
    QCOMPARE(reader.open(path), JournalReader::Result::Opened);
    HistoryQuery query(reader);
    const int columns = 50;
    // 600 s over 50 columns is 12 s per column, each holding 12 raw samples.
    const History history = query.read({{Series::VhfReceivedLevel}, {}, m_origin, m_origin + 599999, columns});
    QVERIFY(!query.lastError().isValid());
    const QList<HistoryPoint> &chart = history.points.at(Series::VhfReceivedLevel);
    // At most three points per column: its lowest, its highest, and a gap.
    QVERIFY(chart.size() <= 3 * columns);
    QMap<qint64, int> valuedPerColumn;
    for (const HistoryPoint &point : chart) {
        if (point.value)
            ++valuedPerColumn[(point.timeMs - m_origin) * columns / 600000];
    }
    for (const int valued : valuedPerColumn)
        QVERIFY(valued <= 2);
    const auto peak = std::find_if(chart.begin(), chart.end(), [](const HistoryPoint &p) { return p.value == -20.0; });
    QVERIFY(peak != chart.end());
    // Thinning keeps the peak at its real time, not at a column's edge.
    QCOMPARE(peak->timeMs, m_origin + 200000);
    // At least one gap inside seconds 400 to 405 survives thinning.
    QVERIFY(std::any_of(chart.begin(), chart.end(), [&](const HistoryPoint &p) {
        return !p.value && p.timeMs >= m_origin + 400000 && p.timeMs < m_origin + 405000;
    }));
    QVERIFY(std::is_sorted(chart.begin(), chart.end(),
                           [](const HistoryPoint &a, const HistoryPoint &b) { return a.timeMs < b.timeMs; }));
}

// Recent readings are both raw samples and, once rolled up, minute rows: a
// chart fine enough for the raw samples draws each reading once, never its
// minute's row beside it.
void TestJournalQueries::recentReadingsAreDrawnOnce()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    TestClock clock(m_origin);
    {
        JournalStore store(testOptions(path, clock));
        QVERIFY(openAndWait(store));
        // Mid-minute, as readings come.
        for (int i = 0; i < 4; ++i)
            store.recordSample({Series::VhfReceivedLevel, m_origin + 30000 + i * MinuteMs, -90.0 + i});
        store.record({m_origin, EventKind::CommandSent, {}, QStringLiteral("marker")});
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(1), 5000);
        // Ten minutes later, maintainNow rolls the readings up into minute rows. The spy is
        // attached before the call so maintenanceDone is not missed.
        clock.advance(10 * MinuteMs);
        QSignalSpy done(&store, &JournalStore::maintenanceDone);
        store.maintainNow();
        QVERIFY(done.wait(5000));
    }
    SqlFile file(path);
    // Minute rows now exist beside the raw samples, so both sources cover the same minutes.
    QVERIFY(file.value(QStringLiteral("SELECT count(*) FROM minutes")).toInt() > 0);
    JournalReader reader;
    QCOMPARE(reader.open(path), JournalReader::Result::Opened);
    HistoryQuery query(reader);
    // 1000 columns over ten minutes are 600 ms each. The raw samples are used, and the result
    // holds exactly the four readings, with no minute rows beside them.
    const History history = query.read({{Series::VhfReceivedLevel}, {}, m_origin, m_origin + 10 * MinuteMs, 1000});
    QCOMPARE(describe(history.points.at(Series::VhfReceivedLevel), m_origin),
             QStringList({"30000:-90", "90000:-89", "150000:-88", "210000:-87"}));
}

void TestJournalQueries::olderHistoryComesFromMinuteRows()
{
    // Samples of ten days ago are minute rows only; the chart draws each
    // minute's lowest and highest, ending on the one nearer its last reading
    // (1.1 here), and a minute of gaps as a gap.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    TestClock clock(m_origin);
    {
        JournalStore store(testOptions(path, clock));
        QVERIFY(openAndWait(store));
        // Minute 0 holds 1.2, 1.5 and 1.1 at 0, 1 and 2 s. Minute 1 holds a single reading with no
        // value, and minute 2 holds 2.0.
        const QList<std::optional<double>> minute0{1.2, 1.5, 1.1}, minute1{std::nullopt}, minute2{2.0};
        const QList<std::optional<double>> *minutes[] = {&minute0, &minute1, &minute2};
        for (int m = 0; m < 3; ++m) {
            for (int i = 0; i < minutes[m]->size(); ++i)
                store.recordSample({Series::UhfStandingWaveRatio, m_origin + m * MinuteMs + i * 1000, (*minutes[m])[i]});
        }
        store.record({m_origin, EventKind::CommandSent, {}, QStringLiteral("marker")});
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(1), 5000);
        // Ten days on, maintenance keeps only minute rows; the sample count checked below is 0.
        clock.advance(10 * DayMs);
        QSignalSpy done(&store, &JournalStore::maintenanceDone);
        store.maintainNow();
        QVERIFY(done.wait(5000));
    }
    SqlFile file(path);
    QCOMPARE(file.value(QStringLiteral("SELECT count(*) FROM samples")).toInt(), 0);
    JournalReader reader;
    QCOMPARE(reader.open(path), JournalReader::Result::Opened);
    HistoryQuery query(reader);
    // 1000 columns over three minutes are 180 ms each, and 2 columns are 90 s each. Both must give
    // the same points.
    for (const int columns : {1000, 2}) {  // narrower and wider than a minute
        const History history = query.read({{Series::UhfStandingWaveRatio}, {}, m_origin, m_origin + 3 * MinuteMs - 1, columns});
        // Minute 0 becomes its highest at its start and its lowest, which was also its last
        // reading, at mid-minute. Minute 1 is a gap at its last millisecond, and minute 2 is its
        // single value at its start.
        QCOMPARE(describe(history.points.at(Series::UhfStandingWaveRatio), m_origin),
                 QStringList({"0:1.5", "30000:1.1", "119999:gap", "120000:2"}));
    }
}

// A text found nowhere makes SQLite read every row; a deadline stops it, and
// the connection answers the next query as before.
void TestJournalQueries::aDeadlineStopsALongSearch()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    TestClock clock(m_origin);
    {
        JournalOptions options = testOptions(path, clock);
        // Room for all 200000 events in the queue, so none is dropped while they are recorded.
        options.queueCapacity = 200001;
        JournalStore store(options);
        QVERIFY(openAndWait(store));
        for (int i = 0; i < 200000; ++i)
            store.record({m_origin + i, EventKind::CommandSent, QStringLiteral("F1ABC"), QStringLiteral("commande %1").arg(i)});
        // All stored before the stop, whose own time limit a loaded machine could reach.
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(200000), 60000);
        store.stop();
    }
    JournalReader reader;
    QCOMPARE(reader.open(path), JournalReader::Result::Opened);
    EventFilter nowhere;
    nowhere.text = QStringLiteral("zzz");
    {
        // A 1 ms deadline on the reader's connection for as long as this object lives.
        const QueryDeadline deadline(reader, std::chrono::milliseconds(1));
        QElapsedTimer elapsed;
        elapsed.start();
        // The page would be empty whether the search ran out or was stopped. stoppedAQuery tells
        // which happened.
        QVERIFY(EventQuery(reader, nowhere).page(10).isEmpty());
        QVERIFY(deadline.stoppedAQuery());
        // Stopped well under a second, far sooner than a full scan would take.
        QVERIFY2(elapsed.elapsed() < 1000, qPrintable(QString::number(elapsed.elapsed())));
    }
    // Without a deadline the same search goes to its end, and finds what is there.
    EventFilter somewhere;
    somewhere.text = QStringLiteral("commande 199999");
    // With the deadline gone, the same connection finds the one matching event among the 200000.
    QCOMPARE(EventQuery(reader, somewhere).count(), qint64(1));
    const QueryDeadline generous(reader, std::chrono::seconds(60));
    QCOMPARE(EventQuery(reader, nowhere).count(), qint64(0));
    // A 60 s deadline is never reached, so a full scan finds nothing and stops no query.
    QVERIFY(!generous.stoppedAQuery());
}

void TestJournalQueries::transmitterBandsCoverTheirPeriods()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    TestClock clock(m_origin);
    {
        JournalStore store(testOptions(path, clock));
        QVERIFY(openAndWait(store));
        const qint64 t = m_origin;
        // Switched on before the range, so its first period is cut to start at m_origin.
        store.recordTransmitter({TransmitterBand::Vhf, t - 5000, true});  // on before the range
        store.recordTransmitter({TransmitterBand::Vhf, t + 1000, false});
        store.recordTransmitter({TransmitterBand::Vhf, t + 3000, true});
        store.recordTransmitter({TransmitterBand::Vhf, t + 4000, false});
        // Still on at the end, so the ATV period is cut at the range's end, m_origin + 10000.
        store.recordTransmitter({TransmitterBand::Atv, t + 8000, true});  // still on at the end
        // Starts after the range, so UHF has no period.
        store.recordTransmitter({TransmitterBand::Uhf, t + 20000, true}); // after the range
        store.record({t, EventKind::CommandSent, {}, QStringLiteral("marker")});
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(1), 5000);
    }
    JournalReader reader;
    QCOMPARE(reader.open(path), JournalReader::Result::Opened);
    HistoryQuery query(reader);
    // No series and three bands over 10 s, so only periods are read.
    const History history = query.read({{}, {TransmitterBand::Vhf, TransmitterBand::Uhf, TransmitterBand::Atv},
                                        m_origin, m_origin + 10000, 100});
    const QList<TransmitterPeriod> expected{
        {TransmitterBand::Vhf, m_origin, m_origin + 1000},
        {TransmitterBand::Vhf, m_origin + 3000, m_origin + 4000},
        {TransmitterBand::Atv, m_origin + 8000, m_origin + 10000},
    };
    // Only the parts inside the range come back, as closed on and off pairs.
    QCOMPARE(history.periods, expected);
}

QTEST_GUILESS_MAIN(TestJournalQueries)
#include "tst_journal_queries.moc"
