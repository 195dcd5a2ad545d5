/*
 * Implements linking, activation, data delivery and format forwarding for a chain stage. Links are
 * kept on both sides, as the provider's consumer list and each consumer's provider list, each
 * under its own stage's link mutex. Activation is serialised by an atomic flag together with a
 * timed mutex, and with autoActivate it cascades to the consumers while the lock is still held.
 * Format records go down before a stage opens, and data goes only to open consumers.
 */
#include "audio/pipe.h"

#include "audio/data_proxy.h"
#include "audio/packet_checksum.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QThread>

AudioPipe::AudioPipe(QString name)
    : m_name(std::move(name))
{
}

AudioPipe::~AudioPipe()
{
    // consumers() returns a copy, so removing links inside the loop does not disturb the
    // iteration.
    for (AudioPipe *consumer : consumers())
        removeConsumer(consumer);
    for (AudioPipe *provider : providers())
        provider->removeConsumer(this);
    if (m_proxy)
        m_proxy->stop();
}

void AudioPipe::setConsumer(AudioPipe *consumer)
{
    AudioPipe *first = this->consumer();
    if (first == consumer)
        return;
    if (first)
        removeConsumer(first);
    if (consumer)
        addConsumer(consumer);
}

AudioPipe *AudioPipe::consumer() const
{
    QMutexLocker lock(&m_linksMutex);
    return m_consumers.isEmpty() ? nullptr : m_consumers.first();
}

bool AudioPipe::addConsumer(AudioPipe *consumer)
{
    if (!consumer || consumer == this)
        return false;
    {
        QMutexLocker lock(&m_linksMutex);
        if (m_consumers.contains(consumer))
            return false;
        m_consumers.append(consumer);
    }
    // This is called after this stage's lock is released, so only one link mutex is held at a
    // time.
    consumer->linkProvider(this);
    // A new consumer learns the format and the state of the chain at once.
    m_lastFormatCrc = 0;
    forwardFormat(true);
    consumer->setActive(active(), DefaultActivationWaitMs);
    return true;
}

void AudioPipe::removeConsumer(AudioPipe *consumer)
{
    {
        QMutexLocker lock(&m_linksMutex);
        if (!m_consumers.removeOne(consumer))
            return;
    }
    consumer->unlinkProvider(this);
}

void AudioPipe::linkProvider(AudioPipe *provider)
{
    QMutexLocker lock(&m_linksMutex);
    if (!m_providers.contains(provider))
        m_providers.append(provider);
}

void AudioPipe::unlinkProvider(AudioPipe *provider)
{
    QMutexLocker lock(&m_linksMutex);
    m_providers.removeOne(provider);
}

QList<AudioPipe *> AudioPipe::consumers() const
{
    QMutexLocker lock(&m_linksMutex);
    return m_consumers;
}

QList<AudioPipe *> AudioPipe::providers() const
{
    QMutexLocker lock(&m_linksMutex);
    return m_providers;
}

bool AudioPipe::takeActivation(bool on, int waitMs)
{
    // A negative wait becomes 0, which allows a single attempt.
    const QDeadlineTimer deadline(qMax(waitMs, 0));
    for (;;) {
        bool expected = false;
        if (m_activating.compare_exchange_strong(expected, true)) {
            if (m_activationLock.tryLock(int(qMax<qint64>(deadline.remainingTime(), 0))))
                return true;
            m_activating = false;
        }
        // If another thread holds the activation, the loop retries every 1 ms. It gives up once
        // the deadline passes or once that thread has already reached the requested state.
        if (deadline.hasExpired() || isOpen() == on)
            return false;
        QThread::msleep(1);
    }
}

bool AudioPipe::setActive(bool on, int waitMs)
{
    // On failure the result is the current state, not the one requested.
    if (!takeActivation(on, waitMs))
        return isOpen();
    // The format goes down before this stage opens, and consumers open only after that, so they
    // hold the format before any data arrives.
    if (on)
        forwardFormat(true);
    if (isOpen() != on) {
        if (on)
            open();
        else
            close();
    }
    if (m_autoActivate)
        setConsumersActive(on, waitMs);
    // The mutex is released before the flag is cleared, so a waiter that claims the flag can take
    // the mutex straight away.
    m_activationLock.unlock();
    m_activating = false;
    return isOpen();
}

void AudioPipe::setConsumersActive(bool on, int waitMs)
{
    for (AudioPipe *consumer : consumers())
        consumer->setActive(on, waitMs);
}

void AudioPipe::open()
{
    m_writtenBytes = 0;
    m_deliveredBytes = 0;
    doOpen();
}

void AudioPipe::close()
{
    doClose();
    QMutexLocker lock(&m_proxyMutex);
    if (m_proxy)
        m_proxy->stop();
}

qint64 AudioPipe::write(QByteArrayView data)
{
    const qint64 written = doWrite(data);
    // Only positive results are counted; a failed write leaves the count unchanged.
    if (written > 0)
        m_writtenBytes += written;
    return written;
}

qint64 AudioPipe::writeThroughProxy(QByteArrayView data)
{
    QMutexLocker lock(&m_proxyMutex);
    // The proxy is created on first use. Its callback goes through write(), so proxied bytes are
    // counted like direct ones.
    if (!m_proxy)
        m_proxy = std::make_unique<DataProxy>([this](QByteArrayView bytes) { write(bytes); });
    return m_proxy->write(data);
}

bool AudioPipe::newData(QByteArrayView data)
{
    if (data.isEmpty())
        return false;
    {
        QMutexLocker lock(&m_linksMutex);
        for (AudioPipe *consumer : std::as_const(m_consumers)) {
            if (!consumer->isOpen())
                continue;
            if (consumer->enableDataProxy())
                consumer->writeThroughProxy(data);
            else
                consumer->write(data);
        }
    }
    // This counts once per delivery, however many consumers were open, even when none were.
    m_deliveredBytes += data.size();
    if (m_onDataAvailable)
        m_onDataAvailable(data);
    return true;
}

void AudioPipe::forwardFormat(bool restore)
{
    forwardRecord(ownFormat(), restore);
}

bool AudioPipe::forwardRecord(QByteArrayView record, bool restore)
{
    // Nothing to send counts as success.
    if (!m_formatProvider || record.isEmpty() || consumers().isEmpty())
        return true;
    const quint32 crc = packetCrc32(record);
    // exchange stores the new checksum and returns the old one in one step. A record identical to
    // the previous one is skipped, whether or not consumers accepted that previous one.
    if (m_lastFormatCrc.exchange(crc) == crc)
        return true;
    return applyFormatToConsumers(record, restore);
}

// A stage that does not provide formats accepts the record and passes nothing on.
bool AudioPipe::applyFormat(QByteArrayView record, AudioPipe *, bool restore)
{
    if (!m_formatProvider)
        return true;
    return applyFormatToConsumers(record, restore);
}

bool AudioPipe::applyFormatToConsumers(QByteArrayView record, bool restore)
{
    bool allTook = true;
    QMutexLocker lock(&m_linksMutex);
    for (AudioPipe *consumer : std::as_const(m_consumers))
        allTook = consumer->applyFormat(record, this, restore) && allTook;
    return allTook;
}
