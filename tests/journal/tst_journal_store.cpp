// The store's recording on real files: every kind of event and every record
// comes back as written, the queue keeps its bound, commits come at least
// once a second and at stop, and the housekeeping (roll-up, retention, cap)
// leaves what it should.
#include "journal_fixture.h"

#include "journal/event_query.h"
#include "journal/journal_reader.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QtTest>

namespace {

// Reads every event in the file back through a new reader, oldest first, as one page whose size is
// well above the 30,000 events these tests write at most. A file that fails to open gives an empty
// list, so a caller's size check fails instead of the helper stopping the test.
QList<JournalEvent> allEvents(const QString &path)
{
    JournalReader reader;
    if (reader.open(path) != JournalReader::Result::Opened)
        return {};
    EventFilter filter;
    filter.order = EventFilter::Order::OldestFirst;
    return EventQuery(reader, filter).page(1000000);
}

// Takes the event by value and zeroes its id, so an event read back compares equal to the one
// written, which was built without an id.
JournalEvent withoutId(JournalEvent event)
{
    event.id = 0;
    return event;
}

} // namespace

class TestJournalStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyKindRoundTripsExactly();
    void eventsAreStoredAsTheJournalKeepsThem_data();
    void eventsAreStoredAsTheJournalKeepsThem();
    void samplesKeepTheFirstOfEachSecondAndTheirGaps();
    void repeatedTransmitterReportsAreStoredOnce();
    void queueKeepsItsBoundAndCountsWhatItDrops();
    void recordsAreVisibleWithinASecond();
    void stopStoresWhatIsQueued();
    void clearingRemovesEventsNotHistory();
    void minutesAreRolledUpFromRawSamples();
    void retentionDropsWhatIsOlder();
    void capPrunesOldestFirst();

private:
    // Holds the current test's temporary directory; init replaces it, which drops the previous
    // test's directory.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestJournalStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The file lies in subdirectories that a new temporary directory does not have yet, so every
    // test also opens the store on a path whose folders are missing.
    m_path = m_dir->filePath(QStringLiteral("data/controle-vemor/journal.sqlite"));
}

void TestJournalStore::everyKindRoundTripsExactly()
{
    TestClock clock(TestEpochMs);
    QList<JournalEvent> written;
    {
        // The store lives only inside this block, so it is gone before another reader opens the
        // file for the checks.
        JournalStore store(testOptions(m_path, clock));
        QVERIFY(openAndWait(store));
        QCOMPARE(store.status().state, JournalStatus::State::Open);
        // Each kind is written 1500 ms after the one before, so the oldest-first read returns the
        // events in the order they were written.
        qint64 time = TestEpochMs;
        for (const EventKindInfo &info : eventKinds()) {
            // Texts that a careless store would change: accents, the euro,
            // separators, quotes, line breaks, an empty call sign.
            const bool details = info.kind == EventKind::StationDetails;
            const JournalEvent event{time, info.kind, time % 2 ? QStringLiteral("F1ABC") : QString(),
                                     details ? QString() : QStringLiteral("Réunion à 20h € ; \"x\"\nfin %1").arg(info.code)};
            written << event;
            QVERIFY(store.record(event));
            time += 1500;
        }
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(written.size()), 5000);
    }
    const QList<JournalEvent> read = allEvents(m_path);
    QCOMPARE(read.size(), written.size());
    for (qsizetype i = 0; i < read.size(); ++i)
        QCOMPARE(withoutId(read[i]), written[i]);

    // The codes in the file are the table's, not the enum's numbers.
    SqlFile file(m_path);
    QVariantList expected;
    for (const EventKindInfo &info : eventKinds())
        expected << QString::fromLatin1(info.code);
    // Ordering by id also checks that ids follow the order of recording.
    QCOMPARE(file.column(QStringLiteral("SELECT kind FROM events ORDER BY id")), expected);
}

