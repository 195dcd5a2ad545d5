// The message interpreter writing into a whole panel: every incoming code, the
// failures it survives, and a flood of random and damaged input.
#include "audio/beeper.h"
#include "link/frame_codec.h"
#include "link/frame_reader.h"
#include "link/site_link.h"
#include "site/site_state.h"
#include "telemetry/message_interpreter.h"
#include "telemetry/message_table.h"
#include "tests/support/site_payloads.h"
#include "tests/support/test_panel.h"
#include "views/secondary_window.h"
#include "views/vhf_tab.h"
#include "widgets/analog_instrument.h"
#include "widgets/arc_meter.h"
#include "widgets/blink_clock.h"
#include "widgets/lamp.h"
#include "widgets/panel_colours.h"
#include "widgets/shape_block.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest>

#include <random>

using namespace Qt::StringLiterals;

namespace {

using SitePayloads::fullStationList;
using SitePayloads::stationRecord;

// Stands in for the panel's beeper so a test can read how often the interpreter asked for a beep,
// as the "beeps" entry of a snapshot.
struct CountingBeeper final : Beeper
{
    // Starts at zero for each new panel; one increment per beep() call.
    int beeps = 0;
    void beep() override { ++beeps; }
};

// What a test expects to read after a payload: "AbLED1" a lamp's Checked,
// "Ab120Meter1" and "Ab120Meter1:caption" an instrument's value and caption,
// "Edit2" and "Edit2:colour" an edit's text and background, "Label2" a text,
// "Shape67" a brush colour, "TForm3:title" a window title; widgets of a
// secondary window are named "TForm9/Ab120Meter2". Plus "beeps",
// "latestClientFile" and "conversionFailures".
using Changes = QList<QPair<QString, QVariant>>;
using Snapshot = QMap<QString, QVariant>;

// Wraps a QColor in a QVariant so colours can sit in Changes and Snapshot and be compared with
// QVariant equality like every other value.
QVariant colour(const QColor &c)
{
    return QVariant::fromValue(c);
}

// A panel with a beeper that counts.
struct CountingPanel
{
    CountingPanel()
    {
        // The raw pointer is taken before the move: once std::move hands the beeper to the panel,
        // counting is empty, and the panel owns the object that beeper points to.
        auto counting = std::make_unique<CountingBeeper>();
        beeper = counting.get();
        panel->setBeeper(std::move(counting));
    }
    MainWindow &window() { return panel.window(); }
    // Feeds one payload straight to the interpreter, without framing, so cases test interpretation
    // alone.
    void interpret(const QByteArray &payload) { panel->interpreter().interpret(payload); }

