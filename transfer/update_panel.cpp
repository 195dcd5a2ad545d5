/*
 * Drives the update group: four buttons start FTP actions on the client, and the client's signals
 * come back here to log the start and end of each transfer, show the byte count and settle the
 * buttons. An action starts only when the client is idle and shutdown has not run. Once it starts,
 * all four buttons stay disabled until actionFinished arrives. A logon counts as done only after
 * the remote directory has been listed, so m_loggedOn changes on that listing and on logoff, and
 * the buttons are recomputed from it. Each download first asks for a local file through a save
 * dialog.
 */
#include "transfer/update_panel.h"

#include "transfer/remote_name.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLCDNumber>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStandardPaths>

// The client is a child of this object, so it is deleted with the panel. m_lastDirectory starts at
// the user's download folder, or empty if the platform reports none.
UpdatePanel::UpdatePanel(const UpdatePanelControls &controls, UpdatePanelSources sources, QWidget *window,
                         FtpTimeouts timeouts)
    : QObject(window)
    , ipwFTP1(new FtpClient(this, timeouts))
    , m_controls(controls)
    , m_sources(std::move(sources))
    , m_window(window)
    , m_lastDirectory(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation))
{
    setObjectName(QStringLiteral("UpdatePanel"));
    ipwFTP1->setObjectName(QStringLiteral("ipwFTP1"));
    connect(m_controls.AbColBitBtn9, &QAbstractButton::clicked, this, &UpdatePanel::AbColBitBtn9Click);
    connect(m_controls.AbColBitBtn10, &QAbstractButton::clicked, this, &UpdatePanel::AbColBitBtn10Click);
    connect(m_controls.AbColBitBtn11, &QAbstractButton::clicked, this, &UpdatePanel::AbColBitBtn11Click);
    connect(m_controls.AbColBitBtn12, &QAbstractButton::clicked, this, &UpdatePanel::AbColBitBtn12Click);
    connect(ipwFTP1, &FtpClient::transferStarted, this, &UpdatePanel::ipwFTP1StartTransfer);
    connect(ipwFTP1, &FtpClient::transferProgress, this, &UpdatePanel::ipwFTP1Transfer);
    connect(ipwFTP1, &FtpClient::transferEnded, this, &UpdatePanel::ipwFTP1EndTransfer);
    connect(ipwFTP1, &FtpClient::actionFinished, this, &UpdatePanel::actionFinished);
    // Starts in the logged-off state, with only the logon button enabled.
    showState();
}

void UpdatePanel::setRemoteHost(const QString &address)
{
    ipwFTP1->setRemoteHost(address);
}

void UpdatePanel::shutdown()
{
    m_shutDown = true;
    ipwFTP1->shutdown();
}

void UpdatePanel::AbColBitBtn9Click()
{
    if (m_shutDown || ipwFTP1->isBusy())
        return;
    m_controls.Memo2->clear();
    // The password is the call sign with the suffix added, e.g. "F1ABC" gives "F1ABC@". The
    // buttons are disabled only when the client accepts the request; the outcome arrives later in
    // actionFinished.
    if (ipwFTP1->logon(user, m_sources.callSign() + passwordSuffix))
        showBusy();
}

void UpdatePanel::AbColBitBtn10Click()
{
    if (m_shutDown || ipwFTP1->isBusy())
        return;
    if (ipwFTP1->logoff())
        showBusy();
}

void UpdatePanel::AbColBitBtn11Click()
{
    if (m_shutDown || ipwFTP1->isBusy())
        return;
    const QString latest = m_sources.latestClientFile();
    // A name that would leave the remote directory or the chosen folder, or
    // break a command line, is never proposed nor sent. An empty one goes on
    // and fails in the client like any missing file.
    const RemoteNameVerdict verdict = checkRemoteName(latest);
    if (verdict != RemoteNameVerdict::Accepted && verdict != RemoteNameVerdict::Empty) {
        showError(QStringLiteral("Le nom de fichier annoncé par le serveur du site est refusé : %1.\n"
                                 "Rien n'a été demandé au serveur FTP.")
                      .arg(refusalReason(verdict)));
        return;
    }
    // The remote name is also the proposed local name, so the checks above cover both.
    downloadTo(latest, QStringLiteral("ZIP (*.zip)"), QStringLiteral("zip"), latest);
}

