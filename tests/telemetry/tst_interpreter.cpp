// Every incoming code on the site's state alone, without a window: what each
// payload reports, and that it reports nothing else.
#include "site/site_state.h"
#include "telemetry/message_interpreter.h"
#include "telemetry/message_table.h"
#include "tests/support/site_payloads.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

using SitePayloads::fullStationList;

// The readings by name, in the order of Reading.
const char *const readingNames[ReadingCount] = {
    "VhfReceiver", "VhfReceivedLevel", "VhfTransmitter", "VhfRelaying", "VhfLastOpening", "SpeechSynthesis",
    "UhfReceiver", "UhfReceivedLevel", "UhfTransmitter", "UhfRelaying", "UhfLastOpening", "UhfStandingWaveRatio",
    "UhfAmplifierTemperature", "AtvReceiver", "AtvReceivedLevel", "AtvTransmitterPower", "MatrixInput",
    "LocalCamera", "EventLine", "ServerVersion", "LatestClientVersion", "OwnPublicAddress", "ConnectedStations",
    "StationDetails"};

// Indexes `readingNames` by the enum's integer value, so that array must stay in the order of
// Reading for snapshot keys and reported names to agree.
QString nameOf(Reading reading)
{
    return QString::fromLatin1(readingNames[int(reading)]);
}

