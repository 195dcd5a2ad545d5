/*
 * Builds the supervision window's menu, event line, tabs and side column, then the site link, the
 * secondary windows, the bindings and the message interpreter. Nothing connects until FormActivate
 * runs, at the first window activation or, failing that, 250 ms after a Show. FormActivate loads
 * the settings, fills the system labels, gives the link and the update panel their addresses and
 * enables the controls that were held back. Timer4 ticks every 2 s from construction but only
 * reaches the link once m_initialised is set. FormClose, reached through closeEvent, stops the
 * timers, the download and the audio, saves the settings only if they were loaded, and closes the
 * link.
 */
#include "app/main_window.h"

#include "app/atv_tab.h"
#include "app/audio_wiring.h"
#include "app/command_wiring.h"
#include "app/debug_tab.h"
#include "app/messaging_panel.h"
#include "app/panel_status_bar.h"
#include "app/panel_version.h"
#include "app/site_link.h"
#include "app/stations_panel.h"
#include "app/system_tab.h"
#include "app/telemetry_binding.h"
#include "app/transfer_wiring.h"
#include "app/uhf_tab.h"
#include "app/vhf_tab.h"
#include "app/window_values_binding.h"
#include "audio/beeper.h"
#include "common/system_info.h"
#include "control/about_window.h"
#include "control/access_code_window.h"
#include "control/address_window.h"
#include "control/identity_window.h"
#include "control/instrument_setup.h"
#include "control/local_cameras_window.h"
#include "control/named_widget.h"
#include "control/quad_window.h"
#include "control/reception_window.h"
#include "control/station_details_window.h"
#include "control/test_card_window.h"
#include "telemetry/message_interpreter.h"
#include "transfer/update_panel.h"
#include "widgets/clock.h"
#include "widgets/colour_button.h"
#include "widgets/panel_colours.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Compared exactly, case included, with the computer name; a match unlocks the Debug tab and the
// system tab's Button1.
const QString debugWorkstation = QStringLiteral("PC-ESSA");
constexpr int reconnectIntervalMs = 2000;
// Timer2 is only created here, not started; the audio wiring takes it over.
constexpr int audioWatchIntervalMs = 300;
// When the window system never activates the window (no window manager,
// focus-stealing prevention), the initialisation still runs shortly after the
// first showing.
constexpr int initialisationFallbackMs = 250;
} // namespace

// The order matters: wireLink hands StatusBar1, AbLED6 and the Debug tab's Memo4 to the link, so
// it runs after buildCentralArea and setStatusBar. The interpreter's connection at the end needs
// m_link to exist.
TForm1::TForm1(std::unique_ptr<SystemInfo> systemInfo, QString settingsPath, QWidget *parent)
    : QMainWindow(parent)
    , m_systemInfo(std::move(systemInfo))
    , m_settingsPath(std::move(settingsPath))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Récepteur Déporté Relais de Valbrune"));

    buildMenu();
    setCentralWidget(buildCentralArea());
    StatusBar1 = namedChild<PanelStatusBar>(this, "StatusBar1");
    setStatusBar(StatusBar1);
    // Panel 3 reads "Non Connecté" until the link reports; panels 5, 0 and 1 are filled in
    // FormActivate.
    StatusBar1->setPanelText(3, QStringLiteral("Non Connecté"));

    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    Timer4->setInterval(reconnectIntervalMs);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(audioWatchIntervalMs);
    wireLink();
    // Runs from construction; its ticks are ignored until the initialisation (see wireLink).
    Timer4->start();

    createSecondaryWindows();
    // Operator commands, window openers and the windows' values (owned by this window).
    new WindowValuesBinding(*this);
    new CommandWiring(*this);
    resize(1280, 800);

    // Every verified payload goes to the interpreter, which writes the widgets.
    m_beeper = std::make_unique<ChimeBeeper>();
    // The interpreter's view is built over this window and the current beeper, which is why
    // setBeeper must update the interpreter too.
    m_interpreter = std::make_unique<MessageInterpreter>(telemetryViewOf(*this, *m_beeper));
    connect(m_link, &SiteLink::payloadReceived, this,
            [this](const QByteArray &payload) { m_interpreter->InterpretMessage(payload); });

    // Downloads of updates from the site's file server.
    m_updatePanel = wireTransfer(*this);
    // Audio listening: its buttons, lamp, bar, label and Timer2.
    m_audio = new AudioWiring(*this);
}

