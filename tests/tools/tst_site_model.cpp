/*
 * Tests the simulated site. SiteModel turns panel commands into reports and keeps the state that a
 * newly connected panel receives. The SiteReports helpers format levels and times at fixed widths.
 * SiteActivity produces spontaneous payloads from a seed while acting on the model it was given.
 * Every model reads a fixed clock, so opening-time reports can be compared byte for byte. The
 * activity tests run thousands of draws and check that output repeats for a seed, always passes
 * isKnownSitePayload, covers every kind of report, and keys a transmitter only while its relay is
 * open.
 */
#include "payload_check.h"
#include "tools/site_simulator/site_activity.h"
#include "tools/site_simulator/site_model.h"

#include <QTest>

#include <algorithm>
#include <set>

using Reports = QList<QByteArray>;

namespace {

// Every model's clock returns this one moment, so each opening report carries the same time text
// that the command table builds as time.
const QDateTime openingTime(QDate(2026, 12, 12), QTime(18, 3, 17));

SiteModel modelAtFixedTime()
{
    // SiteModel takes a clock function, and this lambda gives the fixed moment on every call.
    return SiteModel([] { return openingTime; });
}

} // namespace

class SiteModelTest : public QObject
{
    Q_OBJECT

private slots:
    void commandsCauseTheirReports_data();
    void commandsCauseTheirReports();
    void newPanelsGetTheWholeState();
    void levelsAndTimesKeepTheirWidths_data();
    void levelsAndTimesKeepTheirWidths();
    void activityIsReproducibleFromItsSeed();
    void activitySaysOnlyWhatPanelsRead();
    void firstMinuteShowsEveryKindOfReport_data();
    void firstMinuteShowsEveryKindOfReport();
    void activityKeysTransmittersOnlyWhileRelaying();
};

