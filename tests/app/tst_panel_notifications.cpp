// The whole panel's desktop notifications, against a notification service of
// the test's own on a private session bus: a message from the site notified
// while no window of the panel is active, none while one is, none once the
// menu entry is off (and the choice saved); activating one brings the panel
// forward with the focus in the answer.
#include "app/panel.h"
#include "app/station_settings.h"
#include "link/frame_codec.h"
#include "notify/desktop_notifier.h"
#include "tests/notify/recording_notification_service.h"
#include "tests/support/connected_panel.h"
#include "tests/support/file_contents.h"
#include "views/main_window.h"

#include <QAction>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A panel connected to a loopback site, with the notifier the program gives
// it, on the private bus, and the panel's activity in the test's hands.
struct NotifyingPanel
{
    NotifyingPanel()
    {
        auto notifier = std::make_unique<DesktopNotifier>([this] { return panelActive; },
                                                          QDBusConnection::sessionBus(),
                                                          [this] { return clock.elapsed(); });
        connected->setDesktopNotifier(std::move(notifier));
        clock.start();
    }

    void siteSays(const QByteArray &payload)
    {
        connected.end->socket->write(*buildFrame(sequence++, payload));
    }

    ConnectedPanel connected;
    QElapsedTimer clock;
    bool panelActive = false;
    int sequence = 0;
};

} // namespace

class PanelNotificationsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aMessageIsNotifiedOnlyWhileThePanelIsBehind();
    void theMenuEntryTurnsThemOffAndIsSaved();
    void activatingAMessageBringsThePanelForwardToAnswer();
};

void PanelNotificationsTest::initTestCase()
{
    if (qEnvironmentVariableIsEmpty("VEMOR_PRIVATE_SESSION_BUS"))
        QFAIL("run through run_on_private_bus.sh: this test must never reach a real desktop's bus");
}

void PanelNotificationsTest::aMessageIsNotifiedOnlyWhileThePanelIsBehind()
{
    RecordingNotificationService service;
    QVERIFY(service.start());
    NotifyingPanel panel;
    QVERIFY(panel.connected.connect());

    panel.panelActive = true;
    panel.siteSays("301F4XYZ Vu en face");
    QTRY_VERIFY(panel.connected->window().findChild<QPlainTextEdit *>(u"Memo6"_s)->toPlainText().contains(u"Vu en face"_s));
    service.flush();
    QCOMPARE(service.calls().size(), 0);

    panel.panelActive = false;
    panel.siteSays("301F4XYZ Bonjour de F4XYZ");
    QTRY_COMPARE(service.calls().size(), 1);
    const RecordingNotificationService::Call &call = service.lastCall();
    QCOMPARE(call.summary, u"F4XYZ"_s);
    QCOMPARE(call.body, u"Bonjour de F4XYZ"_s);
    QCOMPARE(call.icon, DesktopNotifier::IconName);
    QCOMPARE(call.hints.value(u"desktop-entry"_s).toString(), DesktopNotifier::DesktopEntry);
}

void PanelNotificationsTest::theMenuEntryTurnsThemOffAndIsSaved()
{
    RecordingNotificationService service;
    QVERIFY(service.start());
    NotifyingPanel panel;
    QVERIFY(panel.connected.connect());
    auto *entry = panel.connected->window().findChild<QAction *>(u"DesktopNotificationsMenuEntry"_s);
    QVERIFY(entry->isChecked());
    entry->trigger();
    QVERIFY(!entry->isChecked());
    QVERIFY(!panel.connected->desktopNotifier()->isEnabled());
    panel.siteSays("301F4XYZ Personne ne le voit");
    QTRY_VERIFY(panel.connected->window().findChild<QPlainTextEdit *>(u"Memo6"_s)->toPlainText().contains(u"Personne"_s));
    service.flush();
    QCOMPARE(service.calls().size(), 0);

    panel.connected->window().close();
    QVERIFY(readFile(panel.connected.panel.settingsPath()).contains("[Affichage]\r\nNotifications=0\r\n"));
}

void PanelNotificationsTest::activatingAMessageBringsThePanelForwardToAnswer()
{
    RecordingNotificationService service;
    QVERIFY(service.start());
    NotifyingPanel panel;
    QVERIFY(panel.connected.connect());
    MainWindow &window = panel.connected->window();
    window.showMinimized();
    panel.siteSays("301F4XYZ Tu me reçois ?");
    QTRY_COMPARE(service.calls().size(), 1);
    QTRY_VERIFY(service.lastCall().id != 0);
    service.invokeAction(service.lastCall().id, u"default"_s);
    QTRY_VERIFY(!window.isMinimized());
    QVERIFY(window.isVisible());
    QCOMPARE(window.focusWidget(), window.findChild<QWidget *>(u"Memo7"_s));
}

QTEST_MAIN(PanelNotificationsTest)
#include "tst_panel_notifications.moc"