    TestPanel panel;
    // Non-owning; valid while the panel keeps the beeper it was given in the constructor.
    CountingBeeper *beeper = nullptr;
};

// Everything the site could have changed, read back from the panel by name.
Snapshot snapshotOf(CountingPanel &panel, QStringList *duplicates = nullptr)
{
    // Reads one entry per named widget, keyed by name, by name prefixed with its window, or by
    // name with a ":title", ":caption" or ":colour" suffix, and then appends the beep count, the
    // latest client file and the conversion failures.
    Snapshot shot;
    // A key seen twice is recorded when a list is given; the later value overwrites the earlier,
    // so a duplicate would hide one widget from the comparison.
    auto put = [&](const QString &key, const QVariant &value) {
        if (shot.contains(key) && duplicates)
            duplicates->append(key);
        shot.insert(key, value);
    };
    for (QWidget *widget : panel.window().findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        // Widgets without an object name cannot be addressed by a key, so they are left out.
        if (name.isEmpty())
            continue;
        // A secondary window contributes its title only; the continue keeps it from being read as
        // any other type as well.
        if (auto *window = qobject_cast<SecondaryWindow *>(widget)) {
            put(name + ":title"_L1, window->windowTitle());
            continue;
        }
        // Widgets in another top-level window get that window's name in front, e.g.
        // "TForm9/Ab120Meter2", so the same object name in two windows gives two keys.
        const QString key = widget->window() == &panel.window() ? name : widget->window()->objectName() + u'/' + name;
        // The first matching type wins, so each widget gives at most one value, plus a caption or
        // colour for instruments and edits.
        if (auto *lamp = qobject_cast<Lamp *>(widget)) {
            put(key, lamp->isChecked());
        } else if (auto *instrument = qobject_cast<AnalogInstrument *>(widget)) {
            put(key, instrument->value());
            put(key + ":caption"_L1, instrument->caption());
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            put(key, label->text());
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            put(key, edit->text());
            // An edit's background is read from the Base role of its palette.
            put(key + ":colour"_L1, colour(edit->palette().color(QPalette::Base)));
        } else if (auto *shape = qobject_cast<ShapeBlock *>(widget)) {
            put(key, colour(shape->brushColor()));
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
            put(key, memo->toPlainText());
        }
    }
    // State that no widget shows is added under fixed keys after all widgets.
    put(u"beeps"_s, panel.beeper->beeps);
    put(u"latestClientFile"_s, panel.panel->siteState().latestClientFile());
    put(u"conversionFailures"_s, panel.panel->interpreter().conversionFailures());
    return shot;
}

// Station row k, from 0 to 21, has its call sign in Edit31 to Edit52: k = 0 gives "Edit31", k = 21
// gives "Edit52".
QString rowCallSign(int k)
{
    return u"Edit%1"_s.arg(31 + k);
}

// Row k's lamp: k = 0 gives "AbLED31", k = 21 gives "AbLED52".
QString rowLamp(int k)
{
    return u"AbLED%1"_s.arg(31 + k);
}

// Row k's locator: k = 0 gives "StaticText1", k = 21 gives "StaticText22".
QString rowLocator(int k)
{
    return u"StaticText%1"_s.arg(1 + k);
}

// Every row as the list shows an empty station: what the test expects after "182" reaches no record.
Changes emptiedRows(int fromRow, const QString &callSign, const QString &locator)
{
    // Four changes for each row from fromRow to 21: the given call sign and locator, an aqua
    // background and the lamp off; fromRow 2 covers 20 rows, so 80 changes.
    Changes changes;
    for (int k = fromRow; k < 22; ++k) {
        changes << qMakePair(rowCallSign(k), QVariant(callSign))
                << qMakePair(rowCallSign(k) + ":colour", colour(PanelColours::aqua))
                << qMakePair(rowLamp(k), QVariant(false)) << qMakePair(rowLocator(k), QVariant(locator));
    }
    return changes;
}

struct Case
{
    // Test-row suffix after the code.
    const char *name;
    // Interpreted after the state has been read.
    QByteArray payload;
    // Key and expected value after the payload; every key left out must keep its earlier value.
    Changes changes;
    QByteArrayList given = {};   // interpreted first, before the state is read
    // Copied into settings().beepOnMessage before the given payloads run.
    bool beepSetting = true;
};

// Expected text prefixes; each case appends the rest of its payload.
const QString notice = u"Une version plus récente de client est disponible : "_s;
const QString emission = u"Passage en Emission 1255 Mhz. Action "_s;
const QString reception = u"Passage en Réception 1255 Mhz. Action "_s;

// The cases of each code of the table; the data function walks the table itself.
QMap<QByteArray, QList<Case>> casesByCode()
{
    QMap<QByteArray, QList<Case>> cases;
    // Cases are grouped by code; every key must match a code of incomingMessages(), or
    // everyCodeHasCases fails.
    auto add = [&cases](const char *code, Case c) { cases[code].append(std::move(c)); };
    // The failure count is built as a quint64, the type conversionFailures() is compared with
    // further down.
    const QVariant one(1), noBeep(0), oneFailure(quint64(1));

    add("101", {"own version", "101Z080201-1",
                {{"Label16", u"Z080201-1.zip"_s}, {"latestClientFile", u"Z080201-1.zip"_s}}});
    add("101", {"older version", "101Z070101-1",
                {{"Label16", u"Z070101-1.zip"_s}, {"latestClientFile", u"Z070101-1.zip"_s},
                 {"Edit2", notice + "Z070101-1.zip"}, {"Edit2:colour", colour(PanelColours::yellow)}, {"beeps", one}}});
    // Unlike 301 at its "beep off" case, an announcement beeps with the beep setting off.
    add("101", {"beeps with the beep setting off", "101Z090101-1",
                {{"Label16", u"Z090101-1.zip"_s}, {"latestClientFile", u"Z090101-1.zip"_s},
                 {"Edit2", notice + "Z090101-1.zip"}, {"Edit2:colour", colour(PanelColours::yellow)}, {"beeps", one}},
                {}, false});
    // The same announcement given first leaves the labels and edit as they are, so the only
    // expected change is the second beep.
    add("101", {"every announcement beeps again", "101Z090101-1", {{"beeps", 2}}, {"101Z090101-1"}});
    // With nothing after the code, the file name is just ".zip" and the notice still shows and
    // beeps.
    add("101", {"code alone", "101",
                {{"Label16", u".zip"_s}, {"latestClientFile", u".zip"_s}, {"Edit2", notice + ".zip"},
                 {"Edit2:colour", colour(PanelColours::yellow)}, {"beeps", one}}});

    add("102", {"server version", "102S-2.4 b", {{"Label15", u"S-2.4 b"_s}}});
    add("102", {"code alone", "102", {{"Label15", QString()}}});

    const QByteArray list = fullStationList();
    Changes listed;
    // Expected list rows: call signs padded to ten characters, e.g. k = 0 gives "F1ABC     ";
    // locators JN10AB to JN31AB; rows 0 and 1 lime, the rest aqua; lamps on in rows 1 and 2 only.
    for (int k = 0; k < 22; ++k) {
        const QString callSign = u"F%1ABC"_s.arg(k + 1).leftJustified(10);
        listed << qMakePair(rowCallSign(k), QVariant(callSign))
               << qMakePair(rowLocator(k), QVariant(u"JN%1AB"_s.arg(10 + k)))
               << qMakePair(rowCallSign(k) + ":colour", colour(k < 2 ? PanelColours::lime : PanelColours::aqua))
               << qMakePair(rowLamp(k), QVariant(k == 1 || k == 2));
    }
    add("182", {"flags 10, 11 and 01, row 22 from positions 384 to 399", list, listed});
    // Bytes after the last of the 22 records change nothing.
    add("182", {"extra characters ignored", list + "1199XX99F0ZZZ", listed});
    // The full list is given first, so the bare code has to clear rows that were filled.
    add("182", {"code alone empties every row", "182", emptiedRows(0, QString(), QString()), {list}});
    // 22 records of 18 blanks each: every call sign becomes ten blanks and every locator six.
    add("182", {"blank records", "182" + QByteArray(22 * 18, ' '), emptiedRows(0, u"          "_s, u"      "_s), {list}});
    // Rows 2 to 21 are expected empty, with row 1 listed explicitly.
    Changes partial = emptiedRows(2, QString(), QString());
    partial << qMakePair(rowCallSign(1), QVariant(QString())) << qMakePair(rowLocator(1), QVariant(u"JN1"_s))
            << qMakePair(rowLamp(1), QVariant(true)) << qMakePair(rowCallSign(1) + ":colour", colour(PanelColours::lime));
    // The payload stops after 3 + 18 + 5 = 26 bytes, five bytes into row 1: row 0 keeps its listed
    // values, row 1 keeps its lime background and lit lamp, shows locator "JN1" and an empty call
    // sign, and every row after it is emptied.
    add("182", {"payload ending inside row 2", list.first(3 + 18 + 5), partial, {list}});

    add("201", {"public address", "20182.64.120.7 ", {{"Label7", u"82.64.120.7 "_s}}});
    add("202", {"panel version", "202Z080201-1", {{"TForm3/StaticText1", u"Z080201-1"_s}}});
    // The title is expected to change although the window stays closed.
    add("203", {"title while the window is closed", "203F1ABC ", {{"TForm3:title", u"Informations F1ABC "_s}}});
    add("204", {"e-mail", "204f1abc@example.org", {{"TForm3/StaticText2", u"f1abc@example.org"_s}}});
    add("205", {"address", "20590.1.2.3", {{"TForm3/StaticText3", u"90.1.2.3"_s}}});
    add("206", {"locator", "206JN23AB", {{"TForm3/StaticText4", u"JN23AB"_s}}});
    // The expected text shows the bytes after the code read as Windows-1252.
    add("207", {"Windows-1252 text", "207Saint-\xC9tienne \x80", {{"TForm3/StaticText5", u"Saint-Étienne €"_s}}});
    add("208", {"first name", "208Jos\xE9  ", {{"TForm3/StaticText6", u"José  "_s}}});

    // The first six characters, blanks included, name the sender and a "-" joins the rest: "ABC
    // Bonjour" gives "ABC   -Bonjour".
    add("301", {"sender keeps its blanks, beep on", "301ABC   Bonjour", {{"Memo6", u"ABC   -Bonjour"_s}, {"beeps", one}}});
    add("301", {"beep off", "301ABC   Bonjour", {{"Memo6", u"ABC   -Bonjour"_s}, {"beeps", noBeep}}, {}, false});
    // Each message is a new line under the earlier ones.
    add("301", {"appended under the last line", "301F5XYZ Salut", {{"Memo6", u"F1ABC -Bonjour\nF5XYZ -Salut"_s}, {"beeps", 2}},
                {"301F1ABC Bonjour"}});
    add("301", {"code alone", "301", {{"Memo6", u"-"_s}, {"beeps", one}}});

    // The digit after the code chooses the text: 1 transmission, 0 reception, 2 none; the notice
    // given first turns the edit yellow, so these cases also expect the silver background back.
    add("401", {"4011 and six characters", "4011ABCDEF", {{"Edit2", emission + "ABCDEF"}}});
    add("401", {"reception after a notice", "4010ABCDEF",
                {{"Edit2", reception + "ABCDEF"}, {"Edit2:colour", colour(PanelColours::silver)}}, {"101Z0"}});
    add("401", {"selector 2 after a notice keeps the text", "4012ABCDEF",
                {{"Edit2:colour", colour(PanelColours::silver)}}, {"101Z0"}});
    add("401", {"short identity", "4011AB", {{"Edit2", emission + "AB"}}});
    add("401", {"code alone after a notice", "401", {{"Edit2:colour", colour(PanelColours::silver)}}, {"101Z0"}});

    add("40211", {"on", "40211", {{"AbLED1", true}}});
    // Bytes after a lamp code are ignored.
    add("40211", {"on, followed by more", "40211xyz", {{"AbLED1", true}}});
    add("40210", {"off", "40210", {{"AbLED1", false}}, {"40211"}});
    add("40221", {"on", "40221", {{"AbLED3", true}}});
    add("40220", {"off", "40220", {{"AbLED3", false}}, {"40221"}});
    add("8011", {"on", "8011", {{"AbLED4", true}}});
    add("8011", {"on, followed by more", "80110", {{"AbLED4", true}}});
    add("8010", {"off, followed by more", "8010abc", {{"AbLED4", false}}, {"8011"}});

    // Only the first 17 characters after the code are shown.
    add("4031", {"20 characters show the first 17", "403112/03/2024 18:05:37ab",
                 {{"Label2", u"12/03/2024 18:05:"_s}}});
    add("4031", {"code alone", "4031", {{"Label2", QString()}}});
    add("4032", {"17 characters", "403212/03/2024 18:05:", {{"Label10", u"12/03/2024 18:05:"_s}}});

    // "N/A" sets the bar to 0; the earlier "5011.35" makes that a change.
    add("501", {"N/A", "501N/A", {{"AbVBar5", 0.0}}, {"5011.35"}});
    add("501", {"point", "5011.35", {{"AbVBar5", 1.35}}});
    // A comma works as the decimal separator.
    add("501", {"comma", "5011,35", {{"AbVBar5", 1.35}}});
    // Only four characters are read: "12.345" gives "12.3", i.e. 12.3.
    add("501", {"only four characters", "50112.345", {{"AbVBar5", 12.3}}});
    // With a trailing blank nothing converts: one failure is counted and the bar keeps its value.
    add("501", {"N/A followed by a blank does not convert", "501N/A ", {{"conversionFailures", oneFailure}}});
    add("501", {"code alone does not convert", "501", {{"conversionFailures", oneFailure}}});
    add("502", {"N/A", "502N/A", {{"AbThermometer1", 0.0}}});
    add("502", {"point", "50245.5", {{"AbThermometer1", 45.5}}});
    add("502", {"comma", "50245,5", {{"AbThermometer1", 45.5}}});

    add("5211", {"level", "5211-105", {{"Ab120Meter1", -105.0}, {"Ab120Meter1:caption", u"-105"_s}}});
    // The caption shows the raw text; the value changes only when the text converts, otherwise the
    // failure count rises by one.
    add("5211", {"letter: caption only", "5211-9x5", {{"Ab120Meter1:caption", u"-9x5"_s}, {"conversionFailures", oneFailure}}});
    add("5212", {"four characters", "5212-105", {{"Ab120Meter2", -105.0}, {"Ab120Meter2:caption", u"-105"_s}}});
    add("5212", {"three characters left", "5212-85", {{"Ab120Meter2", -85.0}, {"Ab120Meter2:caption", u"-85"_s}}});
    // A leading blank still converts; a trailing blank does not.
    add("5212", {"leading blank", "5212 -85", {{"Ab120Meter2", -85.0}, {"Ab120Meter2:caption", u" -85"_s}}});
    add("5212", {"leading zero", "5212-085", {{"Ab120Meter2", -85.0}, {"Ab120Meter2:caption", u"-085"_s}}});
    add("5212", {"blank after the digits: caption only", "5212-85 ",
                 {{"Ab120Meter2:caption", u"-85 "_s}, {"conversionFailures", oneFailure}}});
    add("5212", {"empty level: caption only", "5212",
                 {{"Ab120Meter2:caption", QString()}, {"conversionFailures", oneFailure}}});
    // 5213 writes the large meter of TForm9 and also Label1 with " dBm" appended.
    add("5213", {"three characters left", "5213-98",
                 {{"TForm9/Ab120Meter2", -98.0}, {"TForm9/Ab120Meter2:caption", u"-98"_s}, {"Label1", u"-98 dBm"_s}}});
    add("5213", {"letter: large meter caption only", "5213-1O5",
                 {{"TForm9/Ab120Meter2:caption", u"-1O5"_s}, {"conversionFailures", oneFailure}}});

    add("70111", {"on", "70111", {{"AbLED7", true}}});
    add("70110", {"off", "70110", {{"AbLED7", false}}, {"70111"}});
    add("70121", {"on", "70121", {{"AbLED9", true}}});
    add("70120", {"off", "70120", {{"AbLED9", false}}, {"70121"}});
    add("70131", {"red", "70131", {{"Shape67", colour(PanelColours::red)}}});
    add("70130", {"white", "70130", {{"Shape67", colour(PanelColours::white)}}, {"70131"}});
    // Switching on also sets the bar: 20 W here, 85 W for 70221; switching off sets 0.
    add("70211", {"on at 20 W", "70211", {{"AbLED8", true}, {"AbVBar3", 20.0}}});
    add("70210", {"off at 0 W", "70210", {{"AbLED8", false}, {"AbVBar3", 0.0}}, {"70211"}});
    add("70221", {"on at 85 W", "70221", {{"AbLED10", true}, {"AbVBar4", 85.0}}});
    add("70220", {"off at 0 W", "70220", {{"AbLED10", false}, {"AbVBar4", 0.0}}, {"70221"}});
    add("70241", {"12 W", "70241", {{"AbVBar1", 12.0}}});
    add("70240", {"0 W", "70240", {{"AbVBar1", 0.0}}, {"70241"}});

    add("601", {"input 1", "6011", {{"AbLED11", true}}});
    // The digit picks input lamp AbLED1n; a new input puts the previous lamp out.
    add("601", {"input 7 puts input 1 out", "6017", {{"AbLED11", false}, {"AbLED17", true}}, {"6011"}});
    add("601", {"input 8", "6018", {{"AbLED14", false}, {"AbLED18", true}}, {"6014"}});
    // Inputs 5 and 6 light no lamp and put the lit one out.
    add("601", {"input 5 puts every lamp out", "6015", {{"AbLED12", false}}, {"6012"}});
    add("601", {"input 6 puts every lamp out", "6016", {{"AbLED13", false}}, {"6013"}});
    // Input 9 and the bare code leave the lit lamp as it is.
    add("601", {"input 9 changes nothing", "6019", {}, {"6011"}});
    add("601", {"code alone changes nothing", "601", {}, {"6011"}});
    add("6021", {"camera 1", "6021", {{"TForm17/AbDBLED1", true}}});
    // Camera lamps sit in TForm17; lighting one puts the previous one out, even while the window
    // is closed.
    add("6022", {"camera 2", "6022", {{"TForm17/AbDBLED2", true}, {"TForm17/AbDBLED1", false}}, {"6021"}});
    add("6023", {"camera 3 while the window is closed", "6023", {{"TForm17/AbDBLED3", true}, {"TForm17/AbDBLED4", false}},
                 {"6024"}});
    add("6024", {"camera 4", "6024", {{"TForm17/AbDBLED4", true}}});
    return cases;
}

} // namespace