void SiteModelTest::commandsCauseTheirReports_data()
{
    QTest::addColumn<QByteArray>("command");
    // A VHF or UHF receiver that hears when the command comes: "", "VHF", "UHF".
    QTest::addColumn<QByteArray>("hearing");
    // False means the model refused the command; it must then report nothing and leave its state
    // as it was.
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Reports>("reports");

    const QByteArray time = "12/12/26 18:03:17";
    // Opening a relay reports its state, then its opening time; closing reports only the state.
    QTest::newRow("VHF open") << QByteArray("VHF_OUVRERELAIS") << QByteArray() << true
                              << Reports{"40221", "4032" + time};
    QTest::newRow("VHF close") << QByteArray("VHF_FERMERELAIS") << QByteArray() << true << Reports{"40220"};
    QTest::newRow("UHF open") << QByteArray("UHF_OUVRERELAIS") << QByteArray() << true
                              << Reports{"40211", "4031" + time};
    QTest::newRow("UHF close") << QByteArray("UHF_FERMERELAIS") << QByteArray() << true << Reports{"40210"};
    // A receiver already hearing when its relay opens keys that repeater's transmitter at once,
    // which adds a third report.
    QTest::newRow("VHF open while heard keys Tx") << QByteArray("VHF_OUVRERELAIS") << QByteArray("VHF") << true
                                                  << Reports{"40221", "4032" + time, "70221"};
    QTest::newRow("UHF open while heard keys Tx") << QByteArray("UHF_OUVRERELAIS") << QByteArray("UHF") << true
                                                  << Reports{"40211", "4031" + time, "70211"};
    // Hearing on the other band does not key this repeater.
    QTest::newRow("UHF open with only VHF heard") << QByteArray("UHF_OUVRERELAIS") << QByteArray("VHF") << true
                                                  << Reports{"40211", "4031" + time};
    // A 401 command is echoed back as a report, followed by the 7024 state that matches its last
    // digit.
    QTest::newRow("ATV transmit") << QByteArray("4011F1ABC ") << QByteArray() << true
                                  << Reports{"4011F1ABC ", "70241"};
    QTest::newRow("ATV receive") << QByteArray("4010F4XYZA") << QByteArray() << true
                                 << Reports{"4010F4XYZA", "70240"};
    // The call sign is padded with blanks to six characters in the echo, so "F1" becomes "F1" plus
    // four blanks.
    QTest::newRow("ATV transmit, short call sign") << QByteArray("4011F1") << QByteArray() << true
                                                   << Reports{"4011F1    ", "70241"};
    // Inputs 1 to 8 are accepted, and each reports 601 followed by the same digit.
    for (char input = '1'; input <= '8'; ++input) {
        QTest::addRow("matrix input %c", input) << QByteArray("Matric1") + input << QByteArray() << true
                                                << Reports{QByteArray("601") + input};
    }
    // Choosing a camera with Matric2 also reports input 7 through 6017.
    for (char camera = '1'; camera <= '4'; ++camera) {
        QTest::addRow("camera %c", camera) << QByteArray("Matric2") + camera << QByteArray() << true
                                           << Reports{QByteArray("602") + camera, "6017"};
    }
    // Test cards and the weather card each report input 1 through 6011.
    QTest::newRow("test card 1 puts the PC source on") << QByteArray("MIRE_01") << QByteArray() << true
                                                       << Reports{"6011"};
    QTest::newRow("call-sign card") << QByteArray("MIRE_12") << QByteArray() << true << Reports{"6011"};
    QTest::newRow("weather card") << QByteArray("METEO") << QByteArray() << true << Reports{"6011"};
    // These commands are accepted but change nothing that is reported, so they give no reports.
    QTest::newRow("quad first key") << QByteArray("Quad01") << QByteArray() << true << Reports{};
    QTest::newRow("quad last key") << QByteArray("Quad12") << QByteArray() << true << Reports{};
    QTest::newRow("encoder on") << QByteArray("DVIDE") << QByteArray() << true << Reports{};
    QTest::newRow("encoder off") << QByteArray("FVIDE") << QByteArray() << true << Reports{};
    QTest::newRow("encoder address") << QByteArray("ADRIPmms://10.0.0.5:8080/live") << QByteArray() << true
                                     << Reports{};
    // The encoder address may be empty after its prefix.
    QTest::newRow("empty encoder address") << QByteArray("ADRIPmms://") << QByteArray() << true << Reports{};
    QTest::newRow("version publication") << QByteArray("990Z080201-1") << QByteArray() << true << Reports{};

    // Refused commands include out-of-range or wrong-width digits, the wrong case, a trailing
    // blank, prefixes of valid commands, unrelated codes and the empty command.
    const QByteArrayList refused{"Matric10", "Matric19", "Matric20", "Matric25", "Matric111", "Matric1",
                                 "Quad00",   "Quad13",   "Quad1",    "MIRE_00",  "MIRE_13",   "METEO ",
                                 "vhf_ouvrerelais", "VHF_OUVRERELAIS ", "VHF_OUVRE", "HELLO", "", "99",
                                 "1051", "40", "DVIDEX"};
    for (const QByteArray &command : refused)
        QTest::addRow("refused \"%s\"", command.constData()) << command << QByteArray() << false << Reports{};
}

void SiteModelTest::commandsCauseTheirReports()
{
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, hearing);
    QFETCH(bool, accepted);
    QFETCH(Reports, reports);

    SiteModel model = modelAtFixedTime();
    // Hearing is set before the command, so the rule that keys the transmitter on opening is
    // exercised.
    if (hearing == "VHF")
        model.setReceiverHearing(Repeater::Vhf, true);
    if (hearing == "UHF")
        model.setReceiverHearing(Repeater::Uhf, true);
    // A snapshot taken before the command, to prove that a refused command changes nothing.
    const QList<QByteArray> before = model.stateReports();

    const CommandOutcome outcome = model.apply(command);
    QCOMPARE(outcome.accepted, accepted);
    QCOMPARE(outcome.reports, reports);
    if (!accepted)
        QCOMPARE(model.stateReports(), before);
    // What a command reports, a panel connecting later learns as well.
    for (const QByteArray &report : reports) {
        // 401 echoes are not required to appear among the state reports.
        if (!report.startsWith("401"))
            QVERIFY2(model.stateReports().contains(report), report.constData());
    }
}

