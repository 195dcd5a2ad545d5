// The site's state on its own: the time of every report, the signals each
// kind of report emits, and what a report keeps of the values before it.
#include "site/site_state.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// A fixed starting time in ms since the epoch, so every stamp can be checked as startMs plus what
// the test added.
constexpr qint64 startMs = 1'700'000'000'000;

// A state whose clock the test moves.
struct ClockedState
{
    qint64 nowMs = startMs;
    // nowMs is declared first so it holds startMs before the state can call its clock; the clock
    // captures this, so a copied ClockedState would still read the original's nowMs.
    SiteState state{QStringLiteral("Z080201-1"), [this] { return nowMs; }};
};

// One report of each kind, for the tables.
void reportOnce(SiteState &state, Reading reading)
{
    // Picks the report method that fits the reading's kind, with any valid value; every kind has a
    // case, so each reading gets one call.
    switch (kindOf(reading)) {
    case ReadingKind::Switch:
        state.reportSwitch(reading, true);
        break;
    case ReadingKind::Level:
        state.reportLevel(reading, QStringLiteral("-90"), -90);
        break;
    case ReadingKind::Measurement:
        state.reportMeasurement(reading, 1.5);
        break;
    case ReadingKind::Text:
        // The version given differs from the state's own Z080201-1, so this report also puts a
        // notice on the event line.
        if (reading == Reading::LatestClientVersion)
            state.reportLatestClientVersion(QStringLiteral("Z090101-1"));
        else
            state.reportText(reading, QStringLiteral("texte"));
        break;
    case ReadingKind::Choice:
        // Of the choice readings, all but the matrix input are reported as the local camera.
        if (reading == Reading::MatrixInput)
            state.reportMatrixInput(3);
        else
            state.reportLocalCamera(2);
        break;
    case ReadingKind::EventLine:
        state.reportAtvSwitching(AtvDirection::ToTransmission, QStringLiteral("F1ABC "));
        break;
    case ReadingKind::Stations:
        // A default-constructed list, with every entry empty.
        state.reportStations({});
        break;
    case ReadingKind::StationDetails:
        state.reportStationDetail(StationDetail::Email, QStringLiteral("a@b.c"));
        break;
    }
}

} // namespace

class SiteStateTest : public QObject
{
    Q_OBJECT

private slots:
    void everyReadingIsStampedWhenReported_data();
    void everyReadingIsStampedWhenReported();
    void aRepeatedValueStillCountsAsAReport();
    void switchesTellTheirPreviousState();
    void aLevelThatDoesNotReadKeepsTheLastNumber();
    void transmitPowerFollowsTheTransmitter_data();
    void transmitPowerFollowsTheTransmitter();
    void eventLineKeepsTheLatestOfNoticeAndSwitching();
    void latestClientFileIsTheNameWithItsExtension();
    void stationListsComeWithThePreviousOne();
    void choicesComeWithThePreviousOne();
    void aReadingIsCurrentOnlyWhenReportedOverTheLinkThatIsUp();
};

void SiteStateTest::everyReadingIsStampedWhenReported_data()
{
    QTest::addColumn<int>("reading");
    // One row for each reading from 0 to ReadingCount - 1, named by its number.
    for (int r = 0; r < ReadingCount; ++r)
        QTest::addRow("reading %d", r) << r;
}

// Before its first report a reading has no time; a report gives it the
// clock's time, in UTC, and announces which reading it was, once.
void SiteStateTest::everyReadingIsStampedWhenReported()
{
    QFETCH(int, reading);
    ClockedState clocked;
    SiteState &state = clocked.state;
    QSignalSpy reported(&state, &SiteState::readingReported);
    QVERIFY(state.reportedAt(Reading(reading)).isNull());

    clocked.nowMs = startMs + 1234;
    reportOnce(state, Reading(reading));

    const QDateTime at = state.reportedAt(Reading(reading));
    QCOMPARE(at.toMSecsSinceEpoch(), startMs + 1234);
    QCOMPARE(at.timeSpec(), Qt::UTC);
    // At least one report signal, since the version report also stamps the event line; the first
    // must name the reading itself.
    QVERIFY(reported.size() >= 1);
    QCOMPARE(reported.first().at(0).value<Reading>(), Reading(reading));
    // Every other reading must stay unstamped, and a failure names the reading's number.
    for (int other = 0; other < ReadingCount; ++other) {
        // A newer version's notice shows on the event line: that report stamps both.
        const bool alsoStamped = Reading(reading) == Reading::LatestClientVersion && Reading(other) == Reading::EventLine;
        if (other != reading && !alsoStamped)
            QVERIFY2(state.reportedAt(Reading(other)).isNull(), qPrintable(QString::number(other)));
    }
}

