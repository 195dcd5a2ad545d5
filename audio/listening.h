#pragma once

#include "audio/recent_count.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class StreamClient;
class WaveCodec;
class WaveOutput;

// Audio listening as the "Ecoute Audio  " group drives it: "Marche" starts
// the chain (stream client, codec, wave output) towards the audio server,
// "Arrêt" stops it, and a 300 ms tick shows the connection, the level and
// the codec, restarts a stream that stopped by itself or has brought nothing
// for a while, and restarts it anyway every 4000 decoded chunks. The
// user-interface thread only starts, stops and reads; every wait on the chain
// is bounded. What it shows goes out as signals, each only when its value
// changes.
class AudioListening : public QObject
{
    Q_OBJECT
public:
    using SendPayload = std::function<void(const QString &payload)>;
    using AddressSource = std::function<QString()>;

    static constexpr int ActivationWaitMs = 3000;
    static constexpr int WatchIntervalMs = 300;
    static constexpr int ChunksBetweenRestarts = 4000;
    // Ticks without a byte of audio after which a stream still connected is
    // restarted: a server that died without a word, or came back since, only
    // streams again to a listener that says hello (about 6 s).
    static constexpr int SilentTicksBeforeRestart = 20;

    // The codec label's text while nothing has been heard.
    static QString idleCodecText();

    // How the stream is doing, while listening.
    struct Health
    {
        QString codec;
        quint64 lostLastMinute = 0;
        quint64 lateLastMinute = 0;
        qint64 waitingMs = 0; // audio handed to the sound output and not heard yet
    };

    AudioListening(SendPayload sendPayload, AddressSource audioServerAddress, QObject *parent = nullptr);
    ~AudioListening() override;

    bool isListening() const { return m_listening; }
    int chunkCounter() const { return m_chunkCounter.load(); }

    StreamClient &streamClient() { return *m_streamClient; }
    WaveCodec &codec() { return *m_codec; }
    WaveOutput &waveOutput() { return *m_waveOutput; }

public slots:
    // "Marche": listens to the audio server named by the address source.
    void startListening();
    // "Arrêt".
    void stopListening();
    // The 300 ms tick, from a timer the application owns.
    void onWatchTick();
    // The window closes: listening ends and the chain stops, silently.
    void shutdown();

signals:
    void levelChanged(double barValue);
    void connectedChanged(bool connected);
    void codecTextChanged(const QString &text);
    // At every tick while listening; once with no codec when listening stops.
    void healthChanged(const AudioListening::Health &health);
    // The operator started listening to this audio server, or stopped
    // listening after hearing this codec (empty: nothing was heard).
    void listeningStarted(const QString &server);
    void listeningStopped(const QString &codecHeard);

private:
    void onDecodedChunk();
    void showLevel(double barValue);
    void showConnected(bool connected);
    void showCodecText(const QString &text);

    SendPayload m_sendPayload;
    AddressSource m_audioServerAddress;
    // Declared from the end of the chain: the head goes first when destroyed.
    std::unique_ptr<WaveOutput> m_waveOutput;
    std::unique_ptr<WaveCodec> m_codec;
    std::unique_ptr<StreamClient> m_streamClient;
    bool m_listening = false;
    // The last minute of ticks.
    RecentCount m_recentLost{60'000 / WatchIntervalMs};
    RecentCount m_recentLate{60'000 / WatchIntervalMs};
    // Counted in the codec's thread, read and reset by the tick; a count lost
    // against a reset only moves the next restart a little.
    std::atomic<int> m_chunkCounter{0};
    qint64 m_savedDeliveredBytes = 0;
    int m_silentTicks = 0;

    // What is shown: the bar starts at 0, the lamp dark, the label idle.
    double m_shownLevel = 0;
    bool m_shownConnected = false;
    QString m_shownCodecText = idleCodecText();
    QString m_codecHeard; // the codec text while the codec ran, this listening
};
