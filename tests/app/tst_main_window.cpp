/*
 * Checks the main panel window that TestPanel builds. The checks cover every control name expected
 * to exist, the group and tab captions with their exact blanks, the texts, timers and disabled
 * controls before initialisation, and what initialisation enables and shows. They also cover the
 * debug tab that depends on an exact computer name, status panels that show markup as typed, the
 * hidden secondary dialogs in creation order, and keyboard order under Ctrl+Tab and Tab. A single
 * never-initialised panel serves the read-only checks; every other test builds its own panel.
 */
#include "tests/support/test_panel.h"
#include "views/panel_status_bar.h"
#include "widgets/lamp.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyNamedControlExists_data();
    void everyNamedControlExists();
    void groupCaptionsKeepTheirBlanks();
    void initialStateBeforeActivation();
    void activationEnablesTheControlsAndShowsTheStation();
    void debugWorkstation_data();
    void debugWorkstation();
    void initialisationRunsOnce();
    void statusPanelsNeverReadMarkup();
    void secondaryWindowsAreCreatedOnceHiddenInOrder();
    void initialTexts_data();
    void initialTexts();
    void ctrlTabGoesThroughTheTabsThatCanBeChosen();
    void tabFollowsTheWindowFromTopLeftToBottomRight();

private:
    // A panel never activated, for the checks that only read.
    std::unique_ptr<TestPanel> m_untouched;
};

void MainWindowTest::initTestCase()
{
    // Built once and never initialised. Only everyNamedControlExists and initialTexts use it, and
    // neither changes it.
    m_untouched = std::make_unique<TestPanel>();
}

void MainWindowTest::everyNamedControlExists_data()
{
    QTest::addColumn<QString>("name");
    const QStringList names = {
        "PageControl1", "TabSheet1", "TabSheet2", "TabSheet3", "TabSheet5", "TabSheet6", "StatusBar1",
        "MainMenu1", "Timer4", "Timer2", "Edit2", "AbClock1", "AbLED6", "Label7",
        "Ab120Meter2", "Label20", "AbLED9", "Label21", "AbLED10", "AbVBar4", "AbVBar6", "AbThermometer2",
        "AbColBitBtn5", "AbColBitBtn6", "AbLED3", "Label10", "AbBar1", "AbColBitBtn7", "AbColBitBtn8", "AbLED5",
        "Label11", "Label12", "AbLED4", "CheckBox1", "CheckBox2", "RadioGroup1", "Edit1", "Edit3", "Edit4",
        "Ab120Meter1", "Label18", "AbLED7", "AbColBitBtn3", "AbColBitBtn4", "AbLED1", "Label2", "Label19",
        "AbLED8", "AbVBar3", "AbVBar5", "AbThermometer1",
        "Shape29", "Shape30", "Shape32", "Shape33", "Shape34", "Shape36", "Shape37", "LMDTechnicalLine3",
        "AbLED11", "AbLED12", "AbLED13", "AbLED14", "AbLED17", "AbLED18", "Image1", "Label1", "Image2",
        "Shape67", "Image5", "Label5", "Image6", "Label6", "Shape82", "Image7", "Shape100", "Shape101",
        "Shape103", "Shape105", "AbVBar1", "Label14", "AbColBitBtn1", "AbColBitBtn2", "Label3",
        "Label15", "Label16", "Button1", "Label25", "Label27", "Label29", "Label31", "AbColBitBtn9",
        "AbColBitBtn10", "AbColBitBtn11", "AbColBitBtn12", "Memo2", "LMDLEDLabel1",
        "Memo4", "BitBtn1", "BitBtn2", "Memo6", "Memo7", "BitBtn3", "BitBtn4",
        "Quitter1", "Oui1", "Non1", "AProposde1", "IndicatifetCoordonnes1", "AdresseIpduRelais1",
        "AdresseduServeurAudio1",
        "TForm2", "TForm3", "TForm5", "TForm7", "TForm9", "TForm14", "TForm16", "TForm17", "TForm18", "TForm19",
    };
    // Each name becomes its own data row, so a missing control fails under its own name.
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << name;
    // Three names for each of the 22 rows: Edit31 to Edit52, AbLED31 to AbLED52, and StaticText1
    // to StaticText22. Row 21, for example, gives Edit52, AbLED52 and StaticText22, which gives 66
    // rows in all.
    for (int row = 0; row < 22; ++row) {
        for (const QString &name : {QStringLiteral("Edit%1").arg(31 + row), QStringLiteral("AbLED%1").arg(31 + row),
                                    QStringLiteral("StaticText%1").arg(1 + row)})
            QTest::newRow(qPrintable(name)) << name;
    }
}

