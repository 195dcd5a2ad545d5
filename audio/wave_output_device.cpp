#include "audio/wave_output_device.h"

#include "audio/level.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QTimer>

#include <algorithm>

namespace {

// The device is looked at at least this often to collect played chunks.
constexpr int kTickMs = 40;

QAudioFormat::SampleFormat sampleFormatForBits(int bits)
{
    switch (bits) {
    case 8:
        return QAudioFormat::UInt8;
    case 16:
        return QAudioFormat::Int16;
    case 32:
        return QAudioFormat::Int32;
    default:
        return QAudioFormat::Unknown;
    }
}

} // namespace

WaveOutputDevice::WaveOutputDevice(WaveOutputShared &shared)
    : m_shared(shared)
    , m_tick(new QTimer(this))
    , m_retry(new QTimer(this))
{
    m_tick->setInterval(kTickMs);
    m_tick->setTimerType(Qt::PreciseTimer);
    connect(m_tick, &QTimer::timeout, this, &WaveOutputDevice::feed);
    m_retry->setInterval(RetryMs);
    m_retry->setSingleShot(true);
    connect(m_retry, &QTimer::timeout, this, [this] {
        if (!m_wanted)
            return;
        {
            // What waited while there was no sink is stale by now.
            std::lock_guard lock(m_shared.inputMutex);
            m_shared.input.clear();
        }
        openSink();
    });
}

WaveOutputDevice::~WaveOutputDevice()
{
    close();
}

bool WaveOutputDevice::open(const WaveFormat &format, int chunkBytes)
{
    m_format = format;
    m_chunkBytes = chunkBytes;
    m_wanted = true;
    return openSink();
}

void WaveOutputDevice::close()
{
    m_wanted = false;
    m_retry->stop();
    closeSink();
}

bool WaveOutputDevice::openSink()
{
    closeSink();
    m_shared.deviceFailed = false;
    QAudioFormat audioFormat;
    audioFormat.setSampleRate(m_format.samplesPerSec);
    audioFormat.setChannelCount(m_format.channels);
    audioFormat.setSampleFormat(sampleFormatForBits(m_format.bitsPerSample));
    if (!audioFormat.isValid() || m_chunkBytes <= 0) {
        m_shared.deviceFailed = true; // no use trying again
        return false;
    }
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        sinkLost();
        return false;
    }
    m_chunk.resize(m_chunkBytes);
    m_sink = std::make_unique<QAudioSink>(device, audioFormat);
    m_sink->setBufferSize(qsizetype(MaxQueuedChunks) * m_chunkBytes);
    m_unwritten = 0;
    m_bytesWritten = 0;

    // A sound server that dies leaves the sink stopped with an error: the
    // chain carries on and drops what it cannot play.
    connect(m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && sinkFailed())
            sinkLost();
    });
    m_io = m_sink->start();
    if (!m_io || sinkFailed()) {
        closeSink();
        sinkLost();
        return false;
    }
    m_tick->start();
    return true;
}

void WaveOutputDevice::sinkLost()
{
    m_shared.deviceFailed = true;
    if (m_wanted && !m_retry->isActive())
        m_retry->start();
}

void WaveOutputDevice::closeSink()
{
    m_tick->stop();
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
        // Qt's PulseAudio sink runs this thread's pending events while it is
        // destroyed, which may be the next open or close: that must happen
        // from the event loop, not halfway through this close.
        m_sink.release()->deleteLater();
        m_io = nullptr;
    }
    m_unwritten = 0;
    m_playing = false;
    m_shared.queuedChunks = 0;
}

// An underrun is reported as an error too, but it only means the sink ran dry.
bool WaveOutputDevice::sinkFailed() const
{
    return m_sink && m_sink->error() != QAudio::NoError && m_sink->error() != QAudio::UnderrunError;
}

int WaveOutputDevice::chunksQueuedAtDevice() const
{
    const qsizetype pending = std::max<qsizetype>(m_sink->bufferSize() - m_sink->bytesFree(), 0) + m_unwritten;
    return int(std::min<qsizetype>((pending + m_chunkBytes - 1) / m_chunkBytes, MaxQueuedChunks));
}

void WaveOutputDevice::feed()
{
    m_shared.feedPosted = false;
    if (!m_sink || !m_io)
        return;
    // A stream whose server went away reports its free space as -1. Writing
    // to it then must not happen: Qt 6.4's PulseAudio sink keeps the client
    // library's lock on that error path, and every later call would hang.
    if (sinkFailed() || m_sink->bytesFree() < 0)
        sinkLost();
    if (m_shared.deviceFailed) {
        // Nothing can be played: keep the input from filling with stale audio.
        std::lock_guard lock(m_shared.inputMutex);
        m_shared.input.clear();
        return;
    }
    // The tail of a chunk the sink could not take goes before any new chunk.
    writeUnwritten();
    int queued = chunksQueuedAtDevice();
    while (m_unwritten == 0) {
        qsizetype waiting = 0;
        {
            std::lock_guard lock(m_shared.inputMutex);
            waiting = m_shared.input.size() / m_chunkBytes;
        }
        const bool startUp = queued < StartChunks && waiting >= StartChunks - queued;
        const bool steady = queued >= StartChunks && queued < MaxQueuedChunks && waiting >= 1;
        if ((!startUp && !steady) || !queueChunk())
            break;
        ++queued;
    }
    if (queued == 0) {
        ++m_shared.underruns;
        if (m_playing)
            ++m_shared.playbackGaps;
    }
    m_playing = queued > 0;
    m_shared.queuedChunks = queued;
}

bool WaveOutputDevice::queueChunk()
{
    {
        // The stage may have emptied the input since it was looked at.
        std::lock_guard lock(m_shared.inputMutex);
        if (!m_shared.input.read(m_chunk.data(), m_chunkBytes))
            return false;
    }
    if (m_shared.calcVolume) {
        for (int channel = 0; channel < WaveOutputShared::MaxChannels; ++channel)
            m_shared.volumes[channel] = channelVolume(m_chunk, m_format.bitsPerSample, m_format.channels, channel);
    }
    const qint64 bytesPerSecond = qint64(m_format.samplesPerSec) * m_format.channels * m_format.bitsPerSample / 8;
    if (bytesPerSecond > 0)
        m_shared.sinkDelayUs = m_bytesWritten * 1000000 / bytesPerSecond - m_sink->processedUSecs();
    m_unwritten = m_chunkBytes;
    writeUnwritten();
    ++m_shared.chunksPlayed;
    return true;
}

void WaveOutputDevice::writeUnwritten()
{
    if (m_unwritten == 0)
        return;
    const qint64 written = m_io->write(m_chunk.constData() + (m_chunkBytes - m_unwritten), m_unwritten);
    if (written > 0) {
        m_unwritten -= written;
        m_bytesWritten += written;
    }
}
