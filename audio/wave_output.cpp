#include "audio/wave_output.h"

#include "audio/chunk_size.h"
#include "audio/wave_output_device.h"
#include "audio/wave_pipe_format.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

namespace {
constexpr int kFormatChangeWaitMs = 3000;
// At destruction, how long the audio thread is given to let go of the device.
constexpr int kDeviceWaitMs = 3000;
static_assert(WavePipeFormat::MaxChannels <= WaveOutputShared::MaxChannels, "a level for every channel played");

} // namespace

WaveOutput::WaveOutput()
    : AudioPipe(QStringLiteral("wave output"))
    , m_shared(std::make_unique<WaveOutputShared>())
    , m_thread(std::make_unique<QThread>())
{
    m_thread->setObjectName(QStringLiteral("wave output"));
    m_device = std::make_unique<WaveOutputDevice>(*m_shared);
    m_device->moveToThread(m_thread.get());
    m_thread->start();
    setPcmFormat(m_pcm);
}

WaveOutput::~WaveOutput()
{
    doClose();
    // The device lets go of the sink in its own thread, after whatever it
    // was still asked to do.
    inAudioThread([device = m_device.get()] {
        device->close();
        QThread::currentThread()->quit();
    });
    if (m_thread->wait(kDeviceWaitMs)) {
        m_device.reset();
        return;
    }
    // A sound server that holds the audio thread keeps it and its objects:
    // touching them now could only hang or crash the caller.
    (void)m_device.release();
    (void)m_thread.release();
}

WaveFormat WaveOutput::pcmFormat() const
{
    QMutexLocker lock(&m_formatMutex);
    return m_pcm;
}

void WaveOutput::setPcmFormat(const WaveFormat &pcm)
{
    QMutexLocker lock(&m_formatMutex);
    m_pcm = pcm;
    m_chunkBytes = chunkLayout(pcm, true).chunkBytes;
}

int WaveOutput::chunkBytes() const
{
    QMutexLocker lock(&m_formatMutex);
    return m_chunkBytes;
}

bool WaveOutput::calcVolume() const
{
    return m_shared->calcVolume;
}

void WaveOutput::setCalcVolume(bool on)
{
    m_shared->calcVolume = on;
}

quint32 WaveOutput::volume(int channel) const
{
    if (channel < 0 || channel >= WaveOutputShared::MaxChannels)
        return 0;
    return m_shared->volumes[channel];
}

quint64 WaveOutput::underruns() const
{
    return m_shared->underruns;
}

quint64 WaveOutput::playbackGaps() const
{
    return m_shared->playbackGaps;
}

quint64 WaveOutput::chunksPlayed() const
{
    return m_shared->chunksPlayed;
}

qint64 WaveOutput::droppedBytes() const
{
    return m_shared->droppedBytes;
}

qint64 WaveOutput::sinkDelayUs() const
{
    return m_shared->sinkDelayUs;
}

int WaveOutput::queuedChunks() const
{
    return m_shared->queuedChunks;
}

bool WaveOutput::deviceFailed() const
{
    return m_shared->deviceFailed;
}

bool WaveOutput::applyFormat(QByteArrayView record, AudioPipe *, bool restore)
{
    const std::optional<WavePipeFormat> format = WavePipeFormat::parse(record);
    if (!format || !format->isPlayable())
        return false;
    const bool wasOpen = isOpen();
    setActive(false, kFormatChangeWaitMs);
    // The tag stays PCM: this stage plays what the codec decoded.
    setPcmFormat(WaveFormat::pcm(int(format->samplesPerSec), int(format->bitsPerSample), int(format->numChannels)));
    if (wasOpen && restore)
        setActive(true, kFormatChangeWaitMs);
    return true;
}

void WaveOutput::inAudioThread(std::function<void()> work)
{
    QMetaObject::invokeMethod(m_device.get(), std::move(work), Qt::QueuedConnection);
}

bool WaveOutput::doOpen()
{
    WaveFormat pcm;
    int chunk = 0;
    {
        QMutexLocker lock(&m_formatMutex);
        pcm = m_pcm;
        chunk = m_chunkBytes;
    }
    {
        std::lock_guard lock(m_shared->inputMutex);
        m_shared->input.resize(qsizetype(OverNum) * chunk);
    }
    // The level of the last chunk played stays until a new chunk plays: a
    // silent server leaves the level bar where it was.
    inAudioThread([device = m_device.get(), pcm, chunk] { device->open(pcm, chunk); });
    m_open = true;
    return true;
}

void WaveOutput::doClose()
{
    if (!m_open.exchange(false))
        return;
    inAudioThread([device = m_device.get()] { device->close(); });
    std::lock_guard lock(m_shared->inputMutex);
    m_shared->input.clear();
}

qint64 WaveOutput::doWrite(QByteArrayView data)
{
    qsizetype taken = 0;
    {
        std::lock_guard lock(m_shared->inputMutex);
        taken = m_shared->input.write(data);
    }
    m_shared->droppedBytes += data.size() - taken;
    // One feed request at a time is enough: it empties what it can.
    if (!m_shared->feedPosted.exchange(true))
        QMetaObject::invokeMethod(m_device.get(), &WaveOutputDevice::feed, Qt::QueuedConnection);
    return taken;
}