// Each row gives a raw call sign and detail, then what the file must hold once the store has
// normalised them.
void TestJournalStore::eventsAreStoredAsTheJournalKeepsThem_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("callSign");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("storedCallSign");
    QTest::addColumn<QString>("storedDetail");

    // Lower case with trailing spaces comes back upper case and trimmed, while the detail is left
    // exactly as given.
    QTest::newRow("padded call sign") << int(EventKind::StationArrived) << "f1abc     " << "JN18cs" << "F1ABC" << "JN18cs";
    QTest::newRow("station details keep no detail")
        << int(EventKind::StationDetails) << "F4XYZ " << "jean@example.org, Jean, Paris" << "F4XYZ" << "";
    // 3000 characters are cut down to JournalEvent::MaxDetailLength, not refused.
    QTest::newRow("detail cut at its maximum") << int(EventKind::MessageReceived) << "F1ABC" << QString(3000, QLatin1Char('a'))
                                               << "F1ABC" << QString(JournalEvent::MaxDetailLength, QLatin1Char('a'));
    // The detail is built by the helper and expected back as a literal, so this row also pins the
    // helper's wording.
    QTest::newRow("unsent command") << int(EventKind::CommandNotSent) << "" << unsentCommandDetail(QStringLiteral("Matric17"))
                                    << "" << "Matric17 (non envoyée)";
}

void TestJournalStore::eventsAreStoredAsTheJournalKeepsThem()
{
    QFETCH(int, kind);
    QFETCH(QString, callSign);
    QFETCH(QString, detail);
    QFETCH(QString, storedCallSign);
    QFETCH(QString, storedDetail);
    TestClock clock(TestEpochMs);
    {
        JournalStore store(testOptions(m_path, clock));
        QVERIFY(openAndWait(store));
        // The kind travels through the data table as an int and is cast back here.
        store.record({TestEpochMs, EventKind(kind), callSign, detail});
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(1), 5000);
    }
    const QList<JournalEvent> read = allEvents(m_path);
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0].callSign, storedCallSign);
    QCOMPARE(read[0].detail, storedDetail);
}

void TestJournalStore::samplesKeepTheFirstOfEachSecondAndTheirGaps()
{
    TestClock clock(TestEpochMs);
    {
        JournalStore store(testOptions(m_path, clock));
        QVERIFY(openAndWait(store));
        const qint64 t = TestEpochMs;
        // Stored times fall to the start of their second: t+100 is kept at 0, t+900 in that second
        // is dropped, t+1000 is a gap at 1000 and t+2500 is kept at 2000.
        store.recordSample({Series::UhfStandingWaveRatio, t + 100, 1.35});
        store.recordSample({Series::UhfStandingWaveRatio, t + 900, 2.0});   // same second: dropped
        store.recordSample({Series::UhfStandingWaveRatio, t + 1000, std::nullopt});  // "N/A"
        store.recordSample({Series::UhfStandingWaveRatio, t + 2500, 1.4});
        store.recordSample({Series::UhfAmplifierTemperature, t + 100, 45.5});  // another series, same second
        // The link lost in the same second as a reading: the gap takes the next second.
        store.recordSample({Series::UhfAmplifierTemperature, t + 400, std::nullopt});
        // Samples have no commit counter, so the test waits on this later event, counting on what
        // was queued before it being in the file once it is committed.
        store.record({t + 3000, EventKind::CommandSent, {}, QStringLiteral("marker")});
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(1), 5000);
    }
    SqlFile file(m_path);
    QSqlQuery query(file.db());
    QVERIFY(query.exec(QStringLiteral("SELECT series, time_ms, value FROM samples ORDER BY series, time_ms")));
    QStringList rows;
    while (query.next())
        rows << QStringLiteral("%1 %2 %3").arg(query.value(0).toInt()).arg(query.value(1).toLongLong() - TestEpochMs)
                    .arg(query.value(2).isNull() ? QStringLiteral("gap") : query.value(2).toString());
    // The series are stored as numbers, 4 and 5 here; the temperature's gap at t+400 shares its
    // reading's second and so is stored at 1000.
    QCOMPARE(rows, QStringList({"4 0 1.35", "4 1000 gap", "4 2000 1.4", "5 0 45.5", "5 1000 gap"}));
}

