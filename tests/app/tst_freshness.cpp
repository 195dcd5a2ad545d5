// How fresh each value looks and says it is: the age texts, the veil while a
// value is not up to date, the one announcement of a lost link, through a
// whole panel talking to a loopback site.
#include "app/freshness_binding.h"
#include "app/link_health_binding.h"
#include "link/frame_codec.h"
#include "link/site_link.h"
#include "site/site_state.h"
#include "tests/support/connected_panel.h"
#include "widgets/stale_veil.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

// Registers LinkHealth::Figures with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(LinkHealth::Figures)

namespace {

// A control by "Name" in the main window or "Window/Name" in a secondary one.
QWidget *control(MainWindow &window, const QString &path)
{
    QObject *root = &window;
    QString name = path;
    if (path.contains(u'/')) {
        root = window.findChild<QDialog *>(path.section(u'/', 0, 0), Qt::FindDirectChildrenOnly);
        name = path.section(u'/', 1);
    }
    // The search runs breadth-first and skips every dialog. A plain "Name" therefore never matches
    // a control inside a secondary window that reuses the name; for example, Ab120Meter2 exists
    // both in the main window and as TForm9/Ab120Meter2.
    QList<QObject *> pending = root->children();
    while (!pending.isEmpty()) {
        QObject *candidate = pending.takeFirst();
        if (qobject_cast<QDialog *>(candidate))
            continue;
        if (candidate->objectName() == name)
            return qobject_cast<QWidget *>(candidate);
        pending += candidate->children();
    }
    // The result is null when nothing matches, and callers check it with QVERIFY2 naming the
    // control.
    return nullptr;
}

// What a control tells of its value's age, by tooltip and to screen readers alike.
QString ageOf(QWidget *widget)
{
    // The tooltip and the accessible description must carry the same text. When they differ, a
    // marker string is returned so the failing comparison shows the mismatch rather than one of
    // the two texts.
    if (widget->toolTip() != QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description))
        return u"<tooltip and description differ>"_s;
    return widget->toolTip();
}

QDateTime local(int day, int hour, int minute, int second)
{
    // Every time used is in December 2026 and in local time; only the day and the time of day
    // change between rows.
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second));
}

} // namespace

class FreshnessTest : public QObject
{
    Q_OBJECT

private slots:
    void ageTexts_data();
    void ageTexts();
    void everyKindOfControlTellsItsAge_data();
    void everyKindOfControlTellsItsAge();
    void aLostLinkVeilsEveryValueUntilReportedAgain();
    void theSettingTakesTheVeilAwayButNotTheAge();
    void linkHealthTexts_data();
    void linkHealthTexts();
};

void FreshnessTest::ageTexts_data()
{
    QTest::addColumn<QDateTime>("reported");
    QTest::addColumn<bool>("current");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("text");
    // A default QDateTime is null, which is the never-received case.
    const QDateTime never;
    QTest::newRow("never") << never << false << local(13, 10, 0, 0) << u"Valeur non actualisée, pas encore reçue"_s;
    QTest::newRow("today") << local(13, 14, 2, 11) << true << local(13, 14, 3, 0) << u"Reçue à 14:02:11"_s;
    // A value that is not current gets the "Valeur non actualisée, " prefix, and the rest of the
    // sentence continues in lower case.
    QTest::newRow("today, not up to date") << local(13, 14, 2, 11) << false << local(13, 14, 3, 0)
                                           << u"Valeur non actualisée, reçue à 14:02:11"_s;
    // The value was reported on an earlier day than now, so the date is added: 23:59:50 on the
    // 12th, seen at 00:00:05 on the 13th.
    QTest::newRow("yesterday") << local(12, 23, 59, 50) << true << local(13, 0, 0, 5)
                               << u"Reçue le 12/12/2026 à 23:59:50"_s;
    QTest::newRow("yesterday, not up to date") << local(12, 23, 59, 50) << false << local(13, 0, 0, 5)
                                               << u"Valeur non actualisée, reçue le 12/12/2026 à 23:59:50"_s;
    // The same moment given as UTC still reads 08:30:00, so ageText shows local time whatever time
    // spec it receives.
    QTest::newRow("given in UTC, shown in local time")
        << local(13, 8, 30, 0).toUTC() << true << local(13, 9, 0, 0) << u"Reçue à 08:30:00"_s;
}

void FreshnessTest::ageTexts()
{
    QFETCH(QDateTime, reported);
    QFETCH(bool, current);
    QFETCH(QDateTime, now);
    QFETCH(QString, text);
    QCOMPARE(FreshnessBinding::ageText(reported, current, now), text);
}

