/*
 * Turns SIGTERM and SIGINT into the shutdownRequested Qt signal through a socket pair. The handler
 * writes the signal number as one byte to the write end, found through a process-wide atomic, and
 * a QSocketNotifier on the read end calls readPending from the event loop. The constructor claims
 * that atomic before installing handlers, and the destructor restores the saved handlers before
 * releasing it.
 */
#include "tools/site_simulator/shutdown_signals.h"

#include <QPointer>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace {

// All a signal handler may look at: lock-free, hence async-signal-safe.
std::atomic<int> shutdownWriteFd{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void forwardShutdownSignal(int signo)
{
    // The write may change errno under the interrupted code, so errno is restored before
    // returning.
    const int savedErrno = errno;
    const int fd = shutdownWriteFd.load();
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signo);
        // Non-blocking: a full pair already holds a pending request.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

ShutdownSignals::ShutdownSignals(QObject *parent)
    : QObject(parent)
{
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0)
        return;
    int expected = -1;
    // Only one instance can hold the slot; a later one closes its pair and stays uninstalled, as
    // isInstalled() then reports.
    if (!shutdownWriteFd.compare_exchange_strong(expected, fds[1])) {
        ::close(fds[0]);
        ::close(fds[1]);
        return;
    }
    m_readFd = fds[0];
    m_writeFd = fds[1];
    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ShutdownSignals::readPending);

    struct sigaction action{};
    action.sa_handler = forwardShutdownSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART keeps system calls interrupted by the signal from failing with EINTR elsewhere in
    // the program.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        ::sigaction(handledSignals[i], &action, &m_previous[i]);
    m_installed = true;
}

ShutdownSignals::~ShutdownSignals()
{
    if (!m_installed)
        return;
    // Handlers go back first, so no signal reaches forwardShutdownSignal after the descriptor is
    // cleared and closed.
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        ::sigaction(handledSignals[i], &m_previous[i], nullptr);
    shutdownWriteFd.store(-1);
    m_notifier->setEnabled(false);
    ::close(m_readFd);
    ::close(m_writeFd);
}

void ShutdownSignals::readPending()
{
    unsigned char numbers[16];
    const ssize_t count = ::read(m_readFd, numbers, sizeof numbers);
    // A slot may delete this object while handling shutdownRequested; the guard ends the loop
    // then. A read of 0 or -1 emits nothing.
    const QPointer<ShutdownSignals> alive(this);
    for (ssize_t i = 0; i < count && alive; ++i)
        emit shutdownRequested(numbers[i]);
}
