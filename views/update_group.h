#pragma once

#include <QGroupBox>

#include <array>

class ColourButton;
class QLCDNumber;
class QPlainTextEdit;

// Group "Mise à Jour Programme ": the four buttons of the download of
// updates, the log of its transfers and the count of bytes transferred. It
// shows what it is told and says what the operator asks for.
class UpdateGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit UpdateGroup(QWidget *parent = nullptr);

    // Logged off: only "Connexion" answers; logged on: the three others.
    void showLoggedOn(bool loggedOn);
    // While an action runs, no button answers.
    void showBusy();
    void clearLog();
    void addLogLine(const QString &line);
    void showBytesTransferred(qint64 bytes);

signals:
    void logOnRequested();
    void logOffRequested();
    void applicationDownloadRequested();
    void versionsSheetDownloadRequested();

private:
    enum Button { LogOn, LogOff, DownloadApplication, DownloadVersionsSheet, ButtonCount };

    std::array<ColourButton *, ButtonCount> m_buttons{};
    QPlainTextEdit *m_log;
    QLCDNumber *m_bytesCounter;
};