TForm1::~TForm1() = default;

// The interpreter gets the new beeper before m_beeper is replaced, so the old one is destroyed
// only after nothing points at it.
void TForm1::setBeeper(std::unique_ptr<Beeper> beeper)
{
    m_interpreter->setBeeper(beeper.get());
    m_beeper = std::move(beeper);
}

void TForm1::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    Quitter1 = bar->addAction(QStringLiteral("&Quitter"));
    Quitter1->setObjectName(QStringLiteral("Quitter1"));
    connect(Quitter1, &QAction::triggered, this, &QWidget::close);

    QMenu *configurations = bar->addMenu(QStringLiteral("&Configurations"));
    configurations->setObjectName(QStringLiteral("Configurations1"));
    IndicatifetCoordonnes1 = configurations->addAction(QStringLiteral("Indicatif et Coordonnées"));
    IndicatifetCoordonnes1->setObjectName(QStringLiteral("IndicatifetCoordonnes1"));
    QMenu *system = configurations->addMenu(QStringLiteral("&Système"));
    system->setObjectName(QStringLiteral("Systeme1"));
    AdresseIpduRelais1 = system->addAction(QStringLiteral("Adresse Ip du Relais"));
    AdresseIpduRelais1->setObjectName(QStringLiteral("AdresseIpduRelais1"));
    AdresseduServeurAudio1 = system->addAction(QStringLiteral("Adresse du Serveur Audio"));
    AdresseduServeurAudio1->setObjectName(QStringLiteral("AdresseduServeurAudio1"));
    QMenu *beep = configurations->addMenu(QStringLiteral("Bip si Message Reçu"));
    beep->setObjectName(QStringLiteral("BipsiMessageRecu1"));
    // The group makes Oui and Non exclusive; it is a child of this window.
    auto *beepChoice = new QActionGroup(this);
    Oui1 = beep->addAction(QStringLiteral("Oui"));
    Oui1->setObjectName(QStringLiteral("Oui1"));
    Non1 = beep->addAction(QStringLiteral("Non"));
    Non1->setObjectName(QStringLiteral("Non1"));
    for (QAction *choice : {Oui1, Non1}) {
        choice->setCheckable(true);
        beepChoice->addAction(choice);
    }
    // Each choice writes the setting and then re-syncs both checks from it, so the menu always
    // mirrors m_settings.beepOnMessage.
    connect(Oui1, &QAction::triggered, this, [this] {
        m_settings.beepOnMessage = true;
        showBeepSetting();
    });
    connect(Non1, &QAction::triggered, this, [this] {
        m_settings.beepOnMessage = false;
        showBeepSetting();
    });
    // This shows the default StationSettings value; FormActivate shows the loaded value again.
    showBeepSetting();

    QMenu *help = bar->addMenu(QStringLiteral("?"));
    help->setObjectName(QStringLiteral("N1"));
    AProposde1 = help->addAction(QStringLiteral("A Propos de"));
    AProposde1->setObjectName(QStringLiteral("AProposde1"));
}

QWidget *TForm1::buildCentralArea()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(buildEventLine());

    auto *body = new QHBoxLayout;
    stations = namedChild<StationsPanel>(central, "GroupBoxConnectes");
    body->addWidget(stations, 0);

    PageControl1 = namedChild<QTabWidget>(central, "PageControl1");
    TabSheet1 = namedChild<VhfTab>(PageControl1, "TabSheet1");
    TabSheet3 = namedChild<UhfTab>(PageControl1, "TabSheet3");
    TabSheet2 = namedChild<AtvTab>(PageControl1, "TabSheet2");
    TabSheet5 = namedChild<SystemTab>(PageControl1, "TabSheet5");
    TabSheet6 = namedChild<DebugTab>(PageControl1, "TabSheet6");
    PageControl1->addTab(TabSheet1, QStringLiteral("Relais VHF - R7"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Relais UHF - FRU2x"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Relais ATV"));
    PageControl1->addTab(TabSheet5, QStringLiteral("Informations Système / Mise à Jour"));
    PageControl1->addTab(TabSheet6, QStringLiteral("Debug"));
    // Stays disabled until FormActivate enables it.
    PageControl1->setTabEnabled(PageControl1->indexOf(TabSheet2), false);
    // The debug tab shows only once the workstation is known to be the maintainers'.
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), false);
    // Stretch 1 gives the tabs all the spare width; the stations panel and the side column keep
    // their sizes.
    body->addWidget(PageControl1, 1);

    body->addWidget(buildSideColumn(), 0);
    layout->addLayout(body, 1);
    return central;
}