void SiteStateTest::aRepeatedValueStillCountsAsAReport()
{
    ClockedState clocked;
    SiteState &state = clocked.state;
    QSignalSpy switches(&state, &SiteState::switchReported);
    state.reportSwitch(Reading::VhfRelaying, true);
    clocked.nowMs += 5000;
    state.reportSwitch(Reading::VhfRelaying, true);
    QCOMPARE(switches.size(), 2);
    // The second identical report still stamps the later time, startMs + 5000, and emits again.
    QCOMPARE(state.reportedAt(Reading::VhfRelaying).toMSecsSinceEpoch(), startMs + 5000);
}

void SiteStateTest::switchesTellTheirPreviousState()
{
    ClockedState clocked;
    SiteState &state = clocked.state;
    QSignalSpy switches(&state, &SiteState::switchReported);
    state.reportSwitch(Reading::UhfTransmitter, true);
    state.reportSwitch(Reading::UhfTransmitter, false);
    QCOMPARE(switches.size(), 2);
    // Argument 1 is the new state and argument 2 the previous one; before any report the previous
    // state reads as off.
    QCOMPARE(switches.at(0).at(1).toBool(), true);
    QCOMPARE(switches.at(0).at(2).toBool(), false);
    QCOMPARE(switches.at(1).at(1).toBool(), false);
    QCOMPARE(switches.at(1).at(2).toBool(), true);
    QVERIFY(!state.isOn(Reading::UhfTransmitter));
}

// The caption follows every report; the number, and the text it came from,
// only the reports that read as one.
void SiteStateTest::aLevelThatDoesNotReadKeepsTheLastNumber()
{
    ClockedState clocked;
    SiteState &state = clocked.state;
    // Before any report the level equals a default-constructed ReceivedLevel.
    QCOMPARE(state.receivedLevel(Reading::AtvReceivedLevel), ReceivedLevel{});
    state.reportLevel(Reading::AtvReceivedLevel, QStringLiteral("-98"), -98);
    // A text that does not parse comes with no number: the caption takes it, while the number and
    // its text stay at -98.
    state.reportLevel(Reading::AtvReceivedLevel, QStringLiteral("-1O5"), std::nullopt);
    const ReceivedLevel level = state.receivedLevel(Reading::AtvReceivedLevel);
    QCOMPARE(level.reportedText, QStringLiteral("-1O5"));
    QCOMPARE(level.dBm, std::optional<int>(-98));
    QCOMPARE(level.dBmText, QStringLiteral("-98"));
}

void SiteStateTest::transmitPowerFollowsTheTransmitter_data()
{
    QTest::addColumn<int>("transmitter");
    QTest::addColumn<double>("ratedW");
    // The power each transmitter gives when on; for ATV the power reading itself is the switch
    // reported.
    QTest::newRow("VHF") << int(Reading::VhfTransmitter) << 85.0;
    QTest::newRow("UHF") << int(Reading::UhfTransmitter) << 20.0;
    QTest::newRow("ATV") << int(Reading::AtvTransmitterPower) << 12.0;
}

void SiteStateTest::transmitPowerFollowsTheTransmitter()
{
    QFETCH(int, transmitter);
    QFETCH(double, ratedW);
    ClockedState clocked;
    SiteState &state = clocked.state;
    // Zero watts while the transmitter has never been reported on, and again once it is reported
    // off.
    QCOMPARE(state.transmitPowerW(Reading(transmitter)), 0.0);
    state.reportSwitch(Reading(transmitter), true);
    QCOMPARE(state.transmitPowerW(Reading(transmitter)), ratedW);
    state.reportSwitch(Reading(transmitter), false);
    QCOMPARE(state.transmitPowerW(Reading(transmitter)), 0.0);
}

