// The identity, address and about windows as the operator uses them from the
// menu: what they show, what they store and what they leave alone.
#include "link/link_connection.h"
#include "link/site_link.h"
#include "tests/support/connected_panel.h"
#include "tests/support/modal_watch.h"
#include "views/main_window.h"
#include "views/panel_status_bar.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

// A control of one window by its object name.
template <class W>
W *in(const QWidget *window, const char *name)
{
    // Searches every descendant, not only direct children, for the exact object name and returns
    // the first match of type W, or null when none has that name and type.
    return window->findChild<W *>(QString::fromLatin1(name));
}

} // namespace

// Each slot builds its own panel, so no settings, windows or link state carry over from one test
// function to the next.
class CommandWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void identityWindowStoresWhatIsTyped_data();
    void identityWindowStoresWhatIsTyped();
    void identityWindowAnnulerChangesNothing();
    void relayAddressAsksForARestartAndTheLinkKeepsItsAddress();
    void audioAddressWindowShowsTheStoredValue();
    void aboutBoxShowsTheVersion();
};

// Two rows confirm the same typed values in different ways: by the BitBtn1 button, or by a mouse
// click on the Label4 caption. Both must store exactly the same thing.
void CommandWindowsTest::identityWindowStoresWhatIsTyped_data()
{
    QTest::addColumn<bool>("byCaption");
    QTest::newRow("Correct") << false;
    QTest::newRow("a click on \"Prénom :\"") << true;
}

void CommandWindowsTest::identityWindowStoresWhatIsTyped()
{
    QFETCH(bool, byCaption);
    TestPanel panel;
    MainWindow &form = panel.window();
    // The settings are changed after initialise and before the window opens, so the values shown
    // prove that the window reads the settings when it opens, not at start-up.
    panel->initialise();
    StationSettings &held = panel->settings();
    held.callSign = QStringLiteral("F4OLD");
    held.locator = QStringLiteral("JN18AA");
    held.email = QStringLiteral("old@example.org");
    held.firstName = QStringLiteral("Anne");
    held.locality = QStringLiteral("Brest");
    // The locator panel is read before any edit so that the check at the end can show it did not
    // follow the new locator.
    const QString locatorShown = form.panelStatusBar().panelText(5);

    auto *window = form.findChild<QDialog *>(QStringLiteral("TForm2"));
    QStringList shown;
    {
        // The handler runs while the identity window is open. It records all five fields first,
        // then types over them and confirms.
        ModalWatch watch([&](QWidget *) {
            shown = {in<QLineEdit>(window, "Edit1")->text(), in<QLineEdit>(window, "Edit2")->text(), in<QLineEdit>(window, "Edit3")->text(), in<QLineEdit>(window, "Edit4")->text(),
                     in<QLineEdit>(window, "Edit5")->text()};
            // The trailing space is deliberate: the stored call sign must keep it, as the check on
            // held.callSign shows, so nothing trims what is typed.
            in<QLineEdit>(window, "Edit1")->setText(QStringLiteral("F4NEW "));
            in<QLineEdit>(window, "Edit2")->setText(QStringLiteral("IN88ZZ"));
            // Clearing Edit3 and setting Edit5 to a null QString must both store an empty value.
            in<QLineEdit>(window, "Edit3")->clear();
            in<QLineEdit>(window, "Edit4")->setText(QStringLiteral("Éloïse"));
            in<QLineEdit>(window, "Edit5")->setText(QString());
            if (byCaption)
                QTest::mouseClick(in<QWidget>(window, "Label4"), Qt::LeftButton);
            else
                in<QPushButton>(window, "BitBtn1")->click();
        });
        panel.find<QAction>("IndicatifetCoordonnes1")->trigger();
        // Exactly one modal, the identity window, means that confirming raised no further box.
        QCOMPARE(watch.seen, QStringList{QStringLiteral("TForm2")});
    }
    QCOMPARE(shown, (QStringList{"F4OLD", "JN18AA", "old@example.org", "Anne", "Brest"}));
    QVERIFY(!window->isVisible());
    QCOMPARE(held.callSign, QStringLiteral("F4NEW "));
    QCOMPARE(held.locator, QStringLiteral("IN88ZZ"));
    QCOMPARE(held.email, QString());
    QCOMPARE(held.firstName, QStringLiteral("Éloïse"));
    QCOMPARE(held.locality, QString());
    QCOMPARE(form.panelStatusBar().panelText(0), QStringLiteral("F4NEW "));
    // Status panels 0 and 1 follow the new values at once.
    QCOMPARE(form.panelStatusBar().panelText(1), QString());
    // The locator shown stays the one of the start until the next start.
    QCOMPARE(form.panelStatusBar().panelText(5), locatorShown);
}

// Annuler is tried twice, first with the BitBtn2 button and then with Escape. Both rounds type new
// values and must leave everything as it was.
void CommandWindowsTest::identityWindowAnnulerChangesNothing()
{
    TestPanel panel;
    MainWindow &form = panel.window();
    panel->initialise();
    auto *window = form.findChild<QDialog *>(QStringLiteral("TForm2"));
    // A full copy is taken so that one operator== comparison at the end covers every field, not
    // only the two that were typed.
    const StationSettings before = panel->settings();
    const QString callSignShown = form.panelStatusBar().panelText(0);
    for (const bool escape : {false, true}) {
        ModalWatch watch([&](QWidget *) {
            in<QLineEdit>(window, "Edit1")->setText(QStringLiteral("F9XXX"));
            in<QLineEdit>(window, "Edit3")->setText(QStringLiteral("x@y.z"));
            if (escape)
                QTest::keyClick(window, Qt::Key_Escape);
            else
                in<QPushButton>(window, "BitBtn2")->click();
        });
        panel.find<QAction>("IndicatifetCoordonnes1")->trigger();
        // Each round opens exactly one window, so cancelling raises no box of its own.
        QCOMPARE(watch.seen.size(), 1);
    }
    QVERIFY(panel->settings() == before);
    QCOMPARE(form.panelStatusBar().panelText(0), callSignShown);
}

