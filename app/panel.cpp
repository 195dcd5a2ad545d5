/*
 * Builds the whole panel and wires its parts together. The constructor creates the window, beeper,
 * site state and interpreter, then the link, bindings, commands, update controller and journal,
 * and connects audio, sounds, settings and journal events. The window's first activation runs
 * initialise, which loads the settings and gives the link and the update controller their
 * addresses. The window's closing runs shutDown, which stops the timers, ends the transfers and
 * listening, saves the settings, and closes the link and the journal. Until initialise runs,
 * m_settings holds defaults, and every lambda reads it when called, so they all see the loaded
 * values later.
 */
#include "app/panel.h"

#include "app/command_dispatcher.h"
#include "app/freshness_binding.h"
#include "app/journal_controller.h"
#include "app/journal_recorder.h"
#include "app/link_health_binding.h"
#include "app/link_status_binding.h"
#include "app/panel_version.h"
#include "app/site_state_binding.h"
#include "app/update_controller.h"
#include "app/window_values_binding.h"
#include "audio/beeper.h"
#include "audio/listening.h"
#include "common/system_info.h"
#include "link/link_health.h"
#include "link/site_link.h"
#include "notify/desktop_notifier.h"
#include "site/site_state.h"
#include "telemetry/message_interpreter.h"
#include "views/main_window.h"
#include "views/messaging_panel.h"
#include "views/panel_status_bar.h"
#include "views/system_tab.h"
#include "views/time_text.h"
#include "views/vhf_tab.h"
#include "views/window_raising.h"

#include <QCoreApplication>
#include <QTime>
#include <QTimer>

namespace {

// On the workstation with this computer name, initialise shows the debug tab and the
// version-update button; on every other workstation they stay hidden.
const QString debugWorkstation = QStringLiteral("PC-ESSA");

// The level bar's tooltip while listening.
QString listeningDetails(const AudioListening::Health &health)
{
    // An empty codec gives an empty tooltip, so the level bar shows no details until listening
    // reports a codec.
    if (health.codec.isEmpty())
        return {};
    // The four arguments fill %1 to %4 in order: codec, packets lost, packets late, and waiting
    // time in milliseconds.
    return QCoreApplication::translate("Panel", "Codec : %1\nPaquets perdus dans la dernière minute : %2\n"
                                                "Paquets en retard dans la dernière minute : %3\n"
                                                "Audio en attente : %4 ms")
        .arg(health.codec)
        .arg(health.lostLastMinute)
        .arg(health.lateLastMinute)
        .arg(health.waitingMs);
}

} // namespace

// Members are initialised in declaration order, and m_siteState is declared before m_interpreter,
// so the interpreter receives a site state that already exists.
Panel::Panel(std::unique_ptr<SystemInfo> systemInfo, QString settingsPath, QString journalPath, QObject *parent)
    : QObject(parent)
    , m_systemInfo(std::move(systemInfo))
    , m_settingsPath(std::move(settingsPath))
    , m_window(std::make_unique<MainWindow>())
    , m_beeper(std::make_unique<ChimeBeeper>())
    , m_siteState(new SiteState(panelVersion(), {}, this))
    , m_interpreter(std::make_unique<MessageInterpreter>(*m_siteState))
{
    setObjectName(QStringLiteral("Panel"));
    // wireLink must run first: the CommandDispatcher below and wireJournal both use m_link.
    wireLink();
    new SiteStateBinding(*m_siteState, *m_window, this);
    // m_freshness must be set before wireSettings, because showSettings calls setMarkStale on it.
    m_freshness = new FreshnessBinding(*m_siteState, *m_window, this);
    new WindowValuesBinding(*m_window, m_settings, this);
    // The call-sign lambda reads m_settings each time it is called, so commands carry the call
    // sign loaded by initialise, not the default.
    m_commands = new CommandDispatcher(*m_window, *m_link, [this] { return m_settings.callSign; }, this);
    // The update controller's three sources are read when it needs them: the call sign, the latest
    // client file the site announced, and the current time as text.
    m_updateController = new UpdateController(
        m_window->systemTab().updateGroup(), m_window.get(),
        UpdateController::Sources{[this] { return m_settings.callSign; },
                                  [this] { return m_siteState->latestClientFile(); },
                                  [] { return longTimeText(QTime::currentTime()); }},
        this);
    JournalOptions journalOptions;
    journalOptions.path = std::move(journalPath);
    m_journal = new JournalController(*m_siteState, m_settings, m_window.get(), journalOptions, this);
    // The remaining wiring runs after m_audioListening, m_commands, m_updateController and
    // m_journal exist, because wireJournal connects to all four.
    wireAudio();
    wireSounds();
    wireSettings();
    wireJournal();
    connect(m_window.get(), &MainWindow::firstActivated, this, &Panel::initialise);
    connect(m_window.get(), &MainWindow::closing, this, &Panel::shutDown);
}

