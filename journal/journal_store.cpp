/*
 * Owns the journal's writer thread and the channel it shares with that thread. open() starts a
 * JournalWriter on a low-priority thread with a copy of the options. The record calls push onto
 * the channel's queue, and the other requests also go through the channel. The writer's reports
 * come back as tasks posted to this object, which turn them into signals. stop() closes the queue,
 * asks the writer to stop and detaches this object before waiting.
 */
#include "journal/journal_store.h"

#include "journal/database_file.h"
#include "journal/journal_channel.h"
#include "journal/journal_writer.h"

#include <QDeadlineTimer>
#include <QThread>

JournalStore::JournalStore(JournalOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
{
    if (m_options.path.isEmpty())
        m_options.path = DatabaseFile::defaultPath();
    m_channel = std::make_shared<JournalChannel>(m_options.queueCapacity);
    m_channel->setReceiver(this);
}

JournalStore::~JournalStore()
{
    stop();
}

void JournalStore::open()
{
    // Starts at most once. A running thread or an earlier stop() makes it a no-op, so a stopped
    // store cannot be reopened.
    if (m_thread || m_stopped)
        return;
    JournalWriter::Reports reports;
    // Each runs on the writer's thread and posts to this object, through the
    // channel, which forgets this object when it stops.
    const auto channel = m_channel;
    // Each report holds the channel by shared pointer, so the channel stays alive for the writer's
    // thread even after this object is gone.
    reports.status = [this, channel](const JournalStatus &status) {
        channel->post([this, status] { onWriterStatus(status); });
    };
    reports.committed = [this, channel](qint64 total) {
        channel->post([this, total] {
            m_committedEvents = total;
            emit eventsCommitted(total);
        });
    };
    reports.cleared = [this, channel] { channel->post([this] { emit eventsCleared(); }); };
    reports.maintained = [this, channel] { channel->post([this] { emit maintenanceDone(); }); };

    // The options are copied here, so a later setLimits() reaches the running writer only through
    // requestLimits().
    m_thread.reset(QThread::create([options = m_options, channel, reports] {
        JournalWriter writer(options, channel, reports);
        writer.run();
    }));
    m_thread->setObjectName(QStringLiteral("journal writer"));
    m_thread->start(QThread::LowPriority);
}

void JournalStore::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    // The queue closes before the stop request. The receiver is cleared before waiting, so nothing
    // is delivered to this object from here on.
    m_channel->queue().close();
    m_channel->requestStop();
    m_channel->setReceiver(nullptr);
    if (!m_thread)
        return;
    // Waits at most stopWait; on success the finished thread is destroyed here.
    if (m_thread->wait(QDeadlineTimer(m_options.stopWait))) {
        m_thread.reset();
        return;
    }
    // The writer holds the channel and its options: it ends on its own,
    // reporting to nobody. Closing the panel matters more.
    qWarning("journal: the writer is still busy at exit; left to end on its own");
    // Released from the unique pointer so the destructor does not destroy a running QThread.
    // deleteLater on finished frees it once the writer ends.
    QThread *thread = m_thread.release();
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
}

bool JournalStore::record(const JournalEvent &event)
{
    return m_channel->queue().push(event);
}

bool JournalStore::recordSample(const Sample &sample)
{
    return m_channel->queue().push(sample);
}

bool JournalStore::recordTransmitter(const TransmitterChange &change)
{
    return m_channel->queue().push(change);
}

void JournalStore::setLimits(const StorageLimits &limits)
{
    // Also kept in m_options, so an open() after this call starts the writer with the new limits.
    m_options.limits = limits;
    m_channel->requestLimits(limits);
}

void JournalStore::clearEvents()
{
    m_channel->requestClear();
}

void JournalStore::maintainNow()
{
    m_channel->requestMaintenance();
}

qint64 JournalStore::droppedRecords() const
{
    return m_channel->queue().dropped();
}

void JournalStore::onWriterStatus(const JournalStatus &status)
{
    using State = JournalStatus::State;
    const State previous = m_status.state;
    m_status = status;
    emit statusChanged(status);
    // opened fires only on entering Open; unavailable and paused fire on every such status.
    if (status.state == State::Open && previous != State::Open)
        emit opened(status);
    else if (status.state == State::Unavailable)
        emit unavailable(status);
    else if (status.state == State::Paused)
        emit paused(status);
}