void MainWindowTest::everyNamedControlExists()
{
    QFETCH(QString, name);
    // The control is looked up as a plain QObject, so only the name has to match, not a particular
    // type.
    QVERIFY2(m_untouched->find<QObject>(qPrintable(name)) != nullptr, qPrintable(name));
}

void MainWindowTest::groupCaptionsKeepTheirBlanks()
{
    TestPanel panel;
    QStringList titles;
    for (const QGroupBox *group : panel.window().findChildren<QGroupBox *>())
        titles << group->title();
    // Matching is exact, so trailing blanks count: "Emission VHF " must keep its space, and
    // "Caméras en Local " and "Caméras en Local  " are two separate groups.
    for (const char *expected :
         {"Réception VHF", "Emission VHF ", "Logique VHF ", "Dernière Ouverture Relais", "Ecoute Audio  ",
          "Synthese Vocale  ", "Réception UHF", "Logique UHF ", "Emission UHF", "Matrice", "PC ", "RX 438.5 Mhz",
          "RX 2345 Mhz", "RX 10.450 Ghz", "Caméras en Local ", "Quad ", "Emission ", "Dernière Action ", "Versions ",
          "Informations Système ", "Mise à Jour Programme ", "Octets Transférés  ",
          "Traces Socket IP Commande à distance ", "Connexion ", "Mon IP  Publique ", "Messagerie Directe ",
          "Connectés ", "Champ Reçu ", "Caméras en Local  "})
        QVERIFY2(titles.contains(QString::fromUtf8(expected)), expected);

    const QTabWidget *tabs = panel.find<QTabWidget>("PageControl1");
    // Five tabs, the debug tab included, even on a workstation where it is hidden.
    QCOMPARE(tabs->count(), 5);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Relais VHF - R7"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Relais UHF - FRU2x"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Relais ATV"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Informations Système / Mise à Jour"));
    QCOMPARE(tabs->tabText(4), QStringLiteral("Debug"));
}

void MainWindowTest::initialStateBeforeActivation()
{
    TestPanel panel;
    QCOMPARE(panel.window().panelStatusBar().panelText(3), QStringLiteral("Non Connecté"));
    for (const char *button : {"AbColBitBtn3", "AbColBitBtn4", "AbColBitBtn5", "AbColBitBtn6"})
        QVERIFY2(!panel.find<QAbstractButton>(button)->isEnabled(), button);
    const QTabWidget *tabs = panel.find<QTabWidget>("PageControl1");
    QVERIFY(!tabs->isTabEnabled(tabs->indexOf(panel.find<QWidget>("TabSheet2"))));
    QVERIFY(!panel.find<Lamp>("AbLED6")->isChecked());
    // Timer4 already runs before initialisation, while for Timer2 only the interval is checked.
    QCOMPARE(panel.find<QTimer>("Timer4")->interval(), 2000);
    QVERIFY(panel.find<QTimer>("Timer4")->isActive());
    QCOMPARE(panel.find<QTimer>("Timer2")->interval(), 300);
}

void MainWindowTest::activationEnablesTheControlsAndShowsTheStation()
{
    TestPanel panel;
    panel->initialise();
    for (const char *button : {"AbColBitBtn3", "AbColBitBtn4", "AbColBitBtn5", "AbColBitBtn6"})
        QVERIFY2(panel.find<QAbstractButton>(button)->isEnabled(), button);
    const QTabWidget *tabs = panel.find<QTabWidget>("PageControl1");
    QVERIFY(tabs->isTabEnabled(tabs->indexOf(panel.find<QWidget>("TabSheet2"))));
    // Initialisation leaves the first tab selected.
    QCOMPARE(tabs->currentWidget(), panel.find<QWidget>("TabSheet1"));

    // No settings file: the defaults.
    const PanelStatusBar *status = &panel.window().panelStatusBar();
    // Panels 0 and 5 show placeholders for the call sign and the locator, and panel 1 stays empty.
    QCOMPARE(status->panelText(0), QStringLiteral("Fxxxx"));
    QCOMPARE(status->panelText(1), QString());
    QCOMPARE(status->panelText(3), QStringLiteral("Non Connecté"));
    QCOMPARE(status->panelText(5), QStringLiteral("......"));
    // The title puts 70 blanks between the site's description and the trailing version text.
    QCOMPARE(panel.window().windowTitle(),
             QStringLiteral("Relais de Valbrune - AA00AA - Récepteur Déporté via IP") + QString(70, u' ')
                 + QStringLiteral("Z080201-1"));

    // Label25 no longer shows the placeholder that initialTexts checks; after initialisation it
    // shows a computer name.
    QCOMPARE(panel.find<QLabel>("Label25")->text(), QStringLiteral("pc-test"));
    QCOMPARE(panel.find<QLabel>("Label27")->text(), QStringLiteral("Jean Dupont"));
    QCOMPARE(panel.find<QLabel>("Label29")->text(), QStringLiteral("jdupont"));
    QCOMPARE(panel.find<QLabel>("Label31")->text(), QStringLiteral("8664"));
    QVERIFY(panel.find<QAction>("Oui1")->isChecked());
    QVERIFY(!panel.find<QAction>("Non1")->isChecked());
}

