#pragma once

#include "transfer/ftp_client.h"

#include <QObject>
#include <QString>

#include <functional>

class QAbstractButton;
class QLCDNumber;
class QPlainTextEdit;
class QWidget;

// The controls of the group "Mise à Jour Programme " that the controller drives.
struct UpdatePanelControls
{
    QAbstractButton *AbColBitBtn9;  // "Connexion"
    QAbstractButton *AbColBitBtn10; // "Déconnexion"
    QAbstractButton *AbColBitBtn11; // "Télécharger Application"
    QAbstractButton *AbColBitBtn12; // "Fiche de Versions"
    QPlainTextEdit *Memo2;          // one line per start and end of a transfer
    QLCDNumber *LMDLEDLabel1;       // bytes of the current transfer
};

// What the controller reads from the rest of the panel, each time it needs it.
struct UpdatePanelSources
{
    std::function<QString()> callSign;
    std::function<QString()> latestClientFile; // "" until the site announces a version
    std::function<QString()> timeOfDay;        // the time written in front of each log line
};

// The controller of the group "Mise à Jour Programme ": logon to the site's
// file server, download of the versions sheet and of the latest panel version,
// logoff. Two states shown by the buttons: logged off (only "Connexion") and
// logged on (the three others). While an action runs all four are disabled;
// when it ends they take the state it leads to, or, when it fails, the state
// they had before, and the client's error text is shown in a message box.
class UpdatePanel : public QObject
{
    Q_OBJECT
public:
    static inline const QString user = QStringLiteral("ftp");
    // Anonymous logon in the usual manner: the password only says who is
    // there, the call sign followed by this suffix.
    static inline const QString passwordSuffix = QStringLiteral("@");
    static inline const QString remoteDirectory = QStringLiteral("/Public/Site VEMOR/Panneau de Controle à Distance");
    static inline const QString versionsSheet = QStringLiteral("Fiche de Versions.txt");

    UpdatePanel(const UpdatePanelControls &controls, UpdatePanelSources sources, QWidget *window,
                FtpTimeouts timeouts = {});

    // The FTP client; its host is the setting "Adresse Ip ftp".
    FtpClient *ipwFTP1;

    void setRemoteHost(const QString &address);
    // At close: ends any transfer at once (its temporary file removed)
    // without logging off; the buttons do nothing afterwards.
    void shutdown();

    void AbColBitBtn9Click();
    void AbColBitBtn10Click();
    void AbColBitBtn11Click();
    void AbColBitBtn12Click();

private:
    void ipwFTP1StartTransfer();
    void ipwFTP1Transfer(qint64 bytesTransferred);
    void ipwFTP1EndTransfer();
    void actionFinished(FtpClient::Action action, bool ok, const QString &errorText);

    // Asks where to save; the log is cleared and the download starts only if
    // the user confirms.
    void downloadTo(const QString &remoteFile, const QString &filter, const QString &suffix,
                    const QString &proposedName);
    QString chooseLocalFile(const QString &filter, const QString &suffix, const QString &proposedName);
    void addLogLine(const QString &event);
    void showBusy();
    void showState();
    void showError(const QString &text);

    UpdatePanelControls m_controls;
    UpdatePanelSources m_sources;
    QWidget *m_window;
    QString m_lastDirectory;
    bool m_loggedOn = false;
    bool m_shutDown = false;
};
