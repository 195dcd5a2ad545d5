#pragma once

#include "app/station_settings.h"
#include "audio/listening.h"

#include <QObject>

#include <memory>

class Beeper;
class CommandDispatcher;
class DesktopNotifier;
class FreshnessBinding;
class JournalController;
class MainWindow;
class MessageInterpreter;
class SiteLink;
class SiteState;
class SystemInfo;
class UpdateController;
class QTimer;

// The whole panel: the window, the site's state and the link that feeds it,
// the audio listening, the update transfer and the settings, wired together.
// Built once by the program (or a test); the window's first activation runs
// the start-up initialisation, its closing the shutdown.
class Panel : public QObject
{
    Q_OBJECT
public:
    static constexpr int ReconnectIntervalMs = 2000;
    static constexpr int AudioWatchIntervalMs = AudioListening::WatchIntervalMs;

    // `journalPath` empty: the user's journal.
    Panel(std::unique_ptr<SystemInfo> systemInfo, QString settingsPath, QString journalPath = {},
          QObject *parent = nullptr);
    ~Panel() override;

    MainWindow &window() const { return *m_window; }

    // Loads the settings, shows the station and the workstation, and gives the
    // link the site's address. Runs once; later calls, or calls after the
    // shutdown, do nothing.
    void initialise();
    bool isInitialised() const { return m_initialised; }

    StationSettings &settings() { return m_settings; }
    const SystemInfo &systemInfo() const { return *m_systemInfo; }
    SiteState &siteState() const { return *m_siteState; }
    MessageInterpreter &interpreter() const { return *m_interpreter; }
    SiteLink &link() const { return *m_link; }
    AudioListening &audioListening() const { return *m_audioListening; }
    UpdateController &updateController() const { return *m_updateController; }
    JournalController &journal() const { return *m_journal; }
    QTimer &reconnectTimer() const { return *m_reconnectTimer; }

    // The site server's port; fixed before the initialisation (tests choose their own).
    void setLinkPort(quint16 port) { m_linkPort = port; }
    quint16 linkPort() const { return m_linkPort; }

    // Replaces the chime (tests count beeps instead of hearing them).
    void setBeeper(std::unique_ptr<Beeper> beeper);
    // The desktop notifications, which the program gives and tests leave out
    // (or give one on a bus of their own).
    void setDesktopNotifier(std::unique_ptr<DesktopNotifier> notifier);
    DesktopNotifier *desktopNotifier() const { return m_notifier.get(); }

signals:
    void initialised();

private:
    void wireLink();
    void wireAudio();
    void wireSounds();
    void wireSettings();
    void wireJournal();
    void showSettings();
    void shutDown();

    std::unique_ptr<SystemInfo> m_systemInfo;
    QString m_settingsPath;
    StationSettings m_settings;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<Beeper> m_beeper;
    std::unique_ptr<DesktopNotifier> m_notifier;
    SiteState *m_siteState;
    std::unique_ptr<MessageInterpreter> m_interpreter;
    SiteLink *m_link;
    QTimer *m_reconnectTimer;
    AudioListening *m_audioListening;
    QTimer *m_audioWatchTimer;
    UpdateController *m_updateController;
    FreshnessBinding *m_freshness;
    CommandDispatcher *m_commands;
    JournalController *m_journal;
    quint16 m_linkPort = 51201;
    bool m_initialised = false;
    bool m_closed = false;
};