// A missing value becomes an invalid QVariant, which compares equal to `none` and to QVariant() in
// the expected changes; a present value keeps its own type.
QVariant optional(std::optional<double> value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant optional(std::optional<int> value)
{
    return value ? QVariant(*value) : QVariant();
}

// Turns the event line into one comparable string: empty when it shows nothing, "notice " plus the
// client file for an update notice, and "on the air " or "off the air " plus the actor for
// switching. For example, payload "4011ABCDEF" gives "on the air ABCDEF". The return after the
// switch covers values outside the listed cases.
QString describe(const EventLine &line)
{
    switch (line.shows) {
    case EventLine::Shows::Nothing:
        return {};
    case EventLine::Shows::UpdateNotice:
        return u"notice "_s + line.latestClientFile;
    case EventLine::Shows::TransmitterSwitching:
        return (line.direction == AtvDirection::ToTransmission ? u"on the air "_s : u"off the air "_s) + line.actor;
    }
    return {};
}

// Must follow the order of StationDetail, because snapshot converts the loop index straight to
// that enum.
const char *const detailNames[StationDetailCount] = {"PanelVersion", "Name",     "Email",    "PublicAddress",
                                                     "Locator",      "Locality", "FirstName"};

// The state and what it told, read back as "reading" or "reading:part" keys;
// a key's reading is the part before the colon.
struct Observed
{
    // This version is the one announcements are compared with: "101Z080201-1" raises no notice,
    // while "101Z070101-1" raises one.
    SiteState state{QStringLiteral("Z080201-1")};
    // Declared after `state`, so it is built after the state it holds a reference to.
    MessageInterpreter interpreter{state};
    // Each direct message as "sender|text", in arrival order.
    QStringList messages;
    // Counts only announcements flagged as differing; snapshot exposes the count as "notices".
    int differingAnnouncements = 0;

    // The connections are made before any payload is interpreted, so messages and notices caused
    // by a case's `given` payloads are counted as well.
    Observed()
    {
        QObject::connect(&state, &SiteState::directMessageReceived,
                         [this](const QString &sender, const QString &text) { messages << sender + u'|' + text; });
        QObject::connect(&state, &SiteState::latestClientVersionReported, [this](const QString &, bool differs) {
            // The bool adds 1 when true and 0 when false.
            differingAnnouncements += differs;
        });
    }

    // Flattens every reading into comparable keys, such as "VhfRelaying" or
    // "UhfReceivedLevel:text", plus four keys that are not readings. The test compares two
    // snapshots key by key, so every value a payload may touch must appear here.
    QMap<QString, QVariant> snapshot() const
    {
        QMap<QString, QVariant> shot;
        for (int r = 0; r < ReadingCount; ++r) {
            const Reading reading = Reading(r);
            const QString name = nameOf(reading);
            switch (kindOf(reading)) {
            case ReadingKind::Switch:
                shot[name] = state.isOn(reading);
                break;
            // Three keys per level: the number parsed in dBm (invalid when absent), the text as
            // reported, and the dBm text.
            case ReadingKind::Level: {
                const ReceivedLevel level = state.receivedLevel(reading);
                shot[name] = optional(level.dBm);
                shot[name + u":text"_s] = level.reportedText;
                shot[name + u":dBmText"_s] = level.dBmText;
                break;
            }
            case ReadingKind::Measurement:
                shot[name] = optional(state.measurement(reading));
                break;
            case ReadingKind::Text:
                shot[name] = state.text(reading);
                break;
            case ReadingKind::Choice:
                // Any Choice reading other than MatrixInput is read as the local camera.
                shot[name] = optional(reading == Reading::MatrixInput ? state.matrixInput() : state.localCamera());
                break;
            case ReadingKind::EventLine:
                shot[name] = describe(state.eventLine());
                shot[name + u":highlighted"_s] = state.eventLine().highlighted;
                break;
            case ReadingKind::Stations:
                // One key per row, from "ConnectedStations:1" up, each holding "callSign|locator|"
                // followed by the highlighted and voip flags as digits, for example "F1ABC
                // |JN10AB|10".
                for (int row = 0; row < StationRows; ++row) {
                    const ConnectedStation &s = state.stations()[std::size_t(row)];
                    shot[name + u":%1"_s.arg(row + 1)] =
                        u"%1|%2|%3%4"_s.arg(s.callSign, s.locator).arg(int(s.highlighted)).arg(int(s.voip));
                }
                break;
            case ReadingKind::StationDetails:
                // One key per detail, such as "StationDetails:Email".
                for (int d = 0; d < StationDetailCount; ++d)
                    shot[name + u':' + QString::fromLatin1(detailNames[d])] = state.stationDetail(StationDetail(d));
                break;
            }
        }
        // These four keys are not reading names, so they are compared but never expected among the
        // reported readings.
        shot[u"latestClientFile"_s] = state.latestClientFile();
        shot[u"messages"_s] = messages;
        shot[u"notices"_s] = differingAnnouncements;
        shot[u"conversionFailures"_s] = interpreter.conversionFailures();
        return shot;
    }
};

using Changes = QList<QPair<QString, QVariant>>;

// One test row.
struct Case
{
    // The row label, shown after the code.
    const char *name;
    // The payload under test.
    QByteArray payload;
    // Every key whose value changes, and every reading reported (a reading's
    // name alone where it is reported with no value of its own in the list).
    Changes changes;
    // Puts the state somewhere the payload's change can show. For example, "70111" is given before
    // "70110" so that "off" is a real change.
    QByteArrayList given = {};   // interpreted first
};

// The prefix that describe() puts before the file of an update notice.
const QString notice = u"notice "_s;
// An invalid QVariant: the value snapshot records for a reading without a number.
const QVariant none;

// The list reported, rows from `fromRow` on as `row` gives them.
Changes stationRows(int fromRow, const std::function<QString(int row)> &row)
{
    // The bare reading name with an invalid value marks the list as reported. Snapshot has no key
    // of that name, so the test accepts it as a reading name and never compares its value. Rows
    // fromRow+1 to 22 follow: stationRows(2, ...) covers rows 3 to 22.
    Changes changes{{u"ConnectedStations"_s, QVariant()}};
    for (int k = fromRow; k < 22; ++k)
        changes << qMakePair(u"ConnectedStations:%1"_s.arg(k + 1), QVariant(row(k)));
    return changes;
}

// The cases of each code of the table; the data function walks the table itself.
QMap<QByteArray, QList<Case>> casesByCode()
{
    // Keyed by code so that everyCodeHasCases can match the table exactly; `add` appends, so one
    // code can hold several cases.
    QMap<QByteArray, QList<Case>> cases;
    auto add = [&cases](const char *code, Case c) { cases[code].append(std::move(c)); };
    // Each row builds a fresh Observed, so one failed conversion leaves the failure count at
    // exactly 1.
    const QVariant on(true), off(false), oneFailure(quint64(1));

    add("101", {"own version: no notice", "101Z080201-1",
                {{"LatestClientVersion", u"Z080201-1"_s}, {"latestClientFile", u"Z080201-1.zip"_s}}});
    add("101", {"older version: notice", "101Z070101-1",
                {{"LatestClientVersion", u"Z070101-1"_s}, {"latestClientFile", u"Z070101-1.zip"_s},
                 {"EventLine", notice + "Z070101-1.zip"}, {"EventLine:highlighted", on}, {"notices", 1}}});
    // The given copy has already set the file name and the highlight, so neither changes. The
    // notice count still goes to 2, because it counts the given announcement too.
    add("101", {"the same announcement again", "101Z090101-1",
                {{"LatestClientVersion", u"Z090101-1"_s}, {"EventLine", notice + "Z090101-1.zip"},
                 {"notices", 2}},
                {"101Z090101-1"}});
    // An empty version differs from the site's own, so it raises a notice for the file ".zip".
    add("101", {"code alone", "101",
                {{"LatestClientVersion", QString()}, {"latestClientFile", u".zip"_s}, {"EventLine", notice + ".zip"},
                 {"EventLine:highlighted", on}, {"notices", 1}}});

    add("102", {"server version", "102S-2.4 b", {{"ServerVersion", u"S-2.4 b"_s}}});
    // "102S1" is given first so that the empty version is a visible change.
    add("102", {"code alone", "102", {{"ServerVersion", QString()}}, {"102S1"}});

    const QByteArray list = fullStationList();
    // Expected row k (from 0): call sign "F<k+1>ABC" padded to ten characters, locator
    // "JN<10+k>AB", highlighted on the first two rows, voip on rows 2 and 3.
    const auto listed = [](int k) {
        return u"%1|JN%2AB|%3%4"_s.arg(u"F%1ABC"_s.arg(k + 1).leftJustified(10))
            .arg(10 + k)
            .arg(int(k < 2))
            .arg(int(k == 1 || k == 2));
    };
    add("182", {"flags 10, 11 and 01, row 22 from positions 384 to 399", list, stationRows(0, listed)});
    add("182", {"extra characters ignored", list + "1199XX99F0ZZZ", stationRows(0, listed)});
    // The full list is given first, so emptying every row shows; an empty row reads as blank
    // fields with both flags 0.
    add("182", {"code alone empties every row", "182", stationRows(0, [](int) { return u"||00"_s; }), {list}});
    // Blank records are kept as blanks, ten for the call sign and six for the locator, rather than
    // trimmed.
    add("182", {"blank records", "182" + QByteArray(22 * 18, ' '),
                stationRows(0, [](int) { return u"          |      |00"_s; }), {list}});
    // Row 1 is absent from these changes, so it must keep exactly what the given full list put
    // there.
    Changes partial = stationRows(2, [](int) { return u"||00"_s; });
    partial << qMakePair(u"ConnectedStations:2"_s, QVariant(u"|JN1|11"_s));
    add("182", {"payload ending inside row 2", list.first(3 + 18 + 5), partial, {list}});

    // The trailing blank of the address is kept as received.
    add("201", {"public address, blanks kept", "20182.64.120.7 ", {{"OwnPublicAddress", u"82.64.120.7 "_s}}});
    add("202", {"panel version", "202Z080201-1", {{"StationDetails:PanelVersion", u"Z080201-1"_s}}});
    add("203", {"name", "203F1ABC ", {{"StationDetails:Name", u"F1ABC "_s}}});
    add("204", {"e-mail", "204f1abc@example.org", {{"StationDetails:Email", u"f1abc@example.org"_s}}});
    add("205", {"address", "20590.1.2.3", {{"StationDetails:PublicAddress", u"90.1.2.3"_s}}});
    add("206", {"locator", "206JN23AB", {{"StationDetails:Locator", u"JN23AB"_s}}});
    // Bytes 0xC9 and 0x80 are decoded as Windows-1252, giving "É" and "€".
    add("207", {"Windows-1252 text", "207Saint-\xC9tienne \x80", {{"StationDetails:Locality", u"Saint-Étienne €"_s}}});
    add("208", {"first name", "208Jos\xE9  ", {{"StationDetails:FirstName", u"José  "_s}}});

    // The sender is the six characters after the code, with blanks kept; the text is the rest.
    add("301", {"sender keeps its blanks", "301ABC   Bonjour", {{"messages", QStringList{u"ABC   |Bonjour"_s}}}});
    // A bare code still delivers a message, with an empty sender and empty text.
    add("301", {"code alone", "301", {{"messages", QStringList{u"|"_s}}}});

    add("401", {"4011 and six characters", "4011ABCDEF", {{"EventLine", u"on the air ABCDEF"_s}}});
    // The given "101Z0" raises a highlighted notice, so that the cases below can show the
    // highlight being cleared.
    add("401", {"reception after a notice", "4010ABCDEF",
                {{"EventLine", u"off the air ABCDEF"_s}, {"EventLine:highlighted", off}}, {"101Z0"}});
    // A selector other than 0 or 1 clears the highlight but leaves the notice text in place.
    add("401", {"selector 2 after a notice keeps the text", "4012ABCDEF", {{"EventLine:highlighted", off}},
                {"101Z0"}});
    add("401", {"short identity", "4011AB", {{"EventLine", u"on the air AB"_s}}});
    add("401", {"code alone after a notice", "401", {{"EventLine:highlighted", off}}, {"101Z0"}});

    // Five-digit codes ignore whatever follows them.
    add("40211", {"on, followed by more", "40211xyz", {{"UhfRelaying", on}}});
    add("40210", {"off", "40210", {{"UhfRelaying", off}}, {"40211"}});
    add("40221", {"on", "40221", {{"VhfRelaying", on}}});
    add("40220", {"off", "40220", {{"VhfRelaying", off}}, {"40221"}});
    add("8011", {"on, followed by more", "80110", {{"SpeechSynthesis", on}}});
    add("8010", {"off, followed by more", "8010abc", {{"SpeechSynthesis", off}}, {"8011"}});

    // Only the first 17 characters are kept: "12/03/2024 18:05:37ab" gives "12/03/2024 18:05:".
    add("4031", {"20 characters give the first 17", "403112/03/2024 18:05:37ab",
                 {{"UhfLastOpening", u"12/03/2024 18:05:"_s}}});
    add("4031", {"code alone", "4031", {{"UhfLastOpening", QString()}}, {"403112/03/2024"}});
    add("4032", {"17 characters", "403212/03/2024 18:05:", {{"VhfLastOpening", u"12/03/2024 18:05:"_s}}});

    // "N/A" clears the value to no reading; "5011.35" is given first so that the clearing shows.
    add("501", {"N/A: no reading", "501N/A", {{"UhfStandingWaveRatio", none}}, {"5011.35"}});
    add("501", {"point", "5011.35", {{"UhfStandingWaveRatio", 1.35}}});
    add("501", {"comma", "5011,35", {{"UhfStandingWaveRatio", 1.35}}});
    // Only four characters are read: "12.345" becomes "12.3".
    add("501", {"only four characters", "50112.345", {{"UhfStandingWaveRatio", 12.3}}});
    // A failed conversion only counts a failure: the value keeps its previous state and no reading
    // is reported.
    add("501", {"N/A followed by a blank does not convert", "501N/A ", {{"conversionFailures", oneFailure}}});
    add("501", {"code alone does not convert", "501", {{"conversionFailures", oneFailure}}});
    add("502", {"N/A: no reading", "502N/A", {{"UhfAmplifierTemperature", none}}, {"50245.5"}});
    add("502", {"comma", "50245,5", {{"UhfAmplifierTemperature", 45.5}}});

    add("5211", {"level", "5211-105",
                 {{"UhfReceivedLevel", -105}, {"UhfReceivedLevel:text", u"-105"_s},
                  {"UhfReceivedLevel:dBmText", u"-105"_s}}});
    // When the number does not convert, the reported text still changes, but the dBm value stays
    // at the given -80.
    add("5211", {"a letter: the text alone, the number stays", "5211-9x5",
                 {{"UhfReceivedLevel:text", u"-9x5"_s}, {"conversionFailures", oneFailure}}, {"5211-80"}});
    add("5212", {"three characters left", "5212-85",
                 {{"VhfReceivedLevel", -85}, {"VhfReceivedLevel:text", u"-85"_s}, {"VhfReceivedLevel:dBmText", u"-85"_s}}});
    add("5212", {"leading blank", "5212 -85",
                 {{"VhfReceivedLevel", -85}, {"VhfReceivedLevel:text", u" -85"_s},
                  {"VhfReceivedLevel:dBmText", u" -85"_s}}});
    add("5212", {"blank after the digits: the text alone", "5212-85 ",
                 {{"VhfReceivedLevel:text", u"-85 "_s}, {"conversionFailures", oneFailure}}});
    // An empty level reports the reading with no number and counts one failure.
    add("5212", {"empty level: the text alone", "5212",
                 {{"VhfReceivedLevel", QVariant()}, {"conversionFailures", oneFailure}}});
    add("5213", {"three characters left", "5213-98",
                 {{"AtvReceivedLevel", -98}, {"AtvReceivedLevel:text", u"-98"_s}, {"AtvReceivedLevel:dBmText", u"-98"_s}}});

    add("70111", {"on", "70111", {{"UhfReceiver", on}}});
    add("70110", {"off", "70110", {{"UhfReceiver", off}}, {"70111"}});
    add("70121", {"on", "70121", {{"VhfReceiver", on}}});
    add("70120", {"off", "70120", {{"VhfReceiver", off}}, {"70121"}});
    add("70131", {"active", "70131", {{"AtvReceiver", on}}});
    add("70130", {"idle", "70130", {{"AtvReceiver", off}}, {"70131"}});
    add("70211", {"on", "70211", {{"UhfTransmitter", on}}});
    add("70210", {"off", "70210", {{"UhfTransmitter", off}}, {"70211"}});
    add("70221", {"on", "70221", {{"VhfTransmitter", on}}});
    add("70220", {"off", "70220", {{"VhfTransmitter", off}}, {"70221"}});
    add("70241", {"on", "70241", {{"AtvTransmitterPower", on}}});
    add("70240", {"off", "70240", {{"AtvTransmitterPower", off}}, {"70241"}});

    add("601", {"input 7 after input 1", "6017", {{"MatrixInput", 7}}, {"6011"}});
    add("601", {"input 5 has no lamp, still a route", "6015", {{"MatrixInput", 5}}, {"6012"}});
    // Input 9 and a bare code change nothing and report nothing; "6011" is given first so that a
    // wrongly cleared route would show.
    add("601", {"input 9 is no route", "6019", {}, {"6011"}});
    add("601", {"code alone is no route", "601", {}, {"6011"}});
    add("6021", {"camera 1", "6021", {{"LocalCamera", 1}}});
    add("6022", {"camera 2", "6022", {{"LocalCamera", 2}}, {"6021"}});
    // Camera 4 is given first so that camera 3 is a change.
    add("6023", {"camera 3", "6023", {{"LocalCamera", 3}}, {"6024"}});
    add("6024", {"camera 4", "6024", {{"LocalCamera", 4}}});
    return cases;
}

// The text before the first colon; a key without a colon is returned whole.
QString readingOfKey(const QString &key)
{
    return key.section(u':', 0, 0);
}

} // namespace

