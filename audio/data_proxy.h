#pragma once

#include <QByteArrayView>

#include <array>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A ring of 40 entries served by a thread of its own, so that whoever writes
// into a stage returns at once. One entry always stays empty: at most 39
// writes wait, and a write into a full ring is dropped.
class DataProxy
{
public:
    using Writer = std::function<void(QByteArrayView data)>;
    static constexpr int RingSize = 40;

    explicit DataProxy(Writer writer);
    ~DataProxy();
    DataProxy(const DataProxy &) = delete;
    DataProxy &operator=(const DataProxy &) = delete;

    // The bytes queued, or 0 when refused (stopping, empty, ring full).
    qint64 write(QByteArrayView data);
    // Ends the thread; entries still queued are dropped.
    void stop();

private:
    struct Entry
    {
        std::vector<char> bytes; // grows to the largest length it has held
        qsizetype length = 0;
    };

    void run();

    Writer m_writer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::array<Entry, RingSize> m_ring;
    int m_head = 0;
    int m_tail = 0;
    bool m_stopping = false;
    std::thread m_thread;
};