void SiteStateTest::eventLineKeepsTheLatestOfNoticeAndSwitching()
{
    ClockedState clocked;
    SiteState &state = clocked.state;
    QSignalSpy lines(&state, &SiteState::eventLineChanged);
    QSignalSpy switched(&state, &SiteState::atvSwitched);

    // Our own version: no notice.
    state.reportLatestClientVersion(QStringLiteral("Z080201-1"));
    // A version equal to the state's own changes nothing: no line signal and a default event line.
    QCOMPARE(lines.size(), 0);
    QCOMPARE(state.eventLine(), EventLine{});

    // Any differing version counts, even one that reads older: the notice names it with .zip added
    // and is highlighted.
    state.reportLatestClientVersion(QStringLiteral("Z070101-1"));
    EventLine notice;
    notice.shows = EventLine::Shows::UpdateNotice;
    notice.latestClientFile = QStringLiteral("Z070101-1.zip");
    notice.highlighted = true;
    QCOMPARE(state.eventLine(), notice);

    // A switching report of no known direction only takes the highlight away.
    state.reportAtvSwitching(std::nullopt, QString());
    notice.highlighted = false;
    QCOMPARE(state.eventLine(), notice);
    // No switching signal for a report of unknown direction.
    QCOMPARE(switched.size(), 0);

    state.reportAtvSwitching(AtvDirection::ToReception, QStringLiteral("F1ABC "));
    // A known direction replaces the notice with the switching, its actor kept as given, trailing
    // space included, and no highlight.
    QCOMPARE(state.eventLine().shows, EventLine::Shows::TransmitterSwitching);
    QCOMPARE(state.eventLine().direction, AtvDirection::ToReception);
    QCOMPARE(state.eventLine().actor, QStringLiteral("F1ABC "));
    QVERIFY(!state.eventLine().highlighted);
    QCOMPARE(switched.size(), 1);
    // Three line changes: the notice, the loss of its highlight and the switching.
    QCOMPARE(lines.size(), 3);
}

void SiteStateTest::latestClientFileIsTheNameWithItsExtension()
{
    ClockedState clocked;
    SiteState &state = clocked.state;
    QSignalSpy announced(&state, &SiteState::latestClientVersionReported);
    // Before any report there is no file and nothing differs from the state's own version.
    QCOMPARE(state.latestClientFile(), QString());
    QVERIFY(!state.latestClientDiffersFromOwn());
    // An empty name still names a file, and differs from ours.
    state.reportLatestClientVersion(QString());
    QCOMPARE(state.latestClientFile(), QStringLiteral(".zip"));
    QVERIFY(state.latestClientDiffersFromOwn());
    state.reportLatestClientVersion(QStringLiteral("Z080201-1"));
    QCOMPARE(state.latestClientFile(), QStringLiteral("Z080201-1.zip"));
    QVERIFY(!state.latestClientDiffersFromOwn());
    // Both reports are announced, argument 1 telling whether the version differs from the state's
    // own: first yes, then no.
    QCOMPARE(announced.size(), 2);
    QCOMPARE(announced.at(0).at(1).toBool(), true);
    QCOMPARE(announced.at(1).at(1).toBool(), false);
}

void SiteStateTest::stationListsComeWithThePreviousOne()
{
    ClockedState clocked;
    SiteState &state = clocked.state;
    QSignalSpy lists(&state, &SiteState::stationsReported);
    StationList first{};
    // Entries hold a call sign padded to ten characters, a locator and two flags; only the first
    // entry is filled here.
    first[0] = {QStringLiteral("F1ABC     "), QStringLiteral("JN18AA"), true, false};
    state.reportStations(first);
    StationList second = first;
    second[1] = {QStringLiteral("F4XYZ     "), QStringLiteral("IN88ZZ"), false, true};
    state.reportStations(second);

    QCOMPARE(lists.size(), 2);
    // Argument 0 is the new list and argument 1 the one it replaced.
    QCOMPARE(lists.at(1).at(0).value<StationList>(), second);
    QCOMPARE(lists.at(1).at(1).value<StationList>(), first);
    QCOMPARE(state.stations(), second);
    QVERIFY(!state.stations()[1].isEmpty());
    // Entries that no report filled stay empty.
    QVERIFY(state.stations()[2].isEmpty());
}

