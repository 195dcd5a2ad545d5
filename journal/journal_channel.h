#pragma once

#include "journal/record_queue.h"
#include "journal/storage_limits.h"

#include <QObject>

#include <functional>
#include <mutex>
#include <optional>

// What a JournalStore and its writer thread share: the queue of records, the
// store's requests, and the way back for the writer's reports. It lives as
// long as either side, so a writer that outlives its store (a stop that ran
// out of time) still has it, and reports to nobody.
class JournalChannel
{
public:
    explicit JournalChannel(qsizetype capacity);

    RecordQueue &queue() { return m_queue; }

    // The requests, each kept until the writer takes it.
    void requestStop();
    bool stopRequested() const;
    void requestLimits(const StorageLimits &limits);
    std::optional<StorageLimits> takeLimits();
    void requestClear();
    bool takeClear();
    void requestMaintenance();
    bool takeMaintenance();

    // The object the reports are delivered to, on its own thread; null once
    // it stops listening.
    void setReceiver(QObject *receiver);
    // Runs `report` on the receiver's thread through its event loop; does
    // nothing once the receiver is gone.
    void post(std::function<void()> report);

private:
    RecordQueue m_queue;
    mutable std::mutex m_lock;
    QObject *m_receiver = nullptr;
    std::optional<StorageLimits> m_limits;
    bool m_stop = false;
    bool m_clear = false;
    bool m_maintenance = false;
};
