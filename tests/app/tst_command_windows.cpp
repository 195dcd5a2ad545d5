// The identity, address and about windows as the operator uses them from the
// menu: what they show, what they store and what they leave alone.
#include "app/main_window.h"
#include "app/panel_status_bar.h"
#include "app/site_link.h"
#include "control/about_window.h"
#include "control/address_window.h"
#include "control/clickable_label.h"
#include "control/identity_window.h"
#include "link/link_connection.h"
#include "tests/support/modal_watch.h"
#include "tests/support/connected_panel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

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
    TForm1 &form = *panel.form;
    form.FormActivate();
    StationSettings &held = form.settings();
    held.callSign = QStringLiteral("F4OLD");
    held.locator = QStringLiteral("JN18AA");
    held.email = QStringLiteral("old@example.org");
    held.firstName = QStringLiteral("Anne");
    held.locality = QStringLiteral("Brest");
    const QString locatorShown = form.StatusBar1->panelText(5);

    TForm2 *window = form.Form2;
    QStringList shown;
    {
        ModalWatch watch([&](QWidget *) {
            shown = {window->Edit1->text(), window->Edit2->text(), window->Edit3->text(), window->Edit4->text(),
                     window->Edit5->text()};
            window->Edit1->setText(QStringLiteral("F4NEW "));
            window->Edit2->setText(QStringLiteral("IN88ZZ"));
            window->Edit3->clear();
            window->Edit4->setText(QStringLiteral("Éloïse"));
            window->Edit5->setText(QString());
            if (byCaption)
                QTest::mouseClick(window->firstNameCaption, Qt::LeftButton);
            else
                window->correctButton->click();
        });
        form.IndicatifetCoordonnes1->trigger();
        QCOMPARE(watch.seen, QStringList{QStringLiteral("TForm2")});
    }
    QCOMPARE(shown, (QStringList{"F4OLD", "JN18AA", "old@example.org", "Anne", "Brest"}));
    QVERIFY(!window->isVisible());
    QCOMPARE(held.callSign, QStringLiteral("F4NEW "));
    QCOMPARE(held.locator, QStringLiteral("IN88ZZ"));
    QCOMPARE(held.email, QString());
    QCOMPARE(held.firstName, QStringLiteral("Éloïse"));
    QCOMPARE(held.locality, QString());
    QCOMPARE(form.StatusBar1->panelText(0), QStringLiteral("F4NEW "));
    QCOMPARE(form.StatusBar1->panelText(1), QString());
    // The locator shown stays the one of the start until the next start.
    QCOMPARE(form.StatusBar1->panelText(5), locatorShown);
}

void CommandWindowsTest::identityWindowAnnulerChangesNothing()
{
    TestPanel panel;
    TForm1 &form = *panel.form;
    form.FormActivate();
    const StationSettings before = form.settings();
    const QString callSignShown = form.StatusBar1->panelText(0);
    for (const bool escape : {false, true}) {
        ModalWatch watch([&](QWidget *) {
            form.Form2->Edit1->setText(QStringLiteral("F9XXX"));
            form.Form2->Edit3->setText(QStringLiteral("x@y.z"));
            if (escape)
                QTest::keyClick(form.Form2, Qt::Key_Escape);
            else
                form.Form2->cancelButton->click();
        });
        form.IndicatifetCoordonnes1->trigger();
        QCOMPARE(watch.seen.size(), 1);
    }
    QVERIFY(form.settings() == before);
    QCOMPARE(form.StatusBar1->panelText(0), callSignShown);
}

void CommandWindowsTest::relayAddressAsksForARestartAndTheLinkKeepsItsAddress()
{
    ConnectedPanel connected;
    QVERIFY(connected.connect());
    TForm1 &form = connected.form();
    const QString openedWith = form.link()->connection()->remoteHost();
    QString shown;
    QString notice;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool windowOpenDuringNotice = false;
    {
        ModalWatch watch([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                notice = box->text();
                icon = box->icon();
                windowOpenDuringNotice = form.Form5->isVisible();
                box->button(QMessageBox::Ok)->click();
                return;
            }
            shown = form.Form5->Edit1->text();
            form.Form5->Edit1->setText(QStringLiteral("192.0.2.7"));
            form.Form5->correctButton->click();
        });
        form.AdresseIpduRelais1->trigger();
        QCOMPARE(watch.seen, (QStringList{QStringLiteral("TForm5"), QStringLiteral("RestartNotice")}));
    }
    QCOMPARE(shown, openedWith);
    QCOMPARE(notice, QStringLiteral("Merci de Relancer le Programme."));
    QCOMPARE(icon, QMessageBox::Information);
    QVERIFY(windowOpenDuringNotice);
    QVERIFY(!form.Form5->isVisible());
    QCOMPARE(form.settings().relayAddress, QStringLiteral("192.0.2.7"));
    // The running link keeps the address it was opened with, and its connection.
    QCOMPARE(form.link()->connection()->remoteHost(), openedWith);
    QVERIFY(form.link()->isConnected());

    // The next start reads the new address from the file written at close.
    form.close();
    TestPanel restarted;
    QFile::remove(restarted.settingsPath());
    QVERIFY(QFile::copy(connected.panel.settingsPath(), restarted.settingsPath()));
    restarted.form->FormActivate();
    restarted.form->Timer4->stop();
    QCOMPARE(restarted.form->link()->connection()->remoteHost(), QStringLiteral("192.0.2.7"));
}

void CommandWindowsTest::audioAddressWindowShowsTheStoredValue()
{
    TestPanel panel;
    TForm1 &form = *panel.form;
    form.FormActivate();
    TForm19 *window = form.Form19;
    const auto openAndType = [&](const QString &typed, bool keep) {
        QString shown;
        ModalWatch watch([&](QWidget *) {
            shown = window->Edit1->text();
            window->Edit1->setText(typed);
            (keep ? window->correctButton : window->cancelButton)->click();
        });
        form.AdresseduServeurAudio1->trigger();
        return shown;
    };
    openAndType(QStringLiteral("10.1.1.1"), true);
    QCOMPARE(form.settings().audioServerAddress, QStringLiteral("10.1.1.1"));
    QCOMPARE(openAndType(QStringLiteral("typed then cancelled"), false), QStringLiteral("10.1.1.1"));
    QCOMPARE(openAndType(QString(), false), QStringLiteral("10.1.1.1"));
    QCOMPARE(form.settings().audioServerAddress, QStringLiteral("10.1.1.1"));
}

void CommandWindowsTest::aboutBoxShowsTheVersion()
{
    TestPanel panel;
    TForm1 &form = *panel.form;
    form.FormActivate();
    form.Form7->versionLabel->clear();
    QString version;
    bool animated = false;
    {
        ModalWatch watch([&](QWidget *) {
            version = form.Form7->versionLabel->text();
            animated = form.Form7->findChildren<QWidget *>(QStringLiteral("Animate1")).size() == 1
                       && form.Form7->findChildren<QWidget *>(QStringLiteral("Animate2")).size() == 1;
            form.Form7->okButton->click();
        });
        form.AProposde1->trigger();
        QCOMPARE(watch.seen, QStringList{QStringLiteral("TForm7")});
    }
    QCOMPARE(version, QStringLiteral("Z080201-1"));
    QVERIFY(animated);
}

QTEST_MAIN(CommandWindowsTest)
#include "tst_command_windows.moc"