// Lets QTest store Changes in a data column.
Q_DECLARE_METATYPE(Changes)

class TelemetryTest : public QObject
{
    Q_OBJECT

private slots:
    void everyCodeHasCases();
    void everyCodeWritesItsWidgetsAndNothingElse_data();
    void everyCodeWritesItsWidgetsAndNothingElse();
    void siteLinkPayloadsReachTheInterpreter();
    void failedConversionThenGoodFrameInOnePiece();
    void connectedStationsShareOneBlinkClock();
    void receivedMessagesKeepTheLatestLines();
    void randomAndDamagedInputIsSurvived();
};

void TelemetryTest::everyCodeHasCases()
{
    // Each code of the table must have cases; with the equal sizes this also means no case code is
    // absent from the table, as long as the table repeats no code.
    const auto cases = casesByCode();
    for (const MessageEntry &entry : incomingMessages())
        QVERIFY2(cases.contains(entry.code), entry.code);
    QCOMPARE(cases.size(), qsizetype(incomingMessages().size()));
}

void TelemetryTest::everyCodeWritesItsWidgetsAndNothingElse_data()
{
    // Column order matches the QFETCH calls of the test.
    QTest::addColumn<QByteArrayList>("given");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<bool>("beepSetting");

    // Rows follow the table's order; a case under a code missing from the table never becomes a
    // row, which the test above catches.
    const auto cases = casesByCode();
    for (const MessageEntry &entry : incomingMessages()) {
        for (const Case &c : cases.value(entry.code))
            QTest::addRow("%s %s", entry.code, c.name) << c.given << c.payload << c.changes << c.beepSetting;
    }
    // Payloads with no table entry, including the empty one and prefixes of real codes such as
    // "402" and "60", must change nothing, with two lamps already lit so a stray change would
    // show.
    for (const char *unknown : {"", "99", "999xyz", "7011", "402", "5", "60"})
        QTest::addRow("no entry \"%s\"", unknown) << QByteArrayList{"6011", "40211"} << QByteArray(unknown) << Changes{}
                                                  << true;
}