void MainWindowTest::debugWorkstation_data()
{
    QTest::addColumn<QString>("computer");
    QTest::addColumn<bool>("debug");
    // Only this exact computer name shows the debug controls; the lower-case row below shows that
    // the comparison respects letter case.
    QTest::newRow("maintainers' workstation") << QStringLiteral("PC-ESSA") << true;
    QTest::newRow("other letter case") << QStringLiteral("pc-essa") << false;
    QTest::newRow("another workstation") << QStringLiteral("shack") << false;
}

void MainWindowTest::debugWorkstation()
{
    QFETCH(QString, computer);
    QFETCH(bool, debug);
    TestPanel panel(computer);
    panel->initialise();
    const QTabWidget *tabs = panel.find<QTabWidget>("PageControl1");
    QCOMPARE(tabs->isTabVisible(tabs->indexOf(panel.find<QWidget>("TabSheet6"))), debug);
    // isVisibleTo checks against TabSheet5, so the result holds even though the window is never
    // shown.
    QCOMPARE(panel.find<QPushButton>("Button1")->isVisibleTo(panel.find<QWidget>("TabSheet5")), debug);
}

// The status panels show the call sign, the locator and the system's error
// texts: a call sign typed as "<b>F1ABC</b>" shows as typed.
void MainWindowTest::statusPanelsNeverReadMarkup()
{
    TestPanel panel;
    const QList<QLabel *> panels = panel.window().panelStatusBar().findChildren<QLabel *>();
    // Six status panels in all, and each one must show markup as literal text.
    QCOMPARE(panels.size(), 6);
    for (QLabel *label : panels) {
        label->setText(QStringLiteral("<b>F1ABC</b>"));
        // With AutoText the label would render "<b>F1ABC</b>" as bold; PlainText shows the tags as
        // typed.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }
}

void MainWindowTest::initialisationRunsOnce()
{
    TestPanel panel;
    QSignalSpy initialised(panel.panel.get(), &Panel::initialised);
    // Showing the window is enough to trigger initialisation, which the spy waits up to 5 seconds
    // to see.
    panel.window().show();
    QVERIFY(initialised.wait(5000));
    // Switching tabs first shows that a second initialise call leaves the chosen tab in place.
    panel.find<QTabWidget>("PageControl1")->setCurrentIndex(1);
    panel->initialise();
    // The second call must not emit initialised again.
    QCOMPARE(initialised.count(), 1);
    QCOMPARE(panel.find<QTabWidget>("PageControl1")->currentIndex(), 1);
}

void MainWindowTest::secondaryWindowsAreCreatedOnceHiddenInOrder()
{
    TestPanel panel;
    QStringList order;
    // children() lists direct children in creation order, so the dialog names come out in the
    // order the dialogs were made.
    for (QObject *child : panel.window().children()) {
        if (auto *dialog = qobject_cast<QDialog *>(child)) {
            order << dialog->objectName();
            QVERIFY(dialog->isHidden());
        }
    }
    QCOMPARE(order, QStringList({"TForm2", "TForm3", "TForm5", "TForm7", "TForm9", "TForm14", "TForm16", "TForm17",
                                 "TForm18", "TForm19"}));
    // The trailing blank in "Informations " is part of the expected title.
    QCOMPARE(panel.find<QDialog>("TForm3")->windowTitle(), QStringLiteral("Informations "));
    QCOMPARE(panel.find<QDialog>("TForm9")->windowTitle(), QStringLiteral("Réception 438.5 Mhz"));
    QCOMPARE(panel.find<QDialog>("TForm17")->windowTitle(), QStringLiteral("Caméras en Local"));
}

void MainWindowTest::initialTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("VHF last opening") << "Label10" << "???";
    QTest::newRow("UHF last opening") << "Label2" << "???";
    QTest::newRow("438.5 level") << "Label1" << "????";
    QTest::newRow("2345 level") << "Label5" << "????";
    QTest::newRow("10.450 level") << "Label6" << "????";
    QTest::newRow("last ATV action") << "Label3" << "XXXXX";
    QTest::newRow("server version") << "Label15" << "x";
    QTest::newRow("latest client") << "Label16" << "x";
    QTest::newRow("public address") << "Label7" << "000.000.000.000";
    QTest::newRow("VHF frequency") << "Label20" << "145.1750 Mhz";
    QTest::newRow("UHF frequency") << "Label18" << "439.4625 Mhz";
    QTest::newRow("1255") << "Label14" << "1255 Mhz";
    QTest::newRow("machine") << "Label25" << "xxxxxxxxxx";
    QTest::newRow("locator row 22") << "StaticText22" << "......";
    // "TForm3/StaticText1" names a label inside the TForm3 dialog; the main window has its own
    // StaticText1 to StaticText22.
    QTest::newRow("details version") << "TForm3/StaticText1" << "R000000-0";
    QTest::newRow("details email") << "TForm3/StaticText2" << "????????????";
    QTest::newRow("details address") << "TForm3/StaticText3" << "000.000.000.000";
    QTest::newRow("details locator") << "TForm3/StaticText4" << "XXXXXX";
}

