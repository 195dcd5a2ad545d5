/*
 * Follows the link through three states: Up, Down, and DownReported once outageLasting has fired.
 * onLinkDown starts a single-shot timer just past the threshold. checkOutage reads the clock and
 * rearms the timer if it fired early. onLinkUp stops the timer and reports the ended outage only
 * if it lasted longer than the threshold.
 */
#include "notify/link_outage_watch.h"

#include <QTimer>

#include <chrono>

namespace {

qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

LinkOutageWatch::LinkOutageWatch(Clock clock, qint64 thresholdMs, QObject *parent)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : Clock(steadyMs))
    , m_thresholdMs(thresholdMs)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &LinkOutageWatch::checkOutage);
}

void LinkOutageWatch::onLinkDown()
{
    // Only the first disconnection starts an outage, so a repeat while down keeps the first time
    // and leaves the timer running.
    if (m_state != State::Up)
        return;
    m_state = State::Down;
    m_downSinceMs = m_clock();
    // "Longer than" the threshold: one millisecond past it.
    m_timer->start(std::chrono::milliseconds(m_thresholdMs + 1));
}

void LinkOutageWatch::onLinkUp()
{
    m_timer->stop();
    if (m_state == State::Up)
        return;
    const qint64 downFor = downForMs();
    m_state = State::Up;
    if (downFor > m_thresholdMs)
        emit outageEnded(downFor);
}

void LinkOutageWatch::checkOutage()
{
    if (m_state != State::Down)
        return;
    const qint64 downFor = downForMs();
    if (downFor <= m_thresholdMs) {
        // A timer may fire a little early: wait for the rest.
        m_timer->start(std::chrono::milliseconds(m_thresholdMs - downFor + 1));
        return;
    }
    m_state = State::DownReported;
    emit outageLasting(downFor);
}