// Each payload changes exactly the widgets its message names, in whichever window
// they are and whether or not that window is open; every other widget stays as it was.
void TelemetryTest::everyCodeWritesItsWidgetsAndNothingElse()
{
    QFETCH(QByteArrayList, given);
    QFETCH(QByteArray, payload);
    QFETCH(Changes, changes);
    QFETCH(bool, beepSetting);

    CountingPanel panel;
    // Set before the given payloads so they too follow the setting.
    panel.panel->settings().beepOnMessage = beepSetting;
    for (const QByteArray &earlier : given)
        panel.interpret(earlier);
    QStringList duplicates;
    // A duplicate key would let one widget hide another, so the snapshot must have none.
    const Snapshot before = snapshotOf(panel, &duplicates);
    QVERIFY2(duplicates.isEmpty(), qPrintable(duplicates.join(u", ")));
    // An expected key that no widget gives would never be checked after the payload, so each must
    // exist beforehand.
    for (const auto &[key, value] : changes)
        QVERIFY2(before.contains(key), qPrintable(key));

    panel.interpret(payload);

    const Snapshot after = snapshotOf(panel);
    // Every key after the payload must hold either its expected change or its earlier value.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const auto expected = std::find_if(changes.cbegin(), changes.cend(),
                                           [&](const auto &change) { return change.first == it.key(); });
        const QVariant wanted = expected != changes.cend() ? expected->second : before.value(it.key());
        QVERIFY2(it.value() == wanted,
                 qPrintable(u"%1 is %2, expected %3"_s.arg(it.key(), it.value().toString(), wanted.toString())));
    }
    // Writing into a secondary window must not show it.
    for (const char *window : {"TForm3", "TForm9", "TForm17"})
        QVERIFY(!panel.panel.find<QDialog>(window)->isVisible());
}