// Needed so that QTest can carry Changes in a data column.
Q_DECLARE_METATYPE(Changes)

class InterpreterTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCodeHasCases();
    void everyCodeReportsItsReadingsAndNothingElse_data();
    void everyCodeReportsItsReadingsAndNothingElse();
};

// Checks both directions: every table code has cases, and since table codes are distinct, equal
// sizes rule out cases for codes missing from the table.
void InterpreterTest::everyCodeHasCases()
{
    const auto cases = casesByCode();
    for (const MessageEntry &entry : incomingMessages())
        QVERIFY2(cases.contains(entry.code), entry.code);
    QCOMPARE(cases.size(), qsizetype(incomingMessages().size()));
}

// Rows follow table order and are named by code and case. The unknown payloads include codes cut
// short, such as "7011" and "402". They run after "6011" and "40211", so that any change a payload
// wrongly makes would show.
void InterpreterTest::everyCodeReportsItsReadingsAndNothingElse_data()
{
    QTest::addColumn<QByteArrayList>("given");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<Changes>("changes");
    const auto cases = casesByCode();
    for (const MessageEntry &entry : incomingMessages()) {
        for (const Case &c : cases.value(entry.code))
            QTest::addRow("%s %s", entry.code, c.name) << c.given << c.payload << c.changes;
    }
    for (const char *unknown : {"", "99", "999xyz", "7011", "402", "5", "60"})
        QTest::addRow("no entry \"%s\"", unknown) << QByteArrayList{"6011", "40211"} << QByteArray(unknown) << Changes{};
}

