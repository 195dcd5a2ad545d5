#pragma once

#include <QMainWindow>

class AboutWindow;
class AlertLabel;
class AccessCodeWindow;
class AtvTab;
class AudioServerAddressWindow;
class Clock;
class DebugTab;
class IdentityWindow;
class Lamp;
class LocalCamerasWindow;
class MessagingPanel;
class PanelStatusBar;
class QuadWindow;
class ReceptionWindow;
class RelayAddressWindow;
class StationDetailsWindow;
class StationsPanel;
class SystemTab;
class TestCardWindow;
class UhfTab;
class ValueLabel;
class VhfTab;
class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QTabWidget;

// The supervision panel's window: the event line, the connected stations,
// the five tabs, the link lamp, the public address, the direct messages and
// the status bar, and the secondary windows, created once, that its controls
// and menu open. It shows what it is told and says what the operator asks
// for; it holds no state of the site and sends nothing.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    VhfTab &vhfTab() const { return *m_vhfTab; }
    UhfTab &uhfTab() const { return *m_uhfTab; }
    AtvTab &atvTab() const { return *m_atvTab; }
    SystemTab &systemTab() const { return *m_systemTab; }
    DebugTab &debugTab() const { return *m_debugTab; }
    StationsPanel &stationsPanel() const { return *m_stationsPanel; }
    MessagingPanel &messagingPanel() const { return *m_messagingPanel; }
    PanelStatusBar &panelStatusBar() const { return *m_statusBar; }

    IdentityWindow &identityWindow() const { return *m_identityWindow; }
    StationDetailsWindow &stationDetailsWindow() const { return *m_stationDetailsWindow; }
    RelayAddressWindow &relayAddressWindow() const { return *m_relayAddressWindow; }
    AboutWindow &aboutWindow() const { return *m_aboutWindow; }
    ReceptionWindow &receptionWindow() const { return *m_receptionWindow; }
    TestCardWindow &testCardWindow() const { return *m_testCardWindow; }
    QuadWindow &quadWindow() const { return *m_quadWindow; }
    LocalCamerasWindow &localCamerasWindow() const { return *m_localCamerasWindow; }
    AccessCodeWindow &accessCodeWindow() const { return *m_accessCodeWindow; }
    AudioServerAddressWindow &audioServerAddressWindow() const { return *m_audioServerAddressWindow; }

    // The line at the top: the latest transmitter switching or update notice.
    void showEventLine(const QString &text, bool highlighted);
    void showLinkUp(bool up);
    // The link's health, on the "Connexion " lamp's tooltip and description.
    void showLinkHealth(const QString &text);
    void showPublicAddress(const QString &address);
    void showBeepSetting(bool beepOnMessage);
    void showStaleValuesSetting(bool marked);
    void showDesktopNotificationsSetting(bool shown);
    // "Liaison perdue : valeurs non actualisées", heard once by a screen reader when it shows.
    void showLinkLossNotice(bool shown);
    // The commands that need the site's address answer from now on.
    void enableSiteCommands();
    void showDebugTab(bool shown);
    void showFirstTab();

    // "Es tu certain de fermer le relais ?": true when the operator answers OK.
    bool askVhfClosing();
    // Shows a secondary window modally, unless it is already open.
    static void open(QDialog &window);

signals:
    // The first time the window is activated, or shortly after its first
    // showing where the window system never activates it.
    void firstActivated();
    // The window is closing (menu "Quitter", the window manager, the session).
    void closing();
    void beepSettingChosen(bool beepOnMessage);
    void staleValuesSettingChosen(bool marked);
    void desktopNotificationsSettingChosen(bool shown);
    void journalWindowRequested();
    void historyWindowRequested();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildMenu();
    QWidget *buildCentralArea();
    QWidget *buildEventLine();
    QWidget *buildSideColumn();
    void createSecondaryWindows();
    void openWindowsFromTheirControls();
    void nameGroupsAfterTheirTitles();
    void switchTabsByKeyboard();
    void reportFirstActivation();

    QTabWidget *m_tabs;
    VhfTab *m_vhfTab;
    UhfTab *m_uhfTab;
    AtvTab *m_atvTab;
    SystemTab *m_systemTab;
    DebugTab *m_debugTab;
    StationsPanel *m_stationsPanel;
    MessagingPanel *m_messagingPanel;
    PanelStatusBar *m_statusBar;
    QLineEdit *m_eventLine;
    Lamp *m_linkLamp;
    ValueLabel *m_publicAddressLabel;
    QAction *m_identityAction;
    QAction *m_relayAddressAction;
    QAction *m_audioServerAddressAction;
    QAction *m_beepOnAction;
    QAction *m_beepOffAction;
    QAction *m_aboutAction;
    QAction *m_staleValuesAction;
    QAction *m_notificationsAction;
    AlertLabel *m_linkLossNotice;

    IdentityWindow *m_identityWindow;
    StationDetailsWindow *m_stationDetailsWindow;
    RelayAddressWindow *m_relayAddressWindow;
    AboutWindow *m_aboutWindow;
    ReceptionWindow *m_receptionWindow;
    TestCardWindow *m_testCardWindow;
    QuadWindow *m_quadWindow;
    LocalCamerasWindow *m_localCamerasWindow;
    AccessCodeWindow *m_accessCodeWindow;
    AudioServerAddressWindow *m_audioServerAddressWindow;

    bool m_activationReported = false;
};