void UpdatePanel::AbColBitBtn12Click()
{
    if (m_shutDown || ipwFTP1->isBusy())
        return;
    downloadTo(versionsSheet, QStringLiteral("TXT (*.txt)"), QStringLiteral("txt"), QStringLiteral("Fiche de Versions"));
}

void UpdatePanel::downloadTo(const QString &remoteFile, const QString &filter, const QString &suffix,
                             const QString &proposedName)
{
    const QString localFile = chooseLocalFile(filter, suffix, proposedName);
    // The dialog runs its own event loop, so shutdown may have been called while it was open. A
    // cancelled dialog also ends here, as an empty name.
    if (localFile.isEmpty() || m_shutDown)
        return;
    m_controls.Memo2->clear();
    if (ipwFTP1->download(remoteDirectory, remoteFile, localFile))
        showBusy();
}

// A fresh dialog each time, so that an empty proposal really shows an empty
// name rather than the previous one; the folder is remembered between uses.
QString UpdatePanel::chooseLocalFile(const QString &filter, const QString &suffix, const QString &proposedName)
{
    QFileDialog dialog(m_window);
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Choosing an existing file means replacing it: no second question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(filter);
    // With a default suffix, a name typed without an extension gets ".zip" or ".txt" added.
    dialog.setDefaultSuffix(suffix);
    if (!m_lastDirectory.isEmpty())
        dialog.setDirectory(m_lastDirectory);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return {};
    // Only a confirmed choice moves the remembered folder; a cancelled dialog leaves it as it was.
    m_lastDirectory = QFileInfo(chosen.first()).absolutePath();
    return chosen.first();
}

void UpdatePanel::ipwFTP1StartTransfer()
{
    addLogLine(QStringLiteral(" - Début de Transfert"));
}

void UpdatePanel::ipwFTP1Transfer(qint64 bytesTransferred)
{
    m_controls.LMDLEDLabel1->display(QString::number(bytesTransferred));
}

void UpdatePanel::ipwFTP1EndTransfer()
{
    addLogLine(QStringLiteral(" - Fin de Transfert"));
}

void UpdatePanel::actionFinished(FtpClient::Action action, bool ok, const QString &errorText)
{
    // On failure m_loggedOn is left as it was, so showState brings back the buttons of the state
    // before the action.
    if (!ok) {
        showState();
        showError(errorText);
        return;
    }
    switch (action) {
    // A successful logon does not end the action yet: the listing starts at once and the buttons
    // stay disabled. If the listing cannot be started, they fall back to the logged-off state,
    // since m_loggedOn is still false.
    case FtpClient::Action::Logon:
        // The listing is not shown: it proves the directory is there, and the
        // buttons change only when it has come.
        if (!ipwFTP1->listDirectory(remoteDirectory))
            showState();
        return;
    case FtpClient::Action::ListDirectory:
        m_loggedOn = true;
        break;
    case FtpClient::Action::Logoff:
        m_loggedOn = false;
        break;
    // A download changes no state, so the buttons come back as they were.
    case FtpClient::Action::Download:
        break;
    }
    showState();
}

void UpdatePanel::addLogLine(const QString &event)
{
    m_controls.Memo2->appendPlainText(m_sources.timeOfDay() + event);
}

void UpdatePanel::showBusy()
{
    // All four are greyed while an action runs, whichever state it started from.
    for (QAbstractButton *button :
         {m_controls.AbColBitBtn9, m_controls.AbColBitBtn10, m_controls.AbColBitBtn11, m_controls.AbColBitBtn12})
        button->setEnabled(false);
}

void UpdatePanel::showState()
{
    m_controls.AbColBitBtn9->setEnabled(!m_loggedOn);
    for (QAbstractButton *button : {m_controls.AbColBitBtn10, m_controls.AbColBitBtn11, m_controls.AbColBitBtn12})
        button->setEnabled(m_loggedOn);
}

void UpdatePanel::showError(const QString &text)
{
    // The box is modal over the panel window and uses the application's display name as its title.
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok,
                    m_window);
    box.setObjectName(QStringLiteral("TransferError"));
    // The text quotes the server, a setting or a path: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
