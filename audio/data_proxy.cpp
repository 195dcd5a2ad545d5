/*
 * Copies each write into a reusable ring slot under one mutex. A worker thread hands each slot to
 * the writer without the lock held, so the writer may be slow while new writes still queue.
 */
#include "audio/data_proxy.h"

#include <algorithm>
#include <chrono>

namespace {
constexpr auto kIdleWait = std::chrono::milliseconds(50);
}

DataProxy::DataProxy(Writer writer)
    : m_writer(std::move(writer))
{
}

DataProxy::~DataProxy()
{
    stop();
}

qint64 DataProxy::write(QByteArrayView data)
{
    std::unique_lock lock(m_mutex);
    if (m_stopping || data.isEmpty())
        return 0;
    // The thread starts with the first write, and again after stop(), whose join leaves it
    // unjoinable.
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    const int next = (m_head + 1) % RingSize;
    if (next == m_tail)
        return 0;
    Entry &entry = m_ring[m_head];
    if (entry.bytes.size() < size_t(data.size()))
        entry.bytes.resize(size_t(data.size()));
    std::copy_n(data.data(), data.size(), entry.bytes.data());
    entry.length = data.size();
    m_head = next;
    lock.unlock();
    m_wake.notify_one();
    return data.size();
}

void DataProxy::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard lock(m_mutex);
    // Drops what was still queued and clears the flag, so that later writes are accepted and start
    // a new thread.
    m_tail = m_head;
    m_stopping = false;
}

void DataProxy::run()
{
    // The entry being written out is swapped with this one, so the ring slot is
    // free again at once and no bytes are copied twice.
    Entry delivering;
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_tail == m_head) {
            // Times out after 50 ms, so a missed wake only delays and m_stopping is checked again.
            m_wake.wait_for(lock, kIdleWait);
            continue;
        }
        std::swap(delivering, m_ring[m_tail]);
        m_tail = (m_tail + 1) % RingSize;
        lock.unlock();
        m_writer(QByteArrayView(delivering.bytes.data(), delivering.length));
        lock.lock();
    }
}