// Each payload changes exactly the values its message carries, and reports
// exactly the readings those values belong to.
void InterpreterTest::everyCodeReportsItsReadingsAndNothingElse()
{
    QFETCH(QByteArrayList, given);
    QFETCH(QByteArray, payload);
    QFETCH(Changes, changes);
    Observed observed;
    for (const QByteArray &earlier : given)
        observed.interpreter.interpret(earlier);
    // Taken after the given payloads, so only the change made by the payload under test is judged.
    const QMap<QString, QVariant> before = observed.snapshot();
    QSet<QString> expectedReadings;
    for (const auto &[key, value] : changes) {
        const QString reading = readingOfKey(key);
        // Keys whose prefix is not a reading name, such as "notices", add no expected report.
        if (std::find(std::begin(readingNames), std::end(readingNames), reading) != std::end(readingNames))
            expectedReadings << reading;
        // Each key must exist in the snapshot or be a bare reading name; otherwise a misspelt key
        // would never be compared and the row would pass unchecked.
        QVERIFY2(before.contains(key) || reading == key, qPrintable(key));
    }
    QSet<QString> reported;
    // Connected only now, so reports caused by the given payloads are not counted.
    QObject::connect(&observed.state, &SiteState::readingReported,
                     [&reported](Reading reading) { reported << nameOf(reading); });

    observed.interpreter.interpret(payload);

    // Sets are compared, so a reading reported twice still matches a single expected report.
    QCOMPARE(reported, expectedReadings);
    const QMap<QString, QVariant> after = observed.snapshot();
    // Every snapshot key is checked: listed keys against their expected value, and all others
    // against their value before, which catches stray changes.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const auto expected = std::find_if(changes.cbegin(), changes.cend(),
                                           [&](const auto &change) { return change.first == it.key(); });
        const QVariant wanted = expected != changes.cend() ? expected->second : before.value(it.key());
        QVERIFY2(it.value() == wanted,
                 qPrintable(u"%1 is %2, expected %3"_s.arg(it.key(), it.value().toString(), wanted.toString())));
    }
}

QTEST_GUILESS_MAIN(InterpreterTest)
#include "tst_interpreter.moc"