void FreshnessTest::everyKindOfControlTellsItsAge_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("reading");
    QTest::addColumn<QStringList>("controls");
    // Each row pairs a payload with the Reading it fills and every control that shows that
    // reading. The reading travels as an int and is cast back in the test.
    const auto row = [](const char *name, const char *payload, Reading reading, const QStringList &controls) {
        QTest::newRow(name) << QByteArray(payload) << int(reading) << controls;
    };
    row("lamp", "40221", Reading::VhfRelaying, {u"AbLED3"_s});
    row("meter", "5212-85", Reading::VhfReceivedLevel, {u"Ab120Meter2"_s});
    row("bar and lamp", "70211", Reading::UhfTransmitter, {u"AbLED8"_s, u"AbVBar3"_s});
    row("thermometer", "50245.5", Reading::UhfAmplifierTemperature, {u"AbThermometer1"_s});
    row("block", "70131", Reading::AtvReceiver, {u"Shape67"_s});
    row("label and a secondary window's meter", "5213-98", Reading::AtvReceivedLevel,
        {u"Label1"_s, u"TForm9/Ab120Meter2"_s});
    row("value label", "102S-2.4", Reading::ServerVersion, {u"Label15"_s});
    row("edit", "4011F1ABC ", Reading::EventLine, {u"Edit2"_s});
    row("station rows", "182", Reading::ConnectedStations, {u"Edit31"_s, u"AbLED52"_s, u"StaticText22"_s});
    row("secondary window's lamps", "6023", Reading::LocalCamera, {u"TForm17/AbDBLED1"_s, u"TForm17/AbDBLED3"_s});
    row("details", "204a@b.c", Reading::StationDetails, {u"TForm3/StaticText2"_s});
}

// Before the report a control is veiled and says it has heard nothing yet;
// the report makes it current at once and it says when it came.
void FreshnessTest::everyKindOfControlTellsItsAge()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, reading);
    QFETCH(QStringList, controls);
    ConnectedPanel connected;
    QVERIFY(connected.connect());
    Panel &panel = *connected;
    for (const QString &name : controls) {
        QWidget *widget = control(panel.window(), name);
        QVERIFY2(widget, qPrintable(name));
        QVERIFY2(StaleVeil::isSet(widget), qPrintable(name));
        QCOMPARE(ageOf(widget), u"Valeur non actualisée, pas encore reçue"_s);
    }
    // One frame with sequence 0 carries the row's payload from the site end to the panel.
    connected.end->socket->write(*buildFrame(0, payload));

    const QDateTime reportedAt = [&] {
        QDateTime at;
        (void)QTest::qWaitFor([&] { return !(at = panel.siteState().reportedAt(Reading(reading))).isNull(); }, 10000);
        return at;
    }();
    QVERIFY(!reportedAt.isNull());
    // The expected text is built from the recorded time converted to local time, which is how a
    // current same-day value reads.
    const QString expected = u"Reçue à "_s + reportedAt.toLocalTime().toString(u"HH:mm:ss"_s);
    for (const QString &name : controls) {
        QWidget *widget = control(panel.window(), name);
        // The veil must be gone as soon as the reading's time is recorded, while the age text may
        // follow a little later, hence QTRY_COMPARE.
        QVERIFY2(!StaleVeil::isSet(widget), qPrintable(name));
        QTRY_COMPARE(ageOf(widget), expected);
    }
}

// The link lost: every value keeps its state under the veil and says so, and
// an alert says the link is lost. A new
// connection leaves them veiled until the site reports them again.
void FreshnessTest::aLostLinkVeilsEveryValueUntilReportedAgain()
{
    ConnectedPanel connected;
    QVERIFY(connected.connect());
    Panel &panel = *connected;
    QWidget *relaying = control(panel.window(), u"AbLED3"_s);
    QWidget *version = control(panel.window(), u"Label15"_s);
    QWidget *notice = control(panel.window(), u"LinkLossNotice"_s);
    // Both frames, sequences 0 and 1, go out in one write. The version's veil is checked without
    // waiting once the lamp's veil has cleared.
    connected.end->socket->write(*buildFrame(0, "40221") + *buildFrame(1, "102S-2.4"));
    QTRY_VERIFY(!StaleVeil::isSet(relaying));
    QVERIFY(!StaleVeil::isSet(version));
    QVERIFY(notice->isHidden());

    // Closing the site's socket drops the link from the far side.
    connected.end->socket->disconnectFromHost();
    QTRY_VERIFY(!panel.link().isConnected());
    // Both veils must be set by the time isConnected reports false; no further wait is allowed.
    QVERIFY(StaleVeil::isSet(relaying));
    QVERIFY(StaleVeil::isSet(version));
    QVERIFY(ageOf(relaying).startsWith(u"Valeur non actualisée, reçue à "_s));
    QCOMPARE(qobject_cast<QLabel *>(version)->text(), u"S-2.4"_s); // the value is kept
    QVERIFY(notice->isVisibleTo(&panel.window()));
    // Heard as an alert; that it is the only thing heard is checked on the bus.
    QCOMPARE(QAccessible::queryAccessibleInterface(notice)->role(), QAccessible::AlertMessage);

    // A new connection: the notice goes, the values stay veiled until reported.
    panel.link().onReconnectTick();
    // The site end can accept only after onReconnectTick has started the panel's new connection.
    auto second = connected.site.accept();
    QVERIFY(second);
    QTRY_VERIFY(panel.link().isConnected());
    QVERIFY(notice->isHidden());
    // A new connection alone lifts no veil. A fresh report lifts it for that reading only, so the
    // version, never reported again, stays veiled.
    QVERIFY(StaleVeil::isSet(relaying));
    second->socket->write(*buildFrame(0, "40221"));
    QTRY_VERIFY(!StaleVeil::isSet(relaying));
    QVERIFY(StaleVeil::isSet(version));
}