void TestJournalStore::repeatedTransmitterReportsAreStoredOnce()
{
    TestClock clock(TestEpochMs);
    {
        JournalStore store(testOptions(m_path, clock));
        QVERIFY(openAndWait(store));
        const qint64 t = TestEpochMs;
        // VHF on at t is stored, on again at t+10 is a repeat and is not, off at t+20 is a change;
        // ATV is tracked apart from VHF.
        store.recordTransmitter({TransmitterBand::Vhf, t, true});
        store.recordTransmitter({TransmitterBand::Vhf, t + 10, true});
        store.recordTransmitter({TransmitterBand::Vhf, t + 20, false});
        store.recordTransmitter({TransmitterBand::Atv, t + 20, true});
        store.record({t + 30, EventKind::CommandSent, {}, QStringLiteral("marker")});
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(1), 5000);
    }
    {
        // A new run knows the last state: "off" again is no change.
        JournalStore store(testOptions(m_path, clock));
        QVERIFY(openAndWait(store));
        // The VHF band was left off at t+20 in the previous run, so this report adds no row.
        store.recordTransmitter({TransmitterBand::Vhf, TestEpochMs + 40, false});
        store.record({TestEpochMs + 50, EventKind::CommandSent, {}, QStringLiteral("marker")});
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(1), 5000);
    }
    SqlFile file(m_path);
    // TestEpochMs is bound to the one parameter so times come out relative; VHF is stored as band
    // 1 and ATV as band 3.
    QCOMPARE(file.column(QStringLiteral("SELECT band || ':' || (time_ms - ?) || ':' || on_air FROM transmitter_changes"
                                        " ORDER BY band, time_ms"), {TestEpochMs}),
             QVariantList({"1:0:1", "1:20:0", "3:20:1"}));
}

void TestJournalStore::queueKeepsItsBoundAndCountsWhatItDrops()
{
    TestClock clock(TestEpochMs);
    JournalOptions options = testOptions(m_path, clock);
    options.queueCapacity = 100;
    JournalStore store(options);
    // Before open() the records wait, up to the bound; the rest are dropped.
    for (int i = 0; i < 100; ++i)
        QVERIFY(store.record({TestEpochMs + i, EventKind::CommandSent, {}, QString::number(i)}));
    for (int i = 0; i < 10; ++i)
        QVERIFY(!store.recordSample({Series::VhfReceivedLevel, TestEpochMs + i * 1000, -90}));
    QCOMPARE(store.droppedRecords(), qint64(10));

    QVERIFY(openAndWait(store));
    QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(100), 5000);
    // Opening and committing the queued events leaves the dropped count unchanged.
    QCOMPARE(store.droppedRecords(), qint64(10));
    store.stop();
    // After stop a record is refused and counted as one more drop, and the file still holds only
    // the 100 events queued earlier.
    QVERIFY(!store.record({TestEpochMs, EventKind::CommandSent, {}, QStringLiteral("late")}));
    QCOMPARE(store.droppedRecords(), qint64(11));
    QCOMPARE(allEvents(m_path).size(), 100);
}

void TestJournalStore::recordsAreVisibleWithinASecond()
{
    TestClock clock(TestEpochMs);
    JournalOptions options = testOptions(m_path, clock);
    // The interval from testOptions is replaced by the one a default-constructed JournalOptions
    // carries.
    options.commitInterval = JournalOptions().commitInterval;  // the panel's own
    JournalStore store(options);
    QVERIFY(openAndWait(store));
    JournalReader reader;
    QCOMPARE(reader.open(m_path), JournalReader::Result::Opened);
    EventQuery query(reader, EventFilter());
    // A trickle, as the site gives it: each event is readable by another
    // connection within a second of being recorded.
    for (int i = 1; i <= 3; ++i) {
        QElapsedTimer elapsed;
        elapsed.start();
        store.record({TestEpochMs + i, EventKind::ListeningStarted, {}, QStringLiteral("PCM")});
        // The count comes from a separate reader connection; qWaitFor allows three seconds so a
        // late commit fails on the elapsed-time check below rather than on a timeout.
        QVERIFY(QTest::qWaitFor([&] { return query.count() == i; }, 3000));
        QVERIFY2(elapsed.elapsed() <= 1000, qPrintable(QString::number(elapsed.elapsed())));
    }
}

void TestJournalStore::stopStoresWhatIsQueued()
{
    TestClock clock(TestEpochMs);
    JournalOptions options = testOptions(m_path, clock);
    // With a 30-second interval no timed commit falls within the test, so all 500 events can only
    // reach the file through stop.
    options.commitInterval = std::chrono::seconds(30);
    JournalStore store(options);
    QVERIFY(openAndWait(store));
    for (int i = 0; i < 500; ++i)
        store.record({TestEpochMs + i, EventKind::MessageSent, {}, QString::number(i)});
    QElapsedTimer elapsed;
    elapsed.start();
    store.stop();
    // stop must return within options.stopWait, having written everything queued.
    QVERIFY(elapsed.elapsed() < std::chrono::milliseconds(options.stopWait).count());
    QCOMPARE(allEvents(m_path).size(), 500);
}

