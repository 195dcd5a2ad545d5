#pragma once

#include <QObject>

#include <array>

#include <signal.h>

class QSocketNotifier;

// SIGTERM and SIGINT as a Qt signal, so the simulator ends through its event
// loop and closes its connections cleanly. The handler only writes the
// signal number into a socket pair that a notifier reads; it can reach that
// pair through one process-wide descriptor only, so one instance at a time
// is installed. The previous handlers come back with the destructor.
class ShutdownSignals : public QObject
{
    Q_OBJECT

public:
    explicit ShutdownSignals(QObject *parent = nullptr);
    ~ShutdownSignals() override;

    bool isInstalled() const { return m_installed; }

signals:
    void shutdownRequested(int signo);

private:
    static constexpr std::array<int, 2> handledSignals = {SIGTERM, SIGINT};

    void readPending();

    bool m_installed = false;
    int m_readFd = -1;
    int m_writeFd = -1;
    QSocketNotifier *m_notifier = nullptr;
    std::array<struct sigaction, handledSignals.size()> m_previous{};
};
