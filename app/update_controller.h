#pragma once

#include "transfer/ftp_client.h"

#include <QObject>
#include <QString>

#include <functional>

class UpdateGroup;
class QWidget;

// Drives the download of updates that the group "Mise à Jour Programme "
// asks for: logon to the site's file server, download of the versions sheet
// and of the latest panel version, logoff. Two states shown by the buttons:
// logged off (only "Connexion") and logged on (the three others). While an
// action runs all four are disabled; when it ends they take the state it
// leads to, or, when it fails, the state they had before, and the client's
// error text is shown in a message box.
class UpdateController : public QObject
{
    Q_OBJECT
public:
    // What the controller reads from the rest of the panel, each time it needs it.
    struct Sources
    {
        std::function<QString()> callSign;
        std::function<QString()> latestClientFile; // "" until the site announces a version
        std::function<QString()> timeOfDay;        // the time written in front of each log line
    };

    // `window` parents the file dialog and the error box.
    UpdateController(UpdateGroup &group, QWidget *window, Sources sources, QObject *parent = nullptr,
                     FtpTimeouts timeouts = {});

    FtpClient &ftpClient() const { return *m_ftp; }

    void setRemoteHost(const QString &address);
    // At close: ends any transfer at once (its temporary file removed)
    // without logging off; the buttons do nothing afterwards.
    void shutdown();

    void logOn();
    void logOff();
    void downloadApplication();
    void downloadVersionsSheet();

signals:
    // A download of this remote file began, ended with the file saved, or failed.
    void downloadStarted(const QString &remoteFile);
    void downloadFinished(const QString &remoteFile);
    void downloadFailed(const QString &remoteFile, const QString &error);

private:
    void onActionFinished(FtpClient::Action action, const FtpResult &result);

    // Asks where to save; the log is cleared and the download starts only if
    // the user confirms.
    void downloadTo(const QString &remoteFile, const QString &filter, const QString &suffix,
                    const QString &proposedName);
    QString chooseLocalFile(const QString &filter, const QString &suffix, const QString &proposedName);
    void addLogLine(const QString &event);
    void showState();
    void showError(const QString &text);
    bool refusesRequests() const;

    UpdateGroup &m_group;
    QWidget *m_window;
    Sources m_sources;
    FtpClient *m_ftp;
    QString m_lastDirectory;
    QString m_downloading; // the remote file of the download under way
    bool m_loggedOn = false;
    bool m_shutDown = false;
};
