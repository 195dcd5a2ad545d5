/*
 * Builds the supervision window once: the menu, the event line, the stations panel, the five tabs,
 * the side column and the status bar, then the secondary dialogs. Menu entries and ATV tab signals
 * open those dialogs modally. Outside code drives the window through the show and ask methods and
 * the accessors, and hears the operator's choices through its signals. event() and
 * reportFirstActivation together emit firstActivated exactly once.
 */
#include "views/main_window.h"

#include "views/about_window.h"
#include "views/access_code_window.h"
#include "views/address_window.h"
#include "views/atv_tab.h"
#include "views/debug_tab.h"
#include "views/identity_window.h"
#include "views/instrument_setup.h"
#include "views/key_activation.h"
#include "views/local_cameras_window.h"
#include "views/messaging_panel.h"
#include "views/named_widget.h"
#include "views/panel_status_bar.h"
#include "views/program_title.h"
#include "views/quad_window.h"
#include "views/reception_window.h"
#include "views/station_details_window.h"
#include "views/stations_panel.h"
#include "views/system_tab.h"
#include "views/test_card_window.h"
#include "views/uhf_tab.h"
#include "views/value_label.h"
#include "views/vhf_tab.h"
#include "widgets/alert_label.h"
#include "widgets/clock.h"
#include "widgets/panel_colours.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// When the window system never activates the window (no window manager,
// focus-stealing prevention), the first activation is reported all the same
// shortly after the first showing.
constexpr int activationFallbackMs = 250;
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(programTitle());

    buildMenu();
    setCentralWidget(buildCentralArea());
    // The status bar is created before the notice below, because the notice is added to it.
    m_statusBar = namedChild<PanelStatusBar>(this, "StatusBar1");
    setStatusBar(m_statusBar);
    m_statusBar->setPanelText(PanelStatusBar::LinkStatePanel, tr("Non Connecté"));
    m_linkLossNotice = new AlertLabel(tr("Liaison perdue : valeurs non actualisées"), this);
    m_linkLossNotice->setObjectName(QStringLiteral("LinkLossNotice"));
    QPalette alarm = m_linkLossNotice->palette();
    alarm.setColor(QPalette::WindowText, PanelColours::red);
    m_linkLossNotice->setPalette(alarm);
    m_statusBar->addWidget(m_linkLossNotice);
    // Hidden until showLinkLossNotice(true).
    m_linkLossNotice->hide();

    // The dialogs must exist before the next step connects lambdas that open them, though those
    // lambdas read the pointers only when triggered.
    createSecondaryWindows();
    openWindowsFromTheirControls();
    // Runs after every widget and dialog is built, since it only fits buttons found now. The
    // dialogs' buttons are found here too, but they are skipped because their window is a dialog.
    KeyActivation::letEnterClickButtons(this);
    // Also runs last, so groups created by the tabs, the panels and the dialogs are named too.
    nameGroupsAfterTheirTitles();
    switchTabsByKeyboard();
    resize(1280, 800);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QAction *quit = bar->addAction(tr("&Quitter"));
    quit->setObjectName(QStringLiteral("Quitter1"));
    // close() goes through closeEvent, so this entry also emits closing.
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu *configurations = bar->addMenu(tr("&Configurations"));
    configurations->setObjectName(QStringLiteral("Configurations1"));
    m_identityAction = configurations->addAction(tr("Indicatif et Coordonnées"));
    m_identityAction->setObjectName(QStringLiteral("IndicatifetCoordonnes1"));
    QMenu *system = configurations->addMenu(tr("&Système"));
    system->setObjectName(QStringLiteral("Systeme1"));
    m_relayAddressAction = system->addAction(tr("Adresse Ip du Relais"));
    m_relayAddressAction->setObjectName(QStringLiteral("AdresseIpduRelais1"));
    m_audioServerAddressAction = system->addAction(tr("Adresse du Serveur Audio"));
    m_audioServerAddressAction->setObjectName(QStringLiteral("AdresseduServeurAudio1"));
    QMenu *beep = configurations->addMenu(tr("Bip si Message Reçu"));
    beep->setObjectName(QStringLiteral("BipsiMessageRecu1"));
    // A QActionGroup is exclusive by default, so checking Oui unchecks Non and the other way
    // round.
    auto *beepChoice = new QActionGroup(this);
    m_beepOnAction = beep->addAction(tr("Oui"));
    m_beepOnAction->setObjectName(QStringLiteral("Oui1"));
    m_beepOffAction = beep->addAction(tr("Non"));
    m_beepOffAction->setObjectName(QStringLiteral("Non1"));
    for (QAction *choice : {m_beepOnAction, m_beepOffAction}) {
        choice->setCheckable(true);
        beepChoice->addAction(choice);
    }
    // triggered fires only on the operator's choice, not on setChecked, so showBeepSetting never
    // echoes back as beepSettingChosen.
    connect(m_beepOnAction, &QAction::triggered, this, [this] { emit beepSettingChosen(true); });
    connect(m_beepOffAction, &QAction::triggered, this, [this] { emit beepSettingChosen(false); });
    m_staleValuesAction = configurations->addAction(tr("Signaler les valeurs non actualisées"));
    m_staleValuesAction->setObjectName(QStringLiteral("StaleValuesMenuEntry"));
    m_staleValuesAction->setCheckable(true);
    m_staleValuesAction->setChecked(true);
    // triggered carries the new checked state, which is passed on as the signal's argument.
    connect(m_staleValuesAction, &QAction::triggered, this, &MainWindow::staleValuesSettingChosen);
    m_notificationsAction = configurations->addAction(tr("Notifications du bureau"));
    m_notificationsAction->setObjectName(QStringLiteral("DesktopNotificationsMenuEntry"));
    m_notificationsAction->setCheckable(true);
    m_notificationsAction->setChecked(true);
    connect(m_notificationsAction, &QAction::triggered, this, &MainWindow::desktopNotificationsSettingChosen);

    QMenu *journal = bar->addMenu(tr("&Journal"));
    journal->setObjectName(QStringLiteral("JournalMenu"));
    QAction *journalEntry = journal->addAction(tr("Journal du site…"));
    journalEntry->setObjectName(QStringLiteral("JournalMenuEntry"));
    journalEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    connect(journalEntry, &QAction::triggered, this, &MainWindow::journalWindowRequested);
    QAction *historyEntry = journal->addAction(tr("Historique des mesures…"));
    historyEntry->setObjectName(QStringLiteral("HistoryMenuEntry"));
    historyEntry->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(historyEntry, &QAction::triggered, this, &MainWindow::historyWindowRequested);

    QMenu *help = bar->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("N1"));
    m_aboutAction = help->addAction(tr("A Propos de"));
    m_aboutAction->setObjectName(QStringLiteral("AProposde1"));
}