void FreshnessTest::theSettingTakesTheVeilAwayButNotTheAge()
{
    // This panel has no link and receives no report, so every value starts veiled.
    TestPanel panel;
    panel->initialise();
    QWidget *relaying = control(panel.window(), u"AbLED3"_s);
    QVERIFY(StaleVeil::isSet(relaying));
    auto *entry = panel.find<QAction>("StaleValuesMenuEntry");
    QVERIFY(entry->isChecked());
    // Unchecking the entry clears markStaleValues and removes the veil, yet the tooltip still says
    // the value is not up to date. Triggering the entry again brings the veil back.
    entry->trigger();
    QVERIFY(!panel->settings().markStaleValues);
    QVERIFY(!entry->isChecked());
    QVERIFY(!StaleVeil::isSet(relaying));
    QCOMPARE(ageOf(relaying), u"Valeur non actualisée, pas encore reçue"_s);
    entry->trigger();
    QVERIFY(StaleVeil::isSet(relaying));
}

void FreshnessTest::linkHealthTexts_data()
{
    QTest::addColumn<LinkHealth::Figures>("figures");
    QTest::addColumn<QString>("text");
    // Every figure is an offset from 14:02:11 on the 13th, the same moment later passed to
    // describe as now.
    const qint64 at = local(13, 14, 2, 11).toMSecsSinceEpoch();
    // Default figures mean no attempt yet, zero counts and no frame received.
    QTest::newRow("before the first attempt")
        << LinkHealth::Figures{} << u"Pas encore connectée ; reconnexions aujourd'hui : 0 ; erreurs de contrôle "
                                    u"aujourd'hui : 0 ; aucune trame reçue"_s;
    // A connection 12 000 ms old began at 14:01:59. A frame 1 500 ms old reads "1 s", so ages are
    // cut down to whole seconds.
    QTest::newRow("up, seconds") << LinkHealth::Figures{true, at - 12'000, 2, 5, at - 1'500}
                                 << u"Connectée depuis 14:01:59 (12 s) ; reconnexions aujourd'hui : 2 ; erreurs de "
                                    u"contrôle aujourd'hui : 5 ; dernière trame il y a 1 s"_s;
    // 200 000 ms before 14:02:11 gives 13:58:51. Past a minute, the age is shown as minutes and
    // seconds.
    QTest::newRow("down, minutes") << LinkHealth::Figures{false, at - 200'000, 0, 0, at - 201'000}
                                   << u"Déconnectée depuis 13:58:51 (3 min 20 s) ; reconnexions aujourd'hui : 0 ; "
                                      u"erreurs de contrôle aujourd'hui : 0 ; dernière trame il y a 3 min 21 s"_s;
    // Past an hour, the age is shown as hours and zero-padded minutes with no seconds: 7 500 000
    // ms reads "2 h 05 min".
    QTest::newRow("up, hours") << LinkHealth::Figures{true, at - (2 * 3600 + 5 * 60) * 1000LL, 1, 0, at}
                               << u"Connectée depuis 11:57:11 (2 h 05 min) ; reconnexions aujourd'hui : 1 ; "
                                  u"erreurs de contrôle aujourd'hui : 0 ; dernière trame il y a 0 s"_s;
}

void FreshnessTest::linkHealthTexts()
{
    QFETCH(LinkHealth::Figures, figures);
    QFETCH(QString, text);
    // Now is passed as milliseconds since the epoch, so the texts never depend on the clock.
    QCOMPARE(LinkHealthBinding::describe(figures, local(13, 14, 2, 11).toMSecsSinceEpoch()), text);
}

QTEST_MAIN(FreshnessTest)
#include "tst_freshness.moc"