void TelemetryTest::siteLinkPayloadsReachTheInterpreter()
{
    CountingPanel panel;
    // Emitting the link's signal directly checks that the panel connects the link to its
    // interpreter.
    emit panel.panel->link().payloadReceived("40211");
    QVERIFY(panel.panel.find<Lamp>("AbLED1")->isChecked());
}

// The frame that fails to convert still counts as read: the frame behind it in
// the same piece is interpreted, in order.
void TelemetryTest::failedConversionThenGoodFrameInOnePiece()
{
    CountingPanel panel;
    FrameReader reader;
    connect(&reader, &FrameReader::payloadReceived, this,
            [&panel](const QByteArray &payload) { panel.interpret(payload); });
    // Three frames with sequence numbers 1, 2 and 3 in one piece: the first carries a level that
    // cannot convert.
    QByteArray piece = *buildFrame(1, "5212-8x") + *buildFrame(2, "40221") + *buildFrame(3, "5212-77");

    reader.feed(piece);

    // Only the first frame failed; the lamp and the meter show the other two were interpreted.
    QCOMPARE(panel.panel->interpreter().conversionFailures(), quint64(1));
    QVERIFY(panel.panel.find<Lamp>("AbLED3")->isChecked());
    // The meter is found inside the VHF tab because TForm9 also has an "Ab120Meter2".
    auto *meter = panel.window().findChild<VhfTab *>()->findChild<ArcMeter *>(u"Ab120Meter2"_s);
    QCOMPARE(meter->caption(), u"-77"_s);
    QCOMPARE(meter->value(), -77.0);
    // Nothing is left waiting once the three frames are read.
    QCOMPARE(reader.bufferedBytes(), 0);
}

