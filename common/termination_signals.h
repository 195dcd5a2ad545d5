#pragma once

#include <QObject>

#include <array>

#include <signal.h>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the thread that owns
// this object, so that a logout or a "kill" closes the panel the same way as
// its "Quitter" menu (stopping the audio, saving the settings).
//
// A signal handler may do almost nothing: it writes the signal number into a
// socket pair, and a notifier reads it back in the event loop. The handler
// can only reach that socket through one process-wide descriptor, so only one
// instance can be installed at a time; a second one installs nothing. The
// destructor puts back the handlers that were there before.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // False when another instance is installed or the socket pair could not
    // be made; no handler of ours is then in place.
    bool isInstalled() const { return m_installed; }

signals:
    void terminationRequested(int signo);

private:
    static constexpr std::array<int, 3> handledSignals = {SIGTERM, SIGINT, SIGHUP};

    void readPendingSignals();

    bool m_installed = false;
    int m_readFd = -1;
    int m_writeFd = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::array<struct sigaction, handledSignals.size()> m_previousActions{};
};