void SiteModelTest::newPanelsGetTheWholeState()
{
    SiteModel model = modelAtFixedTime();
    const QList<QByteArray> initial = model.stateReports();
    // Every initial report must be a payload the panel knows.
    for (const QByteArray &report : initial)
        QVERIFY2(isKnownSitePayload(report), report.constData());
    // Before any opening, no time: the panel keeps showing "???".
    QVERIFY(std::none_of(initial.begin(), initial.end(), [](const QByteArray &r) { return r.startsWith("403"); }));
    // Every indicator a newcomer would otherwise show wrongly, once each.
    for (const char *code : {"4022", "4021", "7012", "7011", "7022", "7021", "5212", "5211", "501", "502", "801",
                             "7013", "5213", "7024", "601", "602"}) {
        // Each prefix must match exactly one report, which catches both a missing and a duplicated
        // indicator.
        const auto count = std::count_if(initial.begin(), initial.end(),
                                         [code](const QByteArray &report) { return report.startsWith(code); });
        QVERIFY2(count == 1, code);
    }

    // After these steps, the state must include the reports each step causes, including the keying
    // that comes from hearing after the relay was already open.
    model.apply("VHF_OUVRERELAIS");
    model.apply("Matric23");
    model.apply("4011F1ABC ");
    model.setReceiverHearing(Repeater::Vhf, true);
    const QList<QByteArray> later = model.stateReports();
    for (const char *report : {"40221", "403212/12/26 18:03:17", "70121", "70221", "6023", "6017", "70241"})
        QVERIFY2(later.contains(report), report);
}

void SiteModelTest::levelsAndTimesKeepTheirWidths_data()
{
    QTest::addColumn<int>("dBm");
    QTest::addColumn<bool>("zeroPadded");
    QTest::addColumn<QByteArray>("text");

    // Levels are four characters: three digits fill them, while two digits take a leading blank or
    // zero, so -85 gives " -85" or "-085".
    QTest::newRow("three digits") << -105 << false << QByteArray("-105");
    QTest::newRow("three digits, zeros asked") << -125 << true << QByteArray("-125");
    QTest::newRow("two digits with a blank") << -85 << false << QByteArray(" -85");
    QTest::newRow("two digits with a zero") << -85 << true << QByteArray("-085");
    QTest::newRow("strongest") << -40 << true << QByteArray("-040");
}

void SiteModelTest::levelsAndTimesKeepTheirWidths()
{
    QFETCH(int, dBm);
    QFETCH(bool, zeroPadded);
    QFETCH(QByteArray, text);

    using SiteReports::LevelStyle;
    QCOMPARE(SiteReports::levelText(dBm, zeroPadded ? LevelStyle::ZeroPadded : LevelStyle::BlankPadded), text);
    // Day, month and two-digit year, then the time, each field zero-padded to two digits.
    QCOMPARE(SiteReports::openingTimeText(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
             QByteArray("02/01/26 03:04:05"));
}

void SiteModelTest::activityIsReproducibleFromItsSeed()
{
    // 2000 draws from one seed, with two commands applied midway, so changes to the model feed
    // back into what the activity draws next.
    const auto run = [](quint32 seed) {
        SiteModel model = modelAtFixedTime();
        SiteActivity activity(model, seed);
        QList<QByteArray> payloads;
        for (int i = 0; i < 2000; ++i) {
            payloads << activity.next();
            // Commands in between are part of the story and keep it reproducible.
            if (i == 500)
                model.apply("VHF_OUVRERELAIS");
            if (i == 900)
                model.apply("UHF_OUVRERELAIS");
        }
        return payloads;
    };
    const QList<QByteArray> first = run(42);
    // The same seed gives the same sequence; another seed must give a different one.
    QCOMPARE(run(42), first);
    QVERIFY(run(43) != first);
}

void SiteModelTest::activitySaysOnlyWhatPanelsRead()
{
    SiteModel model = modelAtFixedTime();
    // Both relays are opened, so reports that depend on an open relay can come up.
    model.apply("VHF_OUVRERELAIS");
    model.apply("UHF_OUVRERELAIS");
    SiteActivity activity(model, 7);
    std::set<QByteArray> seen;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray payload = activity.next();
        QVERIFY2(isKnownSitePayload(payload), payload.constData());
        // Each payload is cut down to its kind: four characters for 52 levels, three for 50
        // readings with 501N/A kept whole, five for the rest.
        if (payload.startsWith("52"))
            seen.insert(payload.left(4));
        else if (payload.startsWith("50"))
            seen.insert(payload == "501N/A" ? payload : payload.left(3));
        else
            seen.insert(payload.left(5));
    }
    // Every kind of spontaneous report turns up in a long enough run.
    for (const char *kind : {"70121", "70120", "70111", "70110", "70221", "70220", "70211", "70210", "5212",
                                   "5211", "5213", "70131", "70130", "8011", "8010", "501", "501N/A", "502"})
        QVERIFY2(seen.count(kind) == 1, kind);
    // After 20000 draws, the temperature must still lie within the activity's bounds.
    const auto temperature = model.paTemperature();
    QVERIFY(temperature >= SiteActivity::CoolestPa && temperature <= SiteActivity::HottestPa);
}