QWidget *TForm1::buildEventLine()
{
    auto *line = new QWidget(this);
    auto *caption = new QLabel(QStringLiteral("Evenements :"), line);
    Edit2 = namedChild<QLineEdit>(line, "Edit2");
    Edit2->setReadOnly(true);
    Edit2->setAccessibleName(QStringLiteral("Evenements"));
    QFont bold = Edit2->font();
    bold.setBold(true);
    Edit2->setFont(bold);
    QPalette palette = Edit2->palette();
    palette.setColor(QPalette::Base, PanelColours::silver);
    palette.setColor(QPalette::Text, Qt::black);
    Edit2->setPalette(palette);
    caption->setBuddy(Edit2);
    AbClock1 = namedChild<Clock>(line, "AbClock1");

    auto *layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(Edit2, 1);
    layout->addWidget(AbClock1);
    return line;
}

QWidget *TForm1::buildSideColumn()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *link = new QGroupBox(QStringLiteral("Connexion "), column);
    AbLED6 = newLamp(link, "AbLED6", QString(), Lamp::Shape::Round, PanelColours::lime, PanelColours::red);
    AbLED6->setLampWidth(20);
    AbLED6->setLampHeight(20);
    (new QHBoxLayout(link))->addWidget(AbLED6, 0, Qt::AlignCenter);

    auto *address = new QGroupBox(QStringLiteral("Mon IP  Publique "), column);
    // Placeholder until an address is shown; it is selectable so that it can be copied.
    Label7 = namedChild<QLabel>(address, "Label7", QStringLiteral("000.000.000.000"));
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setAccessibleName(QStringLiteral("Mon IP Publique"));
    Label7->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (new QHBoxLayout(address))->addWidget(Label7);

    auto *top = new QHBoxLayout;
    top->addWidget(link);
    top->addWidget(address, 1);
    layout->addLayout(top);

    messaging = namedChild<MessagingPanel>(column, "GroupBoxMessagerie");
    layout->addWidget(messaging, 1);
    // The column is held between 260 and 340 px, so widening the window widens the tabs.
    column->setMinimumWidth(260);
    column->setMaximumWidth(340);
    return column;
}

void TForm1::createSecondaryWindows()
{
    Form2 = new TForm2(this);
    Form3 = new TForm3(this);
    Form5 = new TForm5(this);
    Form7 = new TForm7(this);
    Form9 = new TForm9(this);
    Form14 = new TForm14(this);
    Form16 = new TForm16(this);
    Form17 = new TForm17(this);
    Form18 = new TForm18(this);
    Form19 = new TForm19(this);
}

void TForm1::wireLink()
{
    // Through this view the link writes directly to the status bar, the connection lamp and the
    // Debug tab's Memo4.
    const SiteLink::View view{StatusBar1, AbLED6, TabSheet6->Memo4};
    // The lambda reads m_settings and the system info when it is called, so details changed
    // through the menus reach the site at the next connection without rebuilding the link.
    m_link = new SiteLink(view, [this] {
        // The workstation is asked again at every connection.
        return IdentityValues{panelVersion(),
                              m_settings.email,
                              m_systemInfo->computerName(),
                              m_systemInfo->registeredOwner(),
                              m_settings.locator,
                              m_settings.callSign,
                              m_settings.firstName,
                              m_settings.locality};
    }, this);
    // Until the initialisation has set the site's address there is nothing to connect to.
    connect(Timer4, &QTimer::timeout, this, [this] {
        if (m_initialised)
            m_link->Timer4Timer();
    });
    // BitBtn1 and BitBtn2 switch the link's own trace on and off.
    connect(TabSheet6->BitBtn1, &QPushButton::clicked, this, [this] { m_link->setLinkTrace(true); });
    connect(TabSheet6->BitBtn2, &QPushButton::clicked, this, [this] { m_link->setLinkTrace(false); });
}