void TestJournalStore::clearingRemovesEventsNotHistory()
{
    TestClock clock(TestEpochMs);
    JournalStore store(testOptions(m_path, clock));
    QVERIFY(openAndWait(store));
    store.record({TestEpochMs, EventKind::MessageSent, {}, QStringLiteral("a")});
    store.recordSample({Series::VhfReceivedLevel, TestEpochMs, -80});
    QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(1), 5000);
    // The spy is attached before clearEvents so a quickly emitted signal is not missed.
    QSignalSpy cleared(&store, &JournalStore::eventsCleared);
    store.clearEvents();
    QVERIFY(cleared.wait(5000));
    SqlFile file(m_path);
    QCOMPARE(file.value(QStringLiteral("SELECT count(*) FROM events")).toInt(), 0);
    // The sample recorded beside the event survives the clear.
    QCOMPARE(file.value(QStringLiteral("SELECT count(*) FROM samples")).toInt(), 1);
}

void TestJournalStore::minutesAreRolledUpFromRawSamples()
{
    // Two minutes of samples eight days ago: the maintenance turns them into
    // minute rows (low, high, mean, how many, how many gaps) and drops them.
    const qint64 start = TestEpochMs - TestEpochMs % 60000;
    TestClock clock(start);
    JournalStore store(testOptions(m_path, clock));
    QVERIFY(openAndWait(store));
    const QList<std::optional<double>> first{-90, -80, std::nullopt, -100};
    for (int i = 0; i < first.size(); ++i)
        store.recordSample({Series::VhfReceivedLevel, start + i * 10000, first[i]});
    store.recordSample({Series::VhfReceivedLevel, start + 60000, std::nullopt});
    // A reading at 61000 belongs to the minute starting at 60000 of its own series.
    store.recordSample({Series::UhfReceivedLevel, start + 61000, -70});
    store.record({start, EventKind::CommandSent, {}, QStringLiteral("marker")});
    QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(1), 5000);

    // A sample seven days old at the time of the maintenance stays raw.
    store.recordSample({Series::VhfReceivedLevel, start + 3 * DayMs, -60});
    // Moving the clock eight days on puts the first two minutes past the age at which raw samples
    // are rolled up.
    clock.advance(8 * DayMs);
    QSignalSpy done(&store, &JournalStore::maintenanceDone);
    store.maintainNow();
    QVERIFY(done.wait(5000));

    SqlFile file(m_path);
    QSqlQuery query(file.db());
    QVERIFY(query.exec(QStringLiteral("SELECT series, minute_ms, low, high, mean, samples, gaps FROM minutes"
                                      " ORDER BY series, minute_ms")));
    QStringList rows;
    while (query.next()) {
        QStringList row{query.value(0).toString(), QString::number(query.value(1).toLongLong() - start)};
        for (int i = 2; i < 5; ++i)
            row << (query.value(i).isNull() ? QStringLiteral("null") : query.value(i).toString());
        row << query.value(5).toString() << query.value(6).toString();
        rows << row.join(QLatin1Char(' '));
    }
    // First minute: values -90, -80 and -100 give low -100, high -80 and mean (-90-80-100)/3 =
    // -90, with 3 samples and 1 gap; the VHF minute holding only a gap has null figures, 0 samples
    // and 1 gap.
    QCOMPARE(rows, QStringList({"1 0 -100 -80 -90 3 1", "1 60000 null null null 0 1",
                                QStringLiteral("1 %1 -60 -60 -60 1 0").arg(3 * DayMs), "2 60000 -70 -70 -70 1 0"}));
    // Only the sample at three days is left raw, although it also has its minute row above; the
    // rolled-up samples were deleted.
    QCOMPARE(file.column(QStringLiteral("SELECT time_ms - ? FROM samples"), {start}), QVariantList({3 * DayMs}));
}