void SiteModelTest::firstMinuteShowsEveryKindOfReport_data()
{
    QTest::addColumn<quint32>("seed");
    // Several seeds, so full coverage is not the luck of one sequence.
    for (quint32 seed : {1u, 7u, 42u, 2026u})
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void SiteModelTest::firstMinuteShowsEveryKindOfReport()
{
    QFETCH(quint32, seed);
    SiteModel model = modelAtFixedTime();
    SiteActivity activity(model, seed);
    // A minute at the default pace of ten payloads a second.
    QByteArrayList payloads;
    for (int i = 0; i < 600; ++i)
        payloads << activity.next();
    // True if any payload of the run starts with the given prefix.
    const auto seen = [&payloads](const QByteArray &prefix) {
        return std::any_of(payloads.begin(), payloads.end(),
                           [&prefix](const QByteArray &payload) { return payload.startsWith(prefix); });
    };
    // Both states of each indicator are listed, so each must change at least once within 600
    // draws; ATV echoes, opening times and 301 messages must show up too.
    for (const char *code : {"40211", "40210", "40221", "40220", "8011", "8010", "4031", "4032", "501", "502",
                             "5211", "5212", "5213", "70111", "70110", "70121", "70120", "70131", "70130", "70211",
                             "70210", "70221", "70220", "70241", "70240", "4011", "4010", "601", "602", "301"})
        QVERIFY2(seen(code), code);
}

void SiteModelTest::activityKeysTransmittersOnlyWhileRelaying()
{
    SiteModel model = modelAtFixedTime();
    SiteActivity activity(model, 11);
    // Visitors open the repeaters now and then; a carrier comes up only while its relay is open.
    int keyings = 0;
    for (int i = 0; i < 3000; ++i) {
        const QByteArray payload = activity.next();
        // Checked right after each draw, while the model still reflects that draw.
        if (payload == "70221" || payload == "70211") {
            ++keyings;
            QVERIFY2(model.relayOpen(payload == "70221" ? Repeater::Vhf : Repeater::Uhf), payload.constData());
        }
    }
    QVERIFY(keyings > 0);
    // Makes sure VHF is open, then draws up to 3000 more payloads until a VHF keying report
    // appears.
    if (!model.relayOpen(Repeater::Vhf))
        model.apply("VHF_OUVRERELAIS");
    bool keyed = model.transmitterKeyed(Repeater::Vhf);
    for (int i = 0; i < 3000 && !keyed; ++i)
        keyed = activity.next() == "70221";
    QVERIFY(keyed);
    // The model must agree with the keying report just drawn.
    QVERIFY(model.transmitterKeyed(Repeater::Vhf));
    // Closing the relay drops the carrier at once.
    QCOMPARE(model.apply("VHF_FERMERELAIS").reports, (Reports{"40220", "70220"}));
    QVERIFY(!model.transmitterKeyed(Repeater::Vhf));
}

QTEST_APPLESS_MAIN(SiteModelTest)
#include "tst_site_model.moc"