QWidget *MainWindow::buildCentralArea()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(buildEventLine());

    auto *body = new QHBoxLayout;
    m_stationsPanel = namedChild<StationsPanel>(central, "GroupBoxConnectes");
    body->addWidget(m_stationsPanel, 0);

    m_tabs = namedChild<QTabWidget>(central, "PageControl1");
    m_vhfTab = namedChild<VhfTab>(m_tabs, "TabSheet1");
    m_uhfTab = namedChild<UhfTab>(m_tabs, "TabSheet3");
    m_atvTab = namedChild<AtvTab>(m_tabs, "TabSheet2");
    m_systemTab = namedChild<SystemTab>(m_tabs, "TabSheet5");
    m_debugTab = namedChild<DebugTab>(m_tabs, "TabSheet6");
    m_tabs->addTab(m_vhfTab, tr("Relais VHF - R7"));
    m_tabs->addTab(m_uhfTab, tr("Relais UHF - FRU2x"));
    m_tabs->addTab(m_atvTab, tr("Relais ATV"));
    m_tabs->addTab(m_systemTab, tr("Informations Système / Mise à Jour"));
    m_tabs->addTab(m_debugTab, QStringLiteral("Debug"));
    // Disabled until enableSiteCommands.
    m_tabs->setTabEnabled(m_tabs->indexOf(m_atvTab), false);
    // The debug tab shows only once the workstation is known to be the maintainers'.
    m_tabs->setTabVisible(m_tabs->indexOf(m_debugTab), false);
    // Only the tabs get stretch 1, so extra width goes to them and the stations panel and side
    // column keep their sizes.
    body->addWidget(m_tabs, 1);

    body->addWidget(buildSideColumn(), 0);
    layout->addLayout(body, 1);
    return central;
}

QWidget *MainWindow::buildEventLine()
{
    auto *line = new QWidget(this);
    auto *caption = new QLabel(tr("Evenements :"), line);
    m_eventLine = namedChild<QLineEdit>(line, "Edit2");
    m_eventLine->setReadOnly(true);
    m_eventLine->setAccessibleName(tr("Evenements"));
    QFont bold = m_eventLine->font();
    bold.setBold(true);
    m_eventLine->setFont(bold);
    QPalette palette = m_eventLine->palette();
    palette.setColor(QPalette::Base, PanelColours::silver);
    palette.setColor(QPalette::Text, Qt::black);
    m_eventLine->setPalette(palette);
    caption->setBuddy(m_eventLine);
    auto *clock = namedChild<Clock>(line, "AbClock1");

    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(m_eventLine, 1);
    layout->addWidget(clock);
    return line;
}