void SiteStateTest::choicesComeWithThePreviousOne()
{
    ClockedState clocked;
    SiteState &state = clocked.state;
    QSignalSpy inputs(&state, &SiteState::matrixInputReported);
    state.reportMatrixInput(2);
    state.reportMatrixInput(7);
    // The first choice reported has no previous one, so argument 1 is nullopt; the second carries
    // 2.
    QCOMPARE(inputs.at(0).at(1).value<std::optional<int>>(), std::nullopt);
    QCOMPARE(inputs.at(1).at(0).toInt(), 7);
    QCOMPARE(inputs.at(1).at(1).value<std::optional<int>>(), std::optional<int>(2));
    QCOMPARE(state.matrixInput(), std::optional<int>(7));
    // A matrix report leaves the local camera unset.
    QCOMPARE(state.localCamera(), std::nullopt);
}

// Current: reported since the link last came up, and the link still up. A
// value from before a loss stays, but is not up to date until reported again.
void SiteStateTest::aReadingIsCurrentOnlyWhenReportedOverTheLinkThatIsUp()
{
    ClockedState clocked;
    SiteState &state = clocked.state;
    QSignalSpy link(&state, &SiteState::linkChanged);
    // Nothing is current while the link has never come up.
    QVERIFY(!state.isCurrent(Reading::VhfRelaying));

    state.linkCameUp();
    QVERIFY(!state.isCurrent(Reading::VhfRelaying)); // never reported
    clocked.nowMs += 1000;
    state.reportSwitch(Reading::VhfRelaying, true);
    // Reported during the first connection, so it will not be current after the next one comes up.
    state.reportText(Reading::ServerVersion, QStringLiteral("S-2.4"));
    QVERIFY(state.isCurrent(Reading::VhfRelaying));

    clocked.nowMs += 1000;
    state.linkWentDown();
    state.linkWentDown(); // already down: nothing more
    QVERIFY(!state.isCurrent(Reading::VhfRelaying));
    // The loss keeps both the last value and the time of its report.
    QVERIFY(state.isOn(Reading::VhfRelaying));
    QCOMPARE(state.reportedAt(Reading::VhfRelaying).toMSecsSinceEpoch(), startMs + 1000);

    // A new connection: what was reported before it waits for its next report.
    clocked.nowMs += 60'000;
    state.linkCameUp();
    QVERIFY(!state.isCurrent(Reading::VhfRelaying));
    QVERIFY(!state.isCurrent(Reading::ServerVersion));
    clocked.nowMs += 10;
    state.reportSwitch(Reading::VhfRelaying, true);
    QVERIFY(state.isCurrent(Reading::VhfRelaying));
    // ServerVersion was not reported since the link came up again, so it stays stale beside the
    // freshly reported VhfRelaying.
    QVERIFY(!state.isCurrent(Reading::ServerVersion));

    // Up, down, up: the second linkWentDown in a row emitted nothing.
    QCOMPARE(link.size(), 3);
    QCOMPARE(link.at(0).at(0).toBool(), true);
    QCOMPARE(link.at(1).at(0).toBool(), false);
    QCOMPARE(link.at(2).at(0).toBool(), true);

    // Down and up again within the same millisecond as the report: still a
    // new connection, and the report belongs to the last one.
    state.linkWentDown();
    state.linkCameUp();
    // The report shares its millisecond with the new connection yet belongs to the one before, so
    // currency cannot be told from times alone.
    QVERIFY(!state.isCurrent(Reading::VhfRelaying));
}

QTEST_GUILESS_MAIN(SiteStateTest)
#include "tst_site_state.moc"
