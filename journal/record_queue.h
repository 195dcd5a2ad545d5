#pragma once

#include "journal/history_values.h"
#include "journal/journal_event.h"

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <variant>
#include <vector>

// What the window's thread hands the journal's writer: at most `capacity`
// records waiting. push() never blocks for longer than a short lock and never
// lets the queue grow: at the bound the record is dropped and counted. The
// writer is woken when a quarter of the bound is waiting, and otherwise
// takes what waits at its own pace.
class RecordQueue
{
public:
    using Record = std::variant<JournalEvent, Sample, TransmitterChange>;

    explicit RecordQueue(qsizetype capacity);

    qsizetype capacity() const { return m_capacity; }

    // False when the record was dropped: the queue is full or closed.
    bool push(Record record);
    // Moves everything waiting into `into` (emptied first).
    void takeAll(std::vector<Record> &into);
    // Waits until a quarter of the bound waits, wake() is called, or the time is up.
    void waitForWork(std::chrono::milliseconds timeout);
    void wake();
    // Records pushed after close() are dropped and counted.
    void close();

    // Records the writer had to drop (a full disk, no journal): counted with
    // the queue's own.
    void countDropped(qint64 records);

    qsizetype size() const;
    qint64 dropped() const;

private:
    mutable std::mutex m_lock;
    std::condition_variable m_work;
    std::vector<Record> m_records;
    qsizetype m_capacity;
    qint64 m_dropped = 0;
    bool m_woken = false;
    bool m_closed = false;
};