void CommandWindowsTest::relayAddressAsksForARestartAndTheLinkKeepsItsAddress()
{
    ConnectedPanel connected;
    QVERIFY(connected.connect());
    Panel &panel = *connected;
    auto *window = panel.window().findChild<QDialog *>(QStringLiteral("TForm5"));
    const QString openedWith = panel.link().connection().remoteHost();
    QString shown;
    QString notice;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool windowOpenDuringNotice = false;
    {
        // The handler is called once for each modal. The first call gets the address window; the
        // notice box appears while that window is still open and takes the early-return branch.
        // The typing code therefore runs only for TForm5.
        ModalWatch watch([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                notice = box->text();
                icon = box->icon();
                // This records whether the address window is still visible when the notice shows,
                // which proves the notice comes before the window closes.
                windowOpenDuringNotice = window->isVisible();
                box->button(QMessageBox::Ok)->click();
                return;
            }
            shown = in<QLineEdit>(window, "Edit1")->text();
            in<QLineEdit>(window, "Edit1")->setText(QStringLiteral("192.0.2.7"));
            in<QPushButton>(window, "BitBtn1")->click();
        });
        connected.panel.find<QAction>("AdresseIpduRelais1")->trigger();
        // The order matters: first the address window, then the notice raised from it.
        QCOMPARE(watch.seen, (QStringList{QStringLiteral("TForm5"), QStringLiteral("RestartNotice")}));
    }
    QCOMPARE(shown, openedWith);
    QCOMPARE(notice, QStringLiteral("Merci de Relancer le Programme."));
    QCOMPARE(icon, QMessageBox::Information);
    QVERIFY(windowOpenDuringNotice);
    QVERIFY(!window->isVisible());
    QCOMPARE(panel.settings().relayAddress, QStringLiteral("192.0.2.7"));
    // The running link keeps the address it was opened with, and its connection.
    QCOMPARE(panel.link().connection().remoteHost(), openedWith);
    QVERIFY(panel.link().isConnected());

    // The next start reads the new address from the file written at close.
    panel.window().close();
    TestPanel restarted;
    // Any settings file the new panel starts with is removed because QFile::copy does not
    // overwrite an existing file.
    QFile::remove(restarted.settingsPath());
    QVERIFY(QFile::copy(connected.panel.settingsPath(), restarted.settingsPath()));
    restarted->initialise();
    // Stopping the timer keeps the restarted panel from trying to connect; the host is read from
    // the connection as initialise set it up.
    restarted->reconnectTimer().stop();
    QCOMPARE(restarted->link().connection().remoteHost(), QStringLiteral("192.0.2.7"));
}

void CommandWindowsTest::audioAddressWindowShowsTheStoredValue()
{
    TestPanel panel;
    panel->initialise();
    auto *window = panel.window().findChild<QDialog *>(QStringLiteral("TForm19"));
    // The lambda opens TForm19 and returns what Edit1 showed on opening. It then types `typed` and
    // keeps it with BitBtn1 or drops it with BitBtn2.
    const auto openAndType = [&](const QString &typed, bool keep) {
        QString shown;
        ModalWatch watch([&](QWidget *) {
            shown = in<QLineEdit>(window, "Edit1")->text();
            in<QLineEdit>(window, "Edit1")->setText(typed);
            in<QPushButton>(window, keep ? "BitBtn1" : "BitBtn2")->click();
        });
        panel.find<QAction>("AdresseduServeurAudio1")->trigger();
        return shown;
    };
    openAndType(QStringLiteral("10.1.1.1"), true);
    QCOMPARE(panel->settings().audioServerAddress, QStringLiteral("10.1.1.1"));
    // Text typed and then cancelled must not appear at the next opening. The window shows the
    // stored value again.
    QCOMPARE(openAndType(QStringLiteral("typed then cancelled"), false), QStringLiteral("10.1.1.1"));
    // An empty field that is cancelled does not wipe the stored address either.
    QCOMPARE(openAndType(QString(), false), QStringLiteral("10.1.1.1"));
    QCOMPARE(panel->settings().audioServerAddress, QStringLiteral("10.1.1.1"));
}

void CommandWindowsTest::aboutBoxShowsTheVersion()
{
    TestPanel panel;
    panel->initialise();
    auto *window = panel.window().findChild<QDialog *>(QStringLiteral("TForm7"));
    // Label2 is cleared first, so the version read in the handler must have been written when the
    // window opened, not left over from construction.
    in<QLabel>(window, "Label2")->clear();
    QString version;
    bool animated = false;
    {
        ModalWatch watch([&](QWidget *) {
            version = in<QLabel>(window, "Label2")->text();
            // Each animation control must exist exactly once under the about window.
            animated = window->findChildren<QWidget *>(QStringLiteral("Animate1")).size() == 1
                       && window->findChildren<QWidget *>(QStringLiteral("Animate2")).size() == 1;
            in<QPushButton>(window, "BitBtn1")->click();
        });
        panel.find<QAction>("AProposde1")->trigger();
        QCOMPARE(watch.seen, QStringList{QStringLiteral("TForm7")});
    }
    QCOMPARE(version, QStringLiteral("Z080201-1"));
    QVERIFY(animated);
}

QTEST_MAIN(CommandWindowsTest)
#include "tst_command_windows.moc"
