/*
 * A mutex-guarded bounded buffer between the producer and the writer. push() appends or drops, and
 * it signals the condition variable only when the size reaches a quarter of the capacity.
 * waitForWork() sleeps until that threshold is reached, the wake() flag is set or the timeout
 * ends. takeAll() swaps the whole vector out under the lock and clears the wake flag.
 */
#include "journal/record_queue.h"

RecordQueue::RecordQueue(qsizetype capacity)
    : m_capacity(std::max<qsizetype>(capacity, 1))
{
}

bool RecordQueue::push(Record record)
{
    bool kick = false;
    {
        const std::lock_guard guard(m_lock);
        if (m_closed || qsizetype(m_records.size()) >= m_capacity) {
            ++m_dropped;
            return false;
        }
        m_records.push_back(std::move(record));
        // Notifies only on the push that reaches the threshold exactly, not on every push: with
        // capacity 100 that is the 25th record.
        kick = qsizetype(m_records.size()) == std::max<qsizetype>(m_capacity / 4, 1);
    }
    if (kick)
        m_work.notify_one();
    return true;
}

void RecordQueue::takeAll(std::vector<Record> &into)
{
    into.clear();
    const std::lock_guard guard(m_lock);
    into.swap(m_records);
    m_woken = false;
}

void RecordQueue::waitForWork(std::chrono::milliseconds timeout)
{
    std::unique_lock guard(m_lock);
    m_work.wait_for(guard, timeout, [this] {
        return m_woken || qsizetype(m_records.size()) >= std::max<qsizetype>(m_capacity / 4, 1);
    });
    m_woken = false;
}

void RecordQueue::wake()
{
    {
        const std::lock_guard guard(m_lock);
        m_woken = true;
    }
    m_work.notify_one();
}

void RecordQueue::close()
{
    const std::lock_guard guard(m_lock);
    m_closed = true;
}

void RecordQueue::countDropped(qint64 records)
{
    const std::lock_guard guard(m_lock);
    m_dropped += records;
}

qsizetype RecordQueue::size() const
{
    const std::lock_guard guard(m_lock);
    return qsizetype(m_records.size());
}

qint64 RecordQueue::dropped() const
{
    const std::lock_guard guard(m_lock);
    return m_dropped;
}
