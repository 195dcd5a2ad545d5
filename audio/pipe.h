#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class DataProxy;

// A stage of the audio chain (stream client, codec, wave output). Stages are
// linked provider to consumer, start and stop together, pass a format record
// down before the data, and pass data down as it is produced.
//
// Threads, in the panel's chain:
// - the user-interface thread links the stages once, starts and stops the
//   head (buttons, the 300 ms tick) and reads the byte counts;
// - the stream client's network thread delivers the server's data and format
//   records into the codec, stops the chain when the connection ends and
//   restarts the consumers after a format change;
// - the codec's decoding thread delivers PCM into the wave output;
// - a proxy thread, where a stage enables it, writes into that stage.
// Any of them may start or stop a stage: each start or stop is serialised per
// stage by its activation lock and waits no longer than it is told. A
// consumer's write and applyFormat run in the thread that delivers, under the
// provider's link lock, so they must not wait long themselves.
class AudioPipe
{
public:
    using DataHandler = std::function<void(QByteArrayView data)>;
    static constexpr int DefaultActivationWaitMs = 3000;

    explicit AudioPipe(QString name);
    virtual ~AudioPipe();
    AudioPipe(const AudioPipe &) = delete;
    AudioPipe &operator=(const AudioPipe &) = delete;

    const QString &name() const { return m_name; }

    // Linking happens at set-up, on the thread that owns the chain.
    // The first consumer. Replacing it unlinks the previous one; null only unlinks.
    void setConsumer(AudioPipe *consumer);
    AudioPipe *consumer() const;
    // False when `consumer` is null, this pipe, or already linked.
    bool addConsumer(AudioPipe *consumer);
    void removeConsumer(AudioPipe *consumer);
    QList<AudioPipe *> consumers() const;
    QList<AudioPipe *> providers() const;

    bool isFormatProvider() const { return m_formatProvider; }
    void setFormatProvider(bool on) { m_formatProvider = on; }
    bool autoActivate() const { return m_autoActivate; }
    void setAutoActivate(bool on) { m_autoActivate = on; }
    // Data from providers goes through a ring served by a thread of its own.
    bool enableDataProxy() const { return m_enableDataProxy; }
    void setEnableDataProxy(bool on) { m_enableDataProxy = on; }

    // Starts or stops this stage, and with autoActivate its consumers. Gives up
    // after `waitMs` if another start or stop holds the stage. Returns the state
    // reached.
    bool setActive(bool on, int waitMs = DefaultActivationWaitMs);
    bool active() const { return isOpen(); }

    // Bytes written into the stage and bytes it delivered, both since its last
    // start; any thread reads them.
    qint64 writtenBytes() const { return m_writtenBytes.load(); }
    qint64 deliveredBytes() const { return m_deliveredBytes.load(); }

    // Raised in the producing thread for every delivery (set before starting).
    void setDataAvailableHandler(DataHandler handler) { m_onDataAvailable = std::move(handler); }

    // Data written into the stage by a provider, in the provider's producing
    // thread or in this stage's proxy thread.
    qint64 write(QByteArrayView data);
    // Queues data for the proxy thread, from the provider's producing thread;
    // 0 when refused or the ring is full.
    qint64 writeThroughProxy(QByteArrayView data);

    // A format record from `provider` (null when it came from elsewhere), in
    // the thread that forwards it: the network thread for the server's record,
    // or whichever thread starts the provider. The base passes it on to every
    // consumer when this stage provides formats; false when a consumer refused
    // it (the others still get it).
    virtual bool applyFormat(QByteArrayView record, AudioPipe *provider, bool restore);

protected:
    // Called under the activation lock, in the thread that starts or stops.
    virtual bool doOpen() = 0;
    virtual void doClose() = 0;
    virtual bool isOpen() const = 0;
    virtual qint64 doWrite(QByteArrayView data) = 0;
    // The record this stage announces to its consumers; empty for none.
    virtual QByteArray ownFormat() const { return {}; }

    // Delivers produced data to every open consumer, in the producing thread;
    // false for no data.
    bool newData(QByteArrayView data);
    // Sends the own format down, unless the same record went down last.
    void forwardFormat(bool restore);
    // Sends `record` down unless it is byte for byte the last one sent.
    bool forwardRecord(QByteArrayView record, bool restore);
    bool applyFormatToConsumers(QByteArrayView record, bool restore);
    void setConsumersActive(bool on, int waitMs);

private:
    bool takeActivation(bool on, int waitMs);
    void open();
    void close();
    void linkProvider(AudioPipe *provider);
    void unlinkProvider(AudioPipe *provider);

    const QString m_name;
    mutable QMutex m_linksMutex; // held while data or a format goes down
    QList<AudioPipe *> m_consumers;
    QList<AudioPipe *> m_providers;

    bool m_formatProvider = false;
    bool m_autoActivate = true;
    bool m_enableDataProxy = false;

    std::atomic<bool> m_activating{false};
    QMutex m_activationLock;
    std::atomic<quint32> m_lastFormatCrc{0};
    std::atomic<qint64> m_writtenBytes{0};
    std::atomic<qint64> m_deliveredBytes{0};
    std::unique_ptr<DataProxy> m_proxy;
    QMutex m_proxyMutex;
    DataHandler m_onDataAvailable;
};
