/*
 * Drives the update group over FTP. The group's four button signals start a logon, a logoff or a
 * download. The FtpClient reports the start, progress and end of a transfer to the group's log and
 * byte counter, and ends each action with actionFinished. That handler sets the logged-on state,
 * sends the download signals and shows any error. A logon is followed by a directory listing, and
 * only a successful listing marks the session as logged on. Requests are dropped while the client
 * is busy or after shutdown.
 */
#include "app/update_controller.h"

#include "transfer/remote_name.h"
#include "transfer/update_source.h"
#include "views/program_title.h"
#include "views/update_group.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

UpdateController::UpdateController(UpdateGroup &group, QWidget *window, Sources sources, QObject *parent,
                                   FtpTimeouts timeouts)
    : QObject(parent)
    , m_group(group)
    , m_window(window)
    , m_sources(std::move(sources))
    , m_ftp(new FtpClient(this, timeouts))
    , m_lastDirectory(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))
{
    setObjectName(QStringLiteral("UpdateController"));
    m_ftp->setObjectName(QStringLiteral("ipwFTP1"));
    connect(&m_group, &UpdateGroup::logOnRequested, this, &UpdateController::logOn);
    connect(&m_group, &UpdateGroup::logOffRequested, this, &UpdateController::logOff);
    connect(&m_group, &UpdateGroup::applicationDownloadRequested, this, &UpdateController::downloadApplication);
    connect(&m_group, &UpdateGroup::versionsSheetDownloadRequested, this, &UpdateController::downloadVersionsSheet);
    connect(m_ftp, &FtpClient::transferStarted, &m_group,
            [this] { addLogLine(tr(" - Début de Transfert")); });
    connect(m_ftp, &FtpClient::transferProgress, &m_group, &UpdateGroup::showBytesTransferred);
    connect(m_ftp, &FtpClient::transferEnded, &m_group, [this] { addLogLine(tr(" - Fin de Transfert")); });
    connect(m_ftp, &FtpClient::actionFinished, this, &UpdateController::onActionFinished);
    // Shows the initial, logged-off state.
    showState();
}

void UpdateController::setRemoteHost(const QString &address)
{
    m_ftp->setRemoteHost(address);
}

void UpdateController::shutdown()
{
    m_shutDown = true;
    m_ftp->shutdown();
}

bool UpdateController::refusesRequests() const
{
    // A click while the client is busy, or after shutdown, is dropped without a message.
    return m_shutDown || m_ftp->isBusy();
}

void UpdateController::logOn()
{
    if (refusesRequests())
        return;
    m_group.clearLog();
    // The password is the call sign, read now, followed by UpdateSource::passwordSuffix; showBusy
    // runs only when the client accepted the request.
    if (m_ftp->logon(UpdateSource::user, m_sources.callSign() + UpdateSource::passwordSuffix))
        m_group.showBusy();
}

void UpdateController::logOff()
{
    if (refusesRequests())
        return;
    if (m_ftp->logoff())
        m_group.showBusy();
}

void UpdateController::downloadApplication()
{
    if (refusesRequests())
        return;
    const QString latest = m_sources.latestClientFile();
    // A name that would leave the remote directory or the chosen folder, or
    // break a command line, is never proposed nor sent. An empty one goes on
    // and fails in the client like any missing file.
    const RemoteNameVerdict verdict = checkRemoteName(latest);
    if (verdict != RemoteNameVerdict::Accepted && verdict != RemoteNameVerdict::Empty) {
        showError(tr("Le nom de fichier annoncé par le serveur du site est refusé : %1.\n"
                     "Rien n'a été demandé au serveur FTP.")
                      .arg(refusalReason(verdict)));
        return;
    }
    // The announced name is both the remote file and the name proposed in the save dialog.
    downloadTo(latest, QStringLiteral("ZIP (*.zip)"), QStringLiteral("zip"), latest);
}

void UpdateController::downloadVersionsSheet()
{
    if (refusesRequests())
        return;
    // The versions sheet proposes a translated title as the local name instead of the remote one.
    downloadTo(UpdateSource::versionsSheet, QStringLiteral("TXT (*.txt)"), QStringLiteral("txt"), tr("Fiche de Versions"));
}

void UpdateController::downloadTo(const QString &remoteFile, const QString &filter, const QString &suffix,
                                  const QString &proposedName)
{
    const QString localFile = chooseLocalFile(filter, suffix, proposedName);
    // Checked again after the dialog, because a shutdown can arrive while the modal dialog runs
    // its own event loop.
    if (localFile.isEmpty() || m_shutDown)
        return;
    m_group.clearLog();
    if (m_ftp->download(UpdateSource::remoteDirectory, remoteFile, localFile)) {
        m_group.showBusy();
        // Kept until actionFinished reports this download, which then names the file in
        // downloadFinished or downloadFailed.
        m_downloading = remoteFile;
        emit downloadStarted(remoteFile);
    }
}

// A fresh dialog each time, so that an empty proposal really shows an empty
// name rather than the previous one; the folder is remembered between uses.
QString UpdateController::chooseLocalFile(const QString &filter, const QString &suffix, const QString &proposedName)
{
    QFileDialog dialog(m_window);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Choosing an existing file means replacing it: no second question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    // An empty location leaves the dialog in its own default folder.
    if (!m_lastDirectory.isEmpty())
        dialog.setDirectory(m_lastDirectory);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return {};
    m_lastDirectory = QFileInfo(chosen.first()).absolutePath();
    return chosen.first();
}

void UpdateController::onActionFinished(FtpClient::Action action, const FtpResult &result)
{
    // Download signals go out before the error handling, so listeners hear of failures too.
    if (action == FtpClient::Action::Download) {
        // std::exchange hands out the name and clears it in one step.
        const QString remoteFile = std::exchange(m_downloading, {});
        if (result.ok)
            emit downloadFinished(remoteFile);
        else
            emit downloadFailed(remoteFile, result.errorText);
    }
    if (!result.ok) {
        // On failure the buttons return to the last confirmed state, and then the error is shown.
        showState();
        showError(result.errorText);
        return;
    }
    switch (action) {
    case FtpClient::Action::Logon:
        // The listing is not shown: it proves the directory is there, and the
        // buttons change only when it has come.
        if (!m_ftp->listDirectory(UpdateSource::remoteDirectory))
            showState();
        return;
    case FtpClient::Action::ListDirectory:
        m_loggedOn = true;
        break;
    case FtpClient::Action::Logoff:
        m_loggedOn = false;
        break;
    case FtpClient::Action::Download:
        break;
    }
    showState();
}

void UpdateController::addLogLine(const QString &event)
{
    m_group.addLogLine(m_sources.timeOfDay() + event);
}

void UpdateController::showState()
{
    m_group.showLoggedOn(m_loggedOn);
}

void UpdateController::showError(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, programTitle(), text, QMessageBox::Ok,
                    m_window);
    box.setObjectName(QStringLiteral("TransferError"));
    // The text quotes the server, a setting or a path: never read as markup.
    box.setTextFormat(Qt::PlainText);
    // Modal: returns once the box is closed.
    box.exec();
}
