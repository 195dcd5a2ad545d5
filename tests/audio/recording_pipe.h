#pragma once

#include "audio/pipe.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>
#include <condition_variable>
#include <mutex>

// A chain stage for tests: remembers what it was given and how often it
// opened; it can provide a format of its own, and hold writes or opens at a
// gate (a held open keeps whoever started it, and its provider's activation).
class RecordingPipe : public AudioPipe
{
public:
    explicit RecordingPipe(const QString &name = QStringLiteral("recording"))
        : AudioPipe(name)
    {
    }
    ~RecordingPipe() override
    {
        // Opening the gate and releasing opens here wakes any thread still waiting in `doWrite` or
        // `doOpen`, so none waits on a condition variable that is being destroyed.
        openGate();
        releaseOpens();
    }

    QList<QByteArray> formats() const
    {
        QMutexLocker lock(&m_mutex);
        return m_formats;
    }
    QList<QByteArray> writes() const
    {
        QMutexLocker lock(&m_mutex);
        return m_writes;
    }
    int opens() const { return m_opens; }
    int closes() const { return m_closes; }

    void setOwnFormat(const QByteArray &record)
    {
        QMutexLocker lock(&m_mutex);
        m_ownFormat = record;
    }
    bool produce(const QByteArray &data) { return newData(data); }
    void forward() { forwardFormat(true); }
    void refuseFormats(bool refuse) { m_refuseFormats = refuse; }

    // Writes wait at the gate until it opens; `blockedWrites` counts them.
    void closeGate()
    {
        std::lock_guard lock(m_gateMutex);
        m_gateOpen = false;
    }
    void openGate()
    {
        {
            std::lock_guard lock(m_gateMutex);
            m_gateOpen = true;
        }
        // Notified after the lock is dropped; both kinds of waiter wake, and an open held by
        // `m_holdOpens` goes back to waiting.
        m_gateSignal.notify_all();
    }
    int blockedWrites() const { return m_blocked; }

    void holdOpens()
    {
        std::lock_guard lock(m_gateMutex);
        m_holdOpens = true;
    }
    void releaseOpens()
    {
        {
            std::lock_guard lock(m_gateMutex);
            m_holdOpens = false;
        }
        m_gateSignal.notify_all();
    }
    int heldOpens() const { return m_heldOpens; }

    bool applyFormat(QByteArrayView record, AudioPipe *provider, bool restore) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_formats.append(record.toByteArray());
        }
        // The record is kept before the base call, so refused formats are listed too, and the base
        // still passes it on even when refusing.
        const bool passedOn = AudioPipe::applyFormat(record, provider, restore);
        return passedOn && !m_refuseFormats;
    }

protected:
    bool doOpen() override
    {
        {
            std::unique_lock lock(m_gateMutex);
            if (m_holdOpens) {
                ++m_heldOpens;
                // `m_heldOpens` counts opens that found the hold set, not those still waiting. The
                // open is counted only after the gate lock is released.
                m_gateSignal.wait(lock, [this] { return !m_holdOpens; });
            }
        }
        ++m_opens;
        m_open = true;
        return true;
    }
    void doClose() override
    {
        ++m_closes;
        m_open = false;
    }
    bool isOpen() const override { return m_open; }
    qint64 doWrite(QByteArrayView data) override
    {
        {
            std::unique_lock lock(m_gateMutex);
            // As with opens, `m_blocked` keeps counting after the gate reopens.
            if (!m_gateOpen) {
                ++m_blocked;
                m_gateSignal.wait(lock, [this] { return m_gateOpen; });
            }
        }
        // `m_mutex` is taken only after the gate lock is gone, so the two mutexes are never held
        // together.
        QMutexLocker lock(&m_mutex);
        m_writes.append(data.toByteArray());
        return data.size();
    }
    QByteArray ownFormat() const override
    {
        QMutexLocker lock(&m_mutex);
        return m_ownFormat;
    }

private:
    mutable QMutex m_mutex;
    QList<QByteArray> m_formats;
    QList<QByteArray> m_writes;
    QByteArray m_ownFormat;
    std::atomic<int> m_opens{0};
    std::atomic<int> m_closes{0};
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_refuseFormats{false};
    std::mutex m_gateMutex;
    std::condition_variable m_gateSignal;
    // Plain bools read and written only under `m_gateMutex`, unlike the atomic counters.
    bool m_gateOpen = true;
    std::atomic<int> m_blocked{0};
    bool m_holdOpens = false;
    std::atomic<int> m_heldOpens{0};
};
