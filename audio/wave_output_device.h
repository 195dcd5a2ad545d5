#pragma once

#include "audio/byte_ring.h"
#include "audio/wave_format.h"

#include <QObject>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class QAudioSink;
class QIODevice;
class QTimer;

// What the wave output stage and its device share across the audio thread:
// the input chunks waiting to be played, and what playing them measured.
struct WaveOutputShared
{
    static constexpr int MaxChannels = 8;

    std::mutex inputMutex;
    ByteRing input;
    std::array<std::atomic<quint32>, MaxChannels> volumes{};
    std::atomic<quint64> underruns{0};
    // Underruns that broke off playing, as a listener hears them: a silent
    // stream counts underruns on every tick but only one gap.
    std::atomic<quint64> playbackGaps{0};
    std::atomic<quint64> chunksPlayed{0};
    // Bytes written into the stage that its full input had to drop, ever.
    std::atomic<qint64> droppedBytes{0};
    // When the last chunk was handed to the sink: how long until its first
    // sample leaves the sink, by the sink's own count of what it played.
    std::atomic<qint64> sinkDelayUs{0};
    std::atomic<int> queuedChunks{0};
    std::atomic<bool> calcVolume{true};
    std::atomic<bool> deviceFailed{false};
    std::atomic<bool> feedPosted{false};
};

// The sound card side of the wave output, living in the audio thread: plays
// PCM chunks on a Qt Multimedia sink in push mode with 2 to 4 chunks queued
// (2 gathered before playing starts), and measures each chunk's level as it
// hands it over. Only this thread ever waits on the sound server. While it is
// wanted open, a sink that cannot open or that dies with its server is tried
// again every few seconds, so a sound server that comes back is heard again.
class WaveOutputDevice : public QObject
{
    Q_OBJECT
public:
    static constexpr int StartChunks = 2;
    static constexpr int MaxQueuedChunks = 4;
    static constexpr int RetryMs = 2000;

    explicit WaveOutputDevice(WaveOutputShared &shared);
    ~WaveOutputDevice() override;

    // Plays from now on, trying again while the sink cannot; false when the
    // first try failed (no output device, or it refuses the format).
    bool open(const WaveFormat &format, int chunkBytes);
    void close();
    // Queues what the input allows; run on every write and on each tick.
    void feed();

private:
    bool openSink();
    void closeSink();
    void sinkLost();
    bool sinkFailed() const;
    int chunksQueuedAtDevice() const;
    bool queueChunk();
    void writeUnwritten();

    WaveOutputShared &m_shared;
    WaveFormat m_format;
    int m_chunkBytes = 0;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_io = nullptr; // owned by the sink
    QTimer *m_tick;
    QTimer *m_retry;
    bool m_wanted = false;
    QByteArray m_chunk;
    qsizetype m_unwritten = 0; // the tail of m_chunk the sink has not taken yet
    qint64 m_bytesWritten = 0; // into the current sink
    bool m_playing = false;
};