void TelemetryTest::connectedStationsShareOneBlinkClock()
{
    CountingPanel panel;
    QByteArray payload("182");
    for (int k = 0; k < 22; ++k)
        payload += stationRecord(k % 3 == 0 ? "01" : "00", "JN23AB", "F1ABC");
    panel.interpret(payload);
    // All eight blinking lamps share the one clock that running() returns.
    QVERIFY(BlinkClock::running());
    QCOMPARE(BlinkClock::running()->lampCount(), 8);
    QVERIFY(panel.panel.find<Lamp>("AbLED52")->isBlinking());

    // Emptying the list leaves no lamp blinking, and running() is then null.
    panel.interpret("182");
    QVERIFY(!BlinkClock::running());
}

void TelemetryTest::receivedMessagesKeepTheLatestLines()
{
    CountingPanel panel;
    QPlainTextEdit *memo = panel.panel.find<QPlainTextEdit>("Memo6");
    // 10 050 messages: the memo keeps 10 000 lines, so the first 50 are dropped and the first line
    // left is message 50.
    for (int i = 0; i < 10'050; ++i)
        panel.interpret("301F1ABC " + QByteArray::number(i));
    QCOMPARE(memo->blockCount(), 10'000);
    QCOMPARE(memo->document()->firstBlock().text(), u"F1ABC -50"_s);
    QCOMPARE(memo->document()->lastBlock().text(), u"F1ABC -10049"_s);
}

namespace {

// A million payloads take some twenty seconds in the sanitized build.
constexpr int floodPayloads = 1'000'000;

// Payloads that look like the site's, then damaged: cut, stretched, bytes changed.
class PayloadFlood
{
public:
    // One payload in four is random bytes, up to 39 of them; the rest look like the site's. Then
    // one in six is cut, one in six gets up to 11 random bytes appended, one in six has one to
    // three bytes overwritten, and the rest stay as they are.
    QByteArray next()
    {
        QByteArray payload = pick(4) == 0 ? randomBytes(pick(40)) : plausible();
        switch (pick(6)) {
        case 0:
            // Cut to anywhere from zero bytes to the whole payload.
            payload.truncate(pick(int(payload.size()) + 1));
            break;
        case 1:
            payload += randomBytes(pick(12));
            break;
        case 2:
            // pick(3) is 0 to 2, so the loop overwrites one to three bytes.
            for (int i = pick(3); i >= 0 && !payload.isEmpty(); --i)
                payload[pick(int(payload.size()))] = interestingByte();
            break;
        default:
            break;
        }
        // Capped so buildFrame always gets a payload of allowed length.
        return payload.left(LinkFrame::MaxPayload);
    }

    // Uniform in 0 to bound − 1; bound 0 or 1 gives 0, so an empty payload is never indexed with a
    // negative range.
    int pick(int bound) { return std::uniform_int_distribution<int>(0, std::max(0, bound - 1))(m_random); }

private:
    QByteArray plausible()
    {
        const auto table = incomingMessages();
        // A real code from the table, followed by "N/A", an integer from −150 to 149, a decimal
        // from 0 to 59.99 with zero to two decimals, 0 to 23 blocks of 18 random bytes as in the
        // station list, or up to 19 random bytes.
        QByteArray payload(table[pick(int(table.size()))].code);
        switch (pick(5)) {
        case 0:
            payload += "N/A";
            break;
        case 1:
            payload += QByteArray::number(pick(300) - 150);
            break;
        case 2:
            payload += QByteArray::number(pick(6000) / 100.0, 'f', pick(3));
            break;
        case 3:
            payload += randomBytes(18 * pick(24));
            break;
        default:
            payload += randomBytes(pick(20));
            break;
        }
        return payload;
    }

    char interestingByte()
    {
        // Not a string literal, so sizeof counts every entry, '\0' included, and each is picked
        // with equal chance.
        static constexpr char interesting[] = {' ', '-', '+', '.', ',', '0', '1', '9', 'N', '/', '\0', '\x02', '\x03',
                                               '\n', '\r', '<', '&', char(0x80), char(0x9D), char(0xE9), char(0xFF)};
        return interesting[pick(int(sizeof interesting))];
    }

    QByteArray randomBytes(int size)
    {
        // Left uninitialised because the loop writes every byte.
        QByteArray bytes(size, Qt::Uninitialized);
        for (char &b : bytes)
            b = char(pick(256));
        return bytes;
    }

    // A fixed seed makes every run produce the same flood.
    std::mt19937 m_random{20240312};
};

} // namespace

// A flood of random and damaged payloads, framed, some frames spoiled, cut into
// pieces of any size: nothing crashes, every intact frame is interpreted, and
// what the panel keeps stays bounded.
void TelemetryTest::randomAndDamagedInputIsSurvived()
{
    CountingPanel panel;
    FrameReader reader;
    qint64 interpreted = 0;
    connect(&reader, &FrameReader::payloadReceived, this, [&](const QByteArray &payload) {
        panel.interpret(payload);
        ++interpreted;
    });

    PayloadFlood flood;
    const int payloads = floodPayloads;
    qint64 intactFrames = 0;
    QByteArray stream;
    for (int i = 0; i < payloads; ++i) {
        // Sequence numbers wrap at MaxSequence + 1.
        QByteArray frame = *buildFrame(i % (LinkFrame::MaxSequence + 1), flood.next());
        // One frame in fifty has one bit flipped, anywhere from the byte before the payload to the
        // second-to-last byte; it is not counted as intact.
        if (flood.pick(50) == 0)
            frame[LinkFrame::PayloadOffset - 1 + flood.pick(int(frame.size()) - LinkFrame::PayloadOffset)] ^= 0x20;
        else
            ++intactFrames;
        stream += frame;
        // Frames gather until the stream passes 4096 bytes or the flood ends, and are then fed in
        // pieces of 1 to 700 bytes, so frames are split across feed calls.
        if (stream.size() > 4096 || i == payloads - 1) {
            for (qsizetype at = 0; at < stream.size();) {
                const qsizetype piece = std::min<qsizetype>(stream.size() - at, 1 + flood.pick(700));
                reader.feed(QByteArrayView(stream).sliced(at, piece));
                at += piece;
            }
            stream.clear();
            // After each batch the reader holds at most one frame of the largest size.
            QVERIFY(reader.bufferedBytes() <= LinkFrame::Overhead + LinkFrame::MaxPayload);
        }
    }
    // A false start marker waits for as many bytes as its length says; filler lets it go.
    reader.feed(QByteArray(LinkFrame::Overhead + LinkFrame::MaxPayload, 'z'));

    // Each intact frame must be interpreted, and no spoiled one may be.
    QCOMPARE(interpreted, intactFrames);
    QPlainTextEdit *memo = panel.panel.find<QPlainTextEdit>("Memo6");
    // The memo keeps at most 10 000 lines, each at most one payload long plus its line break.
    QVERIFY(memo->blockCount() <= 10'000);
    QVERIFY(memo->document()->characterCount() <= 10'000 * (LinkFrame::MaxPayload + 1));
    // The file name is at most a payload plus the ".zip" suffix.
    QVERIFY(panel.panel->siteState().latestClientFile().size() <= LinkFrame::MaxPayload + 4);
    // Damaged numbers must have reached the conversion at least once.
    QVERIFY(panel.panel->interpreter().conversionFailures() > 0);
    qInfo("%d payloads, %lld interpreted, %llu conversion failures, %d beeps", payloads, interpreted,
          panel.panel->interpreter().conversionFailures(), panel.beeper->beeps);
}

// The moc include is needed because TelemetryTest declares Q_OBJECT in this .cpp file.
QTEST_MAIN(TelemetryTest)
#include "tst_telemetry.moc"