QWidget *MainWindow::buildSideColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *link = new QGroupBox(tr("Connexion "), column);
    m_linkLamp = newLamp(link, "AbLED6", QString(), Lamp::Shape::Round, PanelColours::lime, PanelColours::red);
    m_linkLamp->setLampWidth(20);
    m_linkLamp->setLampHeight(20);
    (new QHBoxLayout(link))->addWidget(m_linkLamp, 0, Qt::AlignCenter);

    auto *address = new QGroupBox(tr("Mon IP  Publique "), column);
    m_publicAddressLabel = namedChild<ValueLabel>(address, "Label7", tr("Mon IP Publique :"),
                                                  QStringLiteral("000.000.000.000"));
    m_publicAddressLabel->setAlignment(Qt::AlignCenter);
    // Selectable so the operator can copy the address.
    m_publicAddressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (new QHBoxLayout(address))->addWidget(m_publicAddressLabel);

    auto *top = new QHBoxLayout;
    top->addWidget(link);
    top->addWidget(address, 1);
    layout->addLayout(top);

    m_messagingPanel = namedChild<MessagingPanel>(column, "GroupBoxMessagerie");
    layout->addWidget(m_messagingPanel, 1);
    column->setMinimumWidth(260);
    // Bounds of the side column's width, in pixels.
    column->setMaximumWidth(340);
    return column;
}

void MainWindow::createSecondaryWindows()
{
    // Every dialog is a child of this window, so it is destroyed with it, and it stays hidden
    // until it is opened.
    m_identityWindow = new IdentityWindow(this);
    m_stationDetailsWindow = new StationDetailsWindow(this);
    m_relayAddressWindow = new RelayAddressWindow(this);
    m_aboutWindow = new AboutWindow(this);
    m_receptionWindow = new ReceptionWindow(this);
    m_testCardWindow = new TestCardWindow(this);
    m_quadWindow = new QuadWindow(this);
    m_localCamerasWindow = new LocalCamerasWindow(this);
    m_accessCodeWindow = new AccessCodeWindow(this);
    m_audioServerAddressWindow = new AudioServerAddressWindow(this);
}

void MainWindow::openWindowsFromTheirControls()
{
    connect(m_identityAction, &QAction::triggered, this, [this] {
        // The same visibility check as open(), but the identity window opens through its own
        // method.
        if (!m_identityWindow->isVisible())
            m_identityWindow->openWithHeldCallSign();
    });
    // open() runs exec(), so the lambda does not return until the dialog closes, while the nested
    // event loop keeps the window updating.
    connect(m_relayAddressAction, &QAction::triggered, this, [this] { open(*m_relayAddressWindow); });
    connect(m_audioServerAddressAction, &QAction::triggered, this, [this] { open(*m_audioServerAddressWindow); });
    connect(m_aboutAction, &QAction::triggered, this, [this] { open(*m_aboutWindow); });
    // The three receivers share one reception window.
    connect(m_atvTab, &AtvTab::testCardWindowRequested, this, [this] { open(*m_testCardWindow); });
    connect(m_atvTab, &AtvTab::receptionWindowRequested, this, [this] { open(*m_receptionWindow); });
    connect(m_atvTab, &AtvTab::localCamerasWindowRequested, this, [this] { open(*m_localCamerasWindow); });
    connect(m_atvTab, &AtvTab::quadWindowRequested, this, [this] { open(*m_quadWindow); });
}

// A group inside a group would otherwise be announced with its parent's
// title: every titled group is named after its own.
void MainWindow::nameGroupsAfterTheirTitles()
{
    for (QGroupBox *group : findChildren<QGroupBox *>()) {
        // Only groups with no accessible name and a non-blank title are named, so names set
        // elsewhere are kept. Titles are trimmed, so "Connexion " becomes "Connexion".
        if (group->accessibleName().isEmpty() && !group->title().trimmed().isEmpty())
            group->setAccessibleName(group->title().trimmed());
    }
}

