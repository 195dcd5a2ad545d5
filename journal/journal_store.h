#pragma once

#include "journal/history_values.h"
#include "journal/journal_event.h"
#include "journal/journal_options.h"
#include "journal/journal_status.h"

#include <QObject>

#include <memory>

class JournalChannel;
class QThread;

// The site's journal and measurement history, as the window's thread sees
// it. record*() only queue (never block, never wait on the disk); a writer
// thread of its own opens the file, writes at least once a commit interval
// and keeps the file within its limits. What happens there comes back as
// signals through the event loop.
//
// Records given before open() wait in the queue and are written once the
// file is open; while the journal is unavailable or paused they are dropped
// and counted.
class JournalStore : public QObject
{
    Q_OBJECT
public:
    explicit JournalStore(JournalOptions options = {}, QObject *parent = nullptr);
    ~JournalStore() override;  // stop()

    QString path() const { return m_options.path; }

    // Starts the writer, which opens the file; returns at once. Call it after
    // the first paint. A second call does nothing.
    void open();
    // Stores what is queued, closes the file and ends the writer, waiting at
    // most the options' stopWait; a writer that overstays is left to end on
    // its own. Records given afterwards are dropped. Safe to call twice.
    void stop();

    // Each returns false when the record was dropped (queue full, stopped).
    bool record(const JournalEvent &event);
    bool recordSample(const Sample &sample);
    bool recordTransmitter(const TransmitterChange &change);

    // Applies from the next maintenance, which a change brings forward.
    void setLimits(const StorageLimits &limits);
    // Deletes every event (not the history); eventsCleared() when done.
    void clearEvents();
    // Rolls up, prunes and enforces the cap now rather than at the day's turn.
    void maintainNow();

    JournalStatus status() const { return m_status; }
    qint64 committedEvents() const { return m_committedEvents; }
    // Records lost so far: queue full, or no journal to write them to.
    qint64 droppedRecords() const;

signals:
    void statusChanged(const JournalStatus &status);
    void opened(const JournalStatus &status);       // Open; issue MovedAside when a damaged file was set aside
    void unavailable(const JournalStatus &status);  // the panel goes on without a journal
    void paused(const JournalStatus &status);       // the disk is full
    // The events of this run stored for good so far (committed).
    void eventsCommitted(qint64 total);
    void eventsCleared();
    void maintenanceDone();

private:
    void onWriterStatus(const JournalStatus &status);

    JournalOptions m_options;
    std::shared_ptr<JournalChannel> m_channel;
    std::unique_ptr<QThread> m_thread;
    JournalStatus m_status;
    qint64 m_committedEvents = 0;
    bool m_stopped = false;
};
