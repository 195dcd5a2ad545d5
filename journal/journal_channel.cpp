/*
 * Each request sets its flag or value under m_lock and then wakes the record queue. The take
 * functions read and reset in one locked step. So a request made twice before the writer looks is
 * taken once, and only the latest limits are kept.
 */
#include "journal/journal_channel.h"

JournalChannel::JournalChannel(qsizetype capacity)
    : m_queue(capacity)
{
}

void JournalChannel::requestStop()
{
    {
        // The flag is set inside the lock, and the queue is woken only after the lock is released.
        const std::lock_guard guard(m_lock);
        m_stop = true;
    }
    m_queue.wake();
}

bool JournalChannel::stopRequested() const
{
    const std::lock_guard guard(m_lock);
    return m_stop;
}

void JournalChannel::requestLimits(const StorageLimits &limits)
{
    {
        const std::lock_guard guard(m_lock);
        m_limits = limits;
    }
    m_queue.wake();
}

std::optional<StorageLimits> JournalChannel::takeLimits()
{
    const std::lock_guard guard(m_lock);
    // This returns the pending limits and leaves none, so each set of limits is taken once.
    return std::exchange(m_limits, std::nullopt);
}

void JournalChannel::requestClear()
{
    {
        const std::lock_guard guard(m_lock);
        m_clear = true;
    }
    m_queue.wake();
}

bool JournalChannel::takeClear()
{
    const std::lock_guard guard(m_lock);
    return std::exchange(m_clear, false);
}

void JournalChannel::requestMaintenance()
{
    {
        const std::lock_guard guard(m_lock);
        m_maintenance = true;
    }
    m_queue.wake();
}

bool JournalChannel::takeMaintenance()
{
    const std::lock_guard guard(m_lock);
    return std::exchange(m_maintenance, false);
}

void JournalChannel::setReceiver(QObject *receiver)
{
    const std::lock_guard guard(m_lock);
    m_receiver = receiver;
}

void JournalChannel::post(std::function<void()> report)
{
    // The lock is held across invokeMethod, and setReceiver takes the same lock. So once
    // setReceiver(nullptr) returns, no later post queues a report to the old receiver.
    const std::lock_guard guard(m_lock);
    // Queued on the receiver: should it be deleted before the event loop
    // gets to it, Qt drops the call with it.
    if (m_receiver)
        QMetaObject::invokeMethod(m_receiver, std::move(report), Qt::QueuedConnection);
}