void MainWindowTest::initialTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QObject *scope = &m_untouched->window();
    // For a slash-separated name, the part before the slash picks the window to search.
    // "TForm3/StaticText2", for example, searches TForm3 for StaticText2.
    if (name.contains(u'/')) {
        scope = m_untouched->window().findChild<QObject *>(name.section(u'/', 0, 0));
        name = name.section(u'/', 1);
    }
    const auto *label = scope->findChild<QLabel *>(name);
    QVERIFY2(label, qPrintable(name));
    QCOMPARE(label->text(), text);
}

// Wherever the focus is: here in the connected stations, outside the tabs.
void MainWindowTest::ctrlTabGoesThroughTheTabsThatCanBeChosen()
{
    TestPanel panel;
    panel->initialise();
    panel.window().show();
    QVERIFY(QTest::qWaitForWindowActive(&panel.window()));
    auto *tabs = panel.find<QTabWidget>("PageControl1");
    // Edit31, the first connected-station cell, lies outside the tab widget, so the shortcut must
    // work without focus on the tabs.
    auto *cell = panel.find<QLineEdit>("Edit31");
    cell->setFocus();
    const auto tabsVisited = [&](Qt::KeyboardModifiers modifiers) {
        QStringList names;
        // Four presses, one for each tab that can be chosen, bring the selection back to the first
        // tab.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(cell, Qt::Key_Tab, modifiers);
            names << tabs->currentWidget()->objectName();
        }
        return names;
    };
    // The debug tab is hidden on this workstation.
    QCOMPARE(tabsVisited(Qt::ControlModifier),
             (QStringList{"TabSheet3", "TabSheet2", "TabSheet5", "TabSheet1"}));
    // Shift reverses the cycle through the same four tabs.
    QCOMPARE(tabsVisited(Qt::ControlModifier | Qt::ShiftModifier),
             (QStringList{"TabSheet5", "TabSheet2", "TabSheet3", "TabSheet1"}));
}

// The keyboard's way through the window is the reading order: the event line,
// the connected stations, the tab's controls, then the direct messages.
void MainWindowTest::tabFollowsTheWindowFromTopLeftToBottomRight()
{
    TestPanel panel;
    panel->initialise();
    panel.window().show();
    QVERIFY(QTest::qWaitForWindowActive(&panel.window()));
    QStringList visited;
    QWidget *start = panel.find<QWidget>("Edit2");
    start->setFocus();
    // At most 200 presses, so a focus chain that never returns to the start still ends.
    for (QWidget *at = start; visited.size() < 200;) {
        // Widgets without a name take part in the chain but are not recorded.
        if (!at->objectName().isEmpty())
            visited << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (!at || at == start)
            break;
    }
    // These names must appear in this order in the recorded chain, with other widgets allowed in
    // between. Edit31 and Edit52 are the first and last connected-station cells.
    const QStringList readingOrder{"Edit2", "Edit31", "Edit52", "AbColBitBtn5", "AbColBitBtn6", "AbColBitBtn7",
                                   "AbColBitBtn8", "CheckBox1", "Memo6", "Memo7", "BitBtn3", "BitBtn4"};
    qsizetype from = 0;
    for (const QString &name : readingOrder) {
        // Each search starts just past the previous match, so a name found earlier in the chain
        // doesn't count.
        const qsizetype at = visited.indexOf(name, from);
        QVERIFY2(at >= 0, qPrintable(name + QStringLiteral(" out of order: ") + visited.join(u' ')));
        from = at + 1;
    }
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