bool TForm1::event(QEvent *event)
{
    // WindowActivate comes at every activation; after the first run FormActivate returns at once.
    switch (event->type()) {
    case QEvent::WindowActivate:
        FormActivate();
        break;
    case QEvent::Show:
        // Each Show before the initialisation schedules another fallback; the extra shots are
        // harmless because FormActivate is guarded. Example: shown at t=0 and never activated, the
        // initialisation runs at about t=250 ms.
        if (!m_initialised)
            QTimer::singleShot(initialisationFallbackMs, this, &TForm1::FormActivate);
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TForm1::FormActivate()
{
    // The m_closed check stops a late fallback shot from loading settings or touching the link
    // after the window has closed.
    if (m_initialised || m_closed)
        return;
    // Set before any work, so an activation during the loading returns at once; it also lets
    // Timer4's ticks reach the link.
    m_initialised = true;

    // Replaces whatever the menus changed before the initialisation, such as the beep choice.
    m_settings = SettingsFile(m_settingsPath).LoadSettings();
    StatusBar1->setPanelText(5, m_settings.locator);

    const QString computerName = m_systemInfo->computerName();
    // A false result hides the Debug tab; Button1 is only ever shown, never hidden (see
    // setDebugWorkstation).
    setDebugWorkstation(computerName == debugWorkstation);

    TabSheet5->Label25->setText(computerName);
    TabSheet5->Label27->setText(m_systemInfo->registeredOwner());
    TabSheet5->Label29->setText(m_systemInfo->userName());
    TabSheet5->Label31->setText(m_systemInfo->processorText());

    // The address comes from the settings, the port from setLinkPort or the default of 51201.
    m_link->setRemote(m_settings.relayAddress, m_linkPort);
    m_updatePanel->setRemoteHost(m_settings.ftpAddress);

    // These four buttons and the ATV tab become usable only after the initialisation.
    for (ColourButton *button :
         {TabSheet1->AbColBitBtn5, TabSheet1->AbColBitBtn6, TabSheet3->AbColBitBtn3, TabSheet3->AbColBitBtn4})
        button->setEnabled(true);
    PageControl1->setTabEnabled(PageControl1->indexOf(TabSheet2), true);

    StatusBar1->setPanelText(0, m_settings.callSign);
    StatusBar1->setPanelText(1, m_settings.email);
    showBeepSetting();

    // Seventy spaces separate the caption from the version in the title.
    setWindowTitle(QStringLiteral("Relais de Valbrune - AA00AA - Récepteur Déporté via IP") + QString(70, u' ')
                   + panelVersion());
    PageControl1->setCurrentWidget(TabSheet1);
    // Emitted last, once the settings, the addresses and the controls are in place.
    emit initialised();
}

void TForm1::setDebugWorkstation(bool debug)
{
    if (debug)
        TabSheet5->Button1->setVisible(true);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), debug);
}

void TForm1::showBeepSetting()
{
    Oui1->setChecked(m_settings.beepOnMessage);
    Non1->setChecked(!m_settings.beepOnMessage);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // FormClose runs before the base handler; its guard makes any later close do nothing.
    FormClose();
    QMainWindow::closeEvent(event);
}

void TForm1::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    // Timer4 stops before the teardown, so no reconnection tick can reach the link while it is
    // being closed.
    Timer2->stop();
    Timer4->stop();
    // A running download ends now, without logging off.
    m_updatePanel->shutdown();
    m_audio->stop(); // audio listening ends before the settings are saved
    // Settings that were never loaded are never written: the file stays as the user left it.
    if (m_initialised)
        SettingsFile(m_settingsPath).SaveSettings(m_settings);
    // Closed last, after the download and the audio have stopped and the settings have been saved.
    m_link->close();
}