// Ctrl+Tab and Ctrl+Shift+Tab go through the tabs that can be chosen,
// wherever the focus is in the window.
void MainWindow::switchTabsByKeyboard()
{
    const auto step = [this](int direction) {
        const int count = m_tabs->count();
        // i runs from 1 to count − 1, so the current tab is never picked again. With no other
        // eligible tab, or no tabs at all, nothing changes.
        for (int i = 1; i < count; ++i) {
            // Adding count keeps the remainder positive, because direction * i is never below
            // −(count − 1). With 5 tabs, the first current and the debug tab hidden, going back
            // tries 4 (hidden), then 3, the system tab.
            const int candidate = (m_tabs->currentIndex() + direction * i + count) % count;
            if (m_tabs->isTabVisible(candidate) && m_tabs->isTabEnabled(candidate)) {
                m_tabs->setCurrentIndex(candidate);
                return;
            }
        }
    };
    auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(next, &QShortcut::activated, this, [step] { step(1); });
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this);
    connect(previous, &QShortcut::activated, this, [step] { step(-1); });
    // With Shift held, Tab usually arrives as Key_Backtab, so both sequences are bound to step
    // back.
    auto *previousBacktab = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    connect(previousBacktab, &QShortcut::activated, this, [step] { step(-1); });
}

void MainWindow::open(QDialog &window)
{
    // A dialog that is already showing is left alone rather than entering exec() a second time.
    if (!window.isVisible())
        window.exec();
}

void MainWindow::showEventLine(const QString &text, bool highlighted)
{
    // The cursor moves back to the start only when the text really changes, so repeating the same
    // line leaves the edit as it is.
    if (m_eventLine->text() != text) {
        m_eventLine->setText(text);
        // A line longer than the edit shows its beginning, as a label would.
        m_eventLine->setCursorPosition(0);
    }
    const QColor background = highlighted ? PanelColours::yellow : PanelColours::silver;
    // The palette is replaced only when the colour differs, so a repeated call changes nothing.
    if (m_eventLine->palette().color(QPalette::Base) != background) {
        QPalette palette = m_eventLine->palette();
        palette.setColor(QPalette::Base, background);
        m_eventLine->setPalette(palette);
    }
}

void MainWindow::showLinkUp(bool up)
{
    m_linkLamp->setChecked(up);
}

void MainWindow::showLinkHealth(const QString &text)
{
    // Read as its description on demand: no event every second.
    if (m_linkLamp->toolTip() != text)
        m_linkLamp->setToolTip(text);
}

void MainWindow::showPublicAddress(const QString &address)
{
    m_publicAddressLabel->setValue(address);
}

void MainWindow::showBeepSetting(bool beepOnMessage)
{
    m_beepOnAction->setChecked(beepOnMessage);
    // Both are set, so the pair stays consistent however the group reacts.
    m_beepOffAction->setChecked(!beepOnMessage);
}

void MainWindow::showStaleValuesSetting(bool marked)
{
    m_staleValuesAction->setChecked(marked);
}

void MainWindow::showDesktopNotificationsSetting(bool shown)
{
    m_notificationsAction->setChecked(shown);
}

void MainWindow::showLinkLossNotice(bool shown)
{
    m_linkLossNotice->setVisible(shown);
}

void MainWindow::enableSiteCommands()
{
    m_vhfTab->enableRelayCommands();
    m_uhfTab->enableRelayCommands();
    // Looked up by widget, so the index stays right whatever the tab order.
    m_tabs->setTabEnabled(m_tabs->indexOf(m_atvTab), true);
}

void MainWindow::showDebugTab(bool shown)
{
    m_tabs->setTabVisible(m_tabs->indexOf(m_debugTab), shown);
}

void MainWindow::showFirstTab()
{
    m_tabs->setCurrentWidget(m_vhfTab);
}

bool MainWindow::askVhfClosing()
{
    // Closing the box with Escape or its title bar does not return Ok, so it counts as a refusal.
    QMessageBox question(QMessageBox::Warning, tr("Attention"),
                         tr("Es tu certain de fermer le relais ?"),
                         QMessageBox::Ok | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("VhfClosingConfirmation"));
    return question.exec() == QMessageBox::Ok;
}

bool MainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // Every activation calls this, and the flag makes only the first one count.
        reportFirstActivation();
        break;
    case QEvent::Show:
        if (!m_activationReported)
            QTimer::singleShot(activationFallbackMs, this, &MainWindow::reportFirstActivation);
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void MainWindow::reportFirstActivation()
{
    if (m_activationReported)
        return;
    // Set before emitting, so a slot that triggers a new activation cannot emit firstActivated
    // again.
    m_activationReported = true;
    emit firstActivated();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Listeners hear closing before the base class handles the event. The event is not ignored
    // here, so the window closes after they return.
    emit closing();
    QMainWindow::closeEvent(event);
}
