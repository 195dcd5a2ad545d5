#pragma once

#include "app/station_settings.h"

#include <QMainWindow>

#include <memory>

class AtvTab;
class Beeper;
class MessageInterpreter;
class AudioWiring;
class Clock;
class DebugTab;
class Lamp;
class MessagingPanel;
class PanelStatusBar;
class SiteLink;
class StationsPanel;
class SystemInfo;
class SystemTab;
class UhfTab;
class VhfTab;
class TForm2;
class TForm3;
class TForm5;
class TForm7;
class TForm9;
class TForm14;
class TForm16;
class TForm17;
class TForm18;
class TForm19;
class UpdatePanel;
class QAction;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTimer;

// The supervision panel. It builds its tabs and groups, creates the secondary
// windows once, runs the start-up initialisation at its first activation and
// saves the station settings when it closes.
class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    TForm1(std::unique_ptr<SystemInfo> systemInfo, QString settingsPath, QWidget *parent = nullptr);
    ~TForm1() override;

    // The start-up initialisation; runs once, later calls do nothing.
    void FormActivate();
    bool isInitialised() const { return m_initialised; }

    StationSettings &settings() { return m_settings; }
    SiteLink *link() const { return m_link; }
    // Audio listening ("Ecoute Audio  " and Timer2).
    AudioWiring *audio() const { return m_audio; }

    // The site server's port; fixed before the initialisation (tests choose their own).
    void setLinkPort(quint16 port) { m_linkPort = port; }
    quint16 linkPort() const { return m_linkPort; }
    const SystemInfo &systemInfo() const { return *m_systemInfo; }

    // The interpreter of the site's reports, and the beep it sounds.
    MessageInterpreter &interpreter() { return *m_interpreter; }
    // Replaces the beep (tests count beeps instead of hearing them).
    void setBeeper(std::unique_ptr<Beeper> beeper);

    // The controller of the group "Mise à Jour Programme ".
    UpdatePanel *updatePanel() const { return m_updatePanel; }

    // Menu
    QAction *Quitter1;
    QAction *IndicatifetCoordonnes1;
    QAction *AdresseIpduRelais1;
    QAction *AdresseduServeurAudio1;
    QAction *Oui1;
    QAction *Non1;
    QAction *AProposde1;
    // Tabs
    QTabWidget *PageControl1;
    VhfTab *TabSheet1;
    UhfTab *TabSheet3;
    AtvTab *TabSheet2;
    SystemTab *TabSheet5;
    DebugTab *TabSheet6;
    // Outside the tabs
    QLineEdit *Edit2;
    Clock *AbClock1;
    Lamp *AbLED6;
    QLabel *Label7;
    MessagingPanel *messaging;
    StationsPanel *stations;
    PanelStatusBar *StatusBar1;
    QTimer *Timer4;
    QTimer *Timer2;
    // Secondary windows, created once, in this order.
    TForm2 *Form2;
    TForm3 *Form3;
    TForm5 *Form5;
    TForm7 *Form7;
    TForm9 *Form9;
    TForm14 *Form14;
    TForm16 *Form16;
    TForm17 *Form17;
    TForm18 *Form18;
    TForm19 *Form19;

signals:
    void initialised();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    QWidget *buildCentralArea();
    QWidget *buildEventLine();
    QWidget *buildSideColumn();
    void createSecondaryWindows();
    void setDebugWorkstation(bool debug);
    void showBeepSetting();
    void FormClose();
    void wireLink();

    std::unique_ptr<SystemInfo> m_systemInfo;
    QString m_settingsPath;
    StationSettings m_settings;
    SiteLink *m_link;
    AudioWiring *m_audio = nullptr; // audio listening, owned as a child
    quint16 m_linkPort = 51201;
    bool m_initialised = false;
    bool m_closed = false;
    std::unique_ptr<Beeper> m_beeper;
    std::unique_ptr<MessageInterpreter> m_interpreter;
    UpdatePanel *m_updatePanel = nullptr;
};