void TestJournalStore::retentionDropsWhatIsOlder()
{
    TestClock clock(TestEpochMs);
    JournalOptions options = testOptions(m_path, clock);
    options.limits.retentionMs = 30 * DayMs;
    JournalStore store(options);
    QVERIFY(openAndWait(store));
    bool on = true;
    // The transmitter state alternates so that each of the four reports is a change and is stored,
    // leaving only retention to remove any.
    for (const qint64 age : {40 * DayMs, 31 * DayMs, 29 * DayMs, 1 * DayMs}) {
        store.record({TestEpochMs - age, EventKind::StationArrived, QStringLiteral("F1ABC"), QString::number(age / DayMs)});
        store.recordTransmitter({TransmitterBand::Uhf, TestEpochMs - age, on});
        on = !on;
    }
    QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(4), 5000);
    QSignalSpy done(&store, &JournalStore::maintenanceDone);
    store.maintainNow();
    QVERIFY(done.wait(5000));
    SqlFile file(m_path);
    // The events 40 and 31 days old are past the 30-day retention and are gone; the 29 and 1 day
    // old ones stay.
    QCOMPARE(file.column(QStringLiteral("SELECT detail FROM events ORDER BY time_ms")), QVariantList({"29", "1"}));
    // The transmitter changes follow the same retention, so two of the four are left.
    QCOMPARE(file.value(QStringLiteral("SELECT count(*) FROM transmitter_changes")).toInt(), 2);
}

void TestJournalStore::capPrunesOldestFirst()
{
    // 30,000 events over 300 days, about 5 MB: a cap of 1 MiB keeps the newest.
    TestClock clock(TestEpochMs);
    JournalOptions options = testOptions(m_path, clock);
    // A capacity above the 30,000 events lets all of them wait in the queue before open without a
    // drop.
    options.queueCapacity = 40000;
    JournalStore store(options);
    const int count = 30000;
    // step is one hundredth of a day; event i is written (30000 − i) steps before the epoch, so
    // event 0 is the oldest, 300 days back.
    const qint64 step = 300 * DayMs / count;
    for (int i = 0; i < count; ++i)
        store.record({TestEpochMs - (count - i) * step, EventKind::MessageReceived, QStringLiteral("F1ABC"),
                      QStringLiteral("%1 %2").arg(i, 6, 10, QLatin1Char('0')).arg(QString(120, QLatin1Char('x')))});
    QVERIFY(openAndWait(store));
    QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(count), 30000);
    // The size counts the write-ahead file too, since committed data can still sit there.
    const qint64 sizeBefore = QFileInfo(m_path).size() + QFileInfo(m_path + QStringLiteral("-wal")).size();

    const qint64 cap = 1024 * 1024;
    QSignalSpy done(&store, &JournalStore::maintenanceDone);
    // The default retention is kept and only the size cap is set; the test then waits for
    // maintenance to finish.
    store.setLimits({StorageLimits().retentionMs, cap});
    QVERIFY(done.wait(30000));
    store.stop();

    SqlFile file(m_path);
    // Used space is pages in use times page size, so free pages still inside the file do not count
    // toward the cap.
    const qint64 used = (file.value(QStringLiteral("PRAGMA page_count")).toLongLong()
                         - file.value(QStringLiteral("PRAGMA freelist_count")).toLongLong())
                        * file.value(QStringLiteral("PRAGMA page_size")).toLongLong();
    QVERIFY2(used <= cap, qPrintable(QString::number(used)));
    // The main file itself must also be smaller than before, not just hold free pages.
    QVERIFY(QFileInfo(m_path).size() < sizeBefore);
    const QVariantList kept = file.column(QStringLiteral("SELECT detail FROM events ORDER BY time_ms"));
    QVERIFY(kept.size() > 1000);
    QVERIFY(kept.size() < count);
    // Oldest first: what is left is one unbroken run up to the newest.
    QCOMPARE(kept.last().toString().left(6), QStringLiteral("%1").arg(count - 1, 6, 10, QLatin1Char('0')));
    // If the kept run is unbroken and ends at the newest, it starts at count minus the number
    // kept; for 5000 kept that is 025000.
    QCOMPARE(kept.first().toString().left(6), QStringLiteral("%1").arg(count - kept.size(), 6, 10, QLatin1Char('0')));
}

// Runs the tests with a core application only, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestJournalStore)
#include "tst_journal_store.moc"