// The destructor is defined here, where the forward-declared types held by unique_ptr members are
// complete.
Panel::~Panel() = default;

void Panel::wireLink()
{
    // Each value is read when the link calls this lambda, so a call sign or locator changed after
    // start-up reaches the site at the next connection.
    m_link = new SiteLink([this] {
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
    new LinkStatusBinding(*m_link, *m_window, this);
    // The LinkHealth has this object as its parent, so the Panel owns it even though no member
    // points to it.
    new LinkHealthBinding(*new LinkHealth(*m_link, {}, this), *m_window, this);
    // The site's values are current only while the link is up.
    connect(m_link, &SiteLink::connected, m_siteState, &SiteState::linkCameUp);
    connect(m_link, &SiteLink::disconnected, m_siteState, &SiteState::linkWentDown);
    connect(m_link, &SiteLink::payloadReceived, this,
            [this](const QByteArray &payload) { m_interpreter->interpret(payload); });

    // The timer starts at construction and ticks every ReconnectIntervalMs (2000 ms).
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setObjectName(QStringLiteral("Timer4"));
    m_reconnectTimer->setInterval(ReconnectIntervalMs);
    // Until the initialisation has set the site's address there is nothing to connect to.
    connect(m_reconnectTimer, &QTimer::timeout, this, [this] {
        // m_initialised is set before setRemote in initialise. Both run in one call while timer
        // ticks wait in the event loop, so no tick ever sees the flag set without an address.
        if (m_initialised)
            m_link->onReconnectTick();
    });
    m_reconnectTimer->start();
}

void Panel::wireAudio()
{
    // Listening sends its payloads through the link and reads the audio server address when it
    // needs it, so it uses the address loaded from the settings.
    m_audioListening = new AudioListening([this](const QString &payload) { m_link->send(payload); },
                                          [this] { return m_settings.audioServerAddress; }, this);
    m_audioListening->setObjectName(QStringLiteral("listening"));
    VhfTab &tab = m_window->vhfTab();
    // The tab shows the idle codec text until listening reports a codec.
    tab.showCodec(AudioListening::idleCodecText());
    connect(&tab, &VhfTab::listeningStartRequested, m_audioListening, &AudioListening::startListening);
    connect(&tab, &VhfTab::listeningStopRequested, m_audioListening, &AudioListening::stopListening);
    connect(m_audioListening, &AudioListening::levelChanged, &tab, &VhfTab::showListeningLevel);
    connect(m_audioListening, &AudioListening::connectedChanged, &tab, &VhfTab::showListeningConnected);
    connect(m_audioListening, &AudioListening::codecTextChanged, &tab, &VhfTab::showCodec);
    // The tab itself is the connection's context, so the connection ends if the tab is destroyed
    // before the listening object.
    connect(m_audioListening, &AudioListening::healthChanged, &tab, [&tab](const AudioListening::Health &health) {
        tab.showListeningDetails(listeningDetails(health));
    });

    m_audioWatchTimer = new QTimer(this);
    m_audioWatchTimer->setObjectName(QStringLiteral("Timer2"));
    // The watch interval is the one AudioListening declares, through AudioWatchIntervalMs.
    m_audioWatchTimer->setInterval(AudioWatchIntervalMs);
    connect(m_audioWatchTimer, &QTimer::timeout, m_audioListening, &AudioListening::onWatchTick);
    m_audioWatchTimer->start();
}

// An update notice always beeps; a direct message beeps when the operator chose so.
void Panel::wireSounds()
{
    connect(m_siteState, &SiteState::latestClientVersionReported, this, [this](const QString &, bool differs) {
        // The beeper is checked because setBeeper may leave it empty.
        if (differs && m_beeper)
            m_beeper->beep();
    });
    connect(m_siteState, &SiteState::directMessageReceived, this, [this] {
        if (m_settings.beepOnMessage && m_beeper)
            m_beeper->beep();
    });
}

void Panel::wireSettings()
{
    // At construction this shows the default settings; initialise shows them again after loading.
    showSettings();
    connect(m_window.get(), &MainWindow::beepSettingChosen, this, [this](bool beepOnMessage) {
        // The beep choice only changes the check mark, since wireSounds reads the flag each time a
        // message arrives.
        m_settings.beepOnMessage = beepOnMessage;
        m_window->showBeepSetting(beepOnMessage);
    });
    connect(m_window.get(), &MainWindow::staleValuesSettingChosen, this, [this](bool marked) {
        // The stale-values choice and the notifications choice run all of showSettings, because
        // each must also reach the freshness binding or the notifier.
        m_settings.markStaleValues = marked;
        showSettings();
    });
    connect(m_window.get(), &MainWindow::desktopNotificationsSettingChosen, this, [this](bool shown) {
        m_settings.desktopNotifications = shown;
        showSettings();
    });
}

// Everything the journal records that does not come through the site's state.
void Panel::wireJournal()
{
    JournalRecorder &recorder = m_journal->recorder();
    connect(m_link, &SiteLink::connected, &recorder,
            [this, &recorder] { recorder.onLinkConnected(m_settings.relayAddress + u':' + QString::number(m_linkPort)); });
    connect(m_link, &SiteLink::disconnected, &recorder, [&recorder](DisconnectReason reason, const QString &error) {
        // reasonText turns the disconnect reason and the error into one line for the journal.
        recorder.onLinkDisconnected(reasonText(reason, error));
    });
    connect(m_commands, &CommandDispatcher::commandGiven, &recorder, &JournalRecorder::onCommandGiven);
    connect(m_audioListening, &AudioListening::listeningStarted, &recorder, &JournalRecorder::onListeningStarted);
    connect(m_audioListening, &AudioListening::listeningStopped, &recorder, &JournalRecorder::onListeningStopped);
    connect(m_updateController, &UpdateController::downloadStarted, &recorder, &JournalRecorder::onDownloadStarted);
    connect(m_updateController, &UpdateController::downloadFinished, &recorder, &JournalRecorder::onDownloadFinished);
    connect(m_updateController, &UpdateController::downloadFailed, &recorder, &JournalRecorder::onDownloadFailed);
    connect(m_window.get(), &MainWindow::journalWindowRequested, m_journal, &JournalController::showJournalWindow);
    connect(m_window.get(), &MainWindow::historyWindowRequested, m_journal, &JournalController::showHistoryWindow);
}

void Panel::showSettings()
{
    m_window->showBeepSetting(m_settings.beepOnMessage);
    m_window->showStaleValuesSetting(m_settings.markStaleValues);
    m_freshness->setMarkStale(m_settings.markStaleValues);
    m_window->showDesktopNotificationsSetting(m_settings.desktopNotifications);
    // The notifier is optional: without one, only the window's check mark follows the setting.
    if (m_notifier)
        m_notifier->setEnabled(m_settings.desktopNotifications);
}

void Panel::setBeeper(std::unique_ptr<Beeper> beeper)
{
    m_beeper = std::move(beeper);
}

// The notifications follow the site and the link; activating a message's
// brings the panel forward with the focus in the answer.
void Panel::setDesktopNotifier(std::unique_ptr<DesktopNotifier> given)
{
    // Passing null removes the notifier and connects nothing. When a notifier is replaced, the old
    // one is deleted and its connections end with it.
    m_notifier = std::move(given);
    if (!m_notifier)
        return;
    DesktopNotifier *notifier = m_notifier.get();
    connect(m_siteState, &SiteState::directMessageReceived, notifier, &DesktopNotifier::onDirectMessage);
    connect(m_siteState, &SiteState::latestClientVersionReported, notifier, &DesktopNotifier::onLatestClientVersion);
    connect(m_link, &SiteLink::connected, notifier, &DesktopNotifier::onLinkConnected);
    connect(m_link, &SiteLink::disconnected, notifier, &DesktopNotifier::onLinkDisconnected);
    // Activating a message notification raises the window and puts the focus in the outgoing
    // message, ready for an answer.
    connect(notifier, &DesktopNotifier::messageNotificationActivated, m_window.get(), [this] {
        bringForward(m_window.get());
        m_window->messagingPanel().focusOutgoingMessage();
    });
    // The new notifier starts in the state the current settings ask for.
    notifier->setEnabled(m_settings.desktopNotifications);
}

void Panel::initialise()
{
    // Once shutDown has run, initialise does nothing, so closing the window before its first
    // activation leaves the settings unloaded and the link without an address.
    if (m_initialised || m_closed)
        return;
    m_initialised = true;

    // The loaded settings replace the defaults as a whole.
    m_settings = SettingsFile(m_settingsPath).load();
    PanelStatusBar &status = m_window->panelStatusBar();
    status.setPanelText(PanelStatusBar::LocatorPanel, m_settings.locator);

    const QString computerName = m_systemInfo->computerName();
    // The debug test is an exact comparison of the whole computer name.
    const bool debug = computerName == debugWorkstation;
    if (debug)
        m_window->systemTab().showVersionUpdateButton();
    m_window->showDebugTab(debug);
    m_window->systemTab().showWorkstation(computerName, m_systemInfo->registeredOwner(), m_systemInfo->userName(),
                                          m_systemInfo->processorText());

    // Only now does the link have an address, and the reconnect ticks start to act.
    m_link->setRemote(m_settings.relayAddress, m_linkPort);
    m_updateController->setRemoteHost(m_settings.ftpAddress);
    m_window->enableSiteCommands();

    status.setPanelText(PanelStatusBar::CallSignPanel, m_settings.callSign);
    status.setPanelText(PanelStatusBar::EmailPanel, m_settings.email);
    showSettings();

    // Seventy spaces separate the title from the version in the caption.
    m_window->setWindowTitle(tr("Relais de Valbrune - AA00AA - Récepteur Déporté via IP")
                             + QString(70, u' ') + panelVersion());
    m_window->showFirstTab();
    // The journal's file is opened once the window is on the screen, by its own thread.
    QTimer::singleShot(0, m_journal, &JournalController::open);
    emit initialised();
}

void Panel::shutDown()
{
    // This guard makes a second closing do nothing.
    if (m_closed)
        return;
    m_closed = true;
    // The timers stop first, so no reconnect or watch tick runs while the parts shut down.
    m_audioWatchTimer->stop();
    m_reconnectTimer->stop();
    // A running download ends now, without logging off.
    m_updateController->shutdown();
    // Audio listening ends before the settings are saved.
    m_audioListening->shutdown();
    // Settings that were never loaded are never written: the file stays as the user left it.
    if (m_initialised)
        SettingsFile(m_settingsPath).save(m_settings);
    // The link is closed after the settings are saved, and the journal stops after the link is
    // closed.
    m_link->close();
    // What is queued is stored, with a limit on the wait.
    m_journal->stop();
}
