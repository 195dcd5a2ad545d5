/*
 * Decodes the stream's compressed bytes to PCM on a thread of its own. The setters and applyFormat
 * change the tag or the PCM format under m_formatMutex, then call setUpDevice, which works out
 * again the compressed format, whether a decoder exists, the source chunk size and the chunk rate.
 * doOpen copies those values, opens a decoder, sizes the input ring and starts run. doWrite fills
 * the ring and wakes run, which decodes chunk by chunk and passes the PCM on through newData.
 * doClose sets m_stopping, wakes the thread and joins it.
 */
#include "audio/wave_codec.h"

#include "audio/audio_decoder.h"
#include "audio/chunk_size.h"
#include "audio/compressed_format.h"
#include "audio/wave_pipe_format.h"

#include <QMutexLocker>

#include <chrono>

namespace {
// How long applyFormat waits for this stage to stop before a format change, and to start again
// after it.
constexpr int kFormatChangeWaitMs = 3000;
} // namespace

WaveCodec::WaveCodec()
    : AudioPipe(QStringLiteral("codec"))
{
    setFormatProvider(true);
    setUpDevice();
}

WaveCodec::~WaveCodec()
{
    // The decoding thread captures this, so it must be joined here, before the members it reads
    // are destroyed.
    doClose();
}

quint16 WaveCodec::formatTag() const
{
    QMutexLocker lock(&m_formatMutex);
    return m_formatTag;
}

void WaveCodec::setFormatTag(quint16 tag)
{
    {
        QMutexLocker lock(&m_formatMutex);
        m_formatTag = tag;
    }
    // setUpDevice takes m_formatMutex itself, so the inner scope must release it first; QMutex is
    // not recursive.
    setUpDevice();
}

WaveFormat WaveCodec::pcmFormat() const
{
    QMutexLocker lock(&m_formatMutex);
    return m_pcm;
}

void WaveCodec::setPcmFormat(const WaveFormat &pcm)
{
    {
        QMutexLocker lock(&m_formatMutex);
        m_pcm = pcm;
    }
    setUpDevice();
}

WaveFormat WaveCodec::compressedFormat() const
{
    QMutexLocker lock(&m_formatMutex);
    if (m_compressed)
        return *m_compressed;
    // No compressed format fits, so the PCM fields are reported under the configured tag.
    WaveFormat shown = m_pcm;
    shown.tag = m_formatTag;
    return shown;
}

bool WaveCodec::hasDecoder() const
{
    QMutexLocker lock(&m_formatMutex);
    return m_hasDecoder;
}

int WaveCodec::sourceChunkBytes() const
{
    QMutexLocker lock(&m_formatMutex);
    return m_sourceChunk;
}

void WaveCodec::setUpDevice()
{
    QMutexLocker lock(&m_formatMutex);
    m_compressed = suggestedCompressedFormat(m_formatTag, m_pcm.samplesPerSec, m_pcm.bitsPerSample, m_pcm.channels);
    // This decoder is opened only to see whether one exists and is thrown away at once; doOpen
    // opens its own.
    m_hasDecoder = m_compressed && AudioDecoder::open(*m_compressed, m_pcm) != nullptr;
    m_sourceChunk = m_hasDecoder ? ::sourceChunkBytes(*m_compressed, m_pcm) : 0;
    // The chunk rate comes from the PCM side; doOpen turns it into run's wait, for example 25 per
    // second gives 40 ms.
    m_chunksPerSecond = chunkLayout(m_pcm, true).chunksPerSecond;
}

bool WaveCodec::applyFormat(QByteArrayView record, AudioPipe *, bool restore)
{
    const std::optional<WavePipeFormat> format = WavePipeFormat::parse(record);
    if (!format || !format->isPlayable())
        return false;
    const bool wasOpen = isOpen();
    // The decoding thread is stopped before the formats change, so no decoder keeps working on a
    // format that no longer applies.
    setActive(false, kFormatChangeWaitMs);
    {
        QMutexLocker lock(&m_formatMutex);
        if (!m_formatTagImmunable)
            m_formatTag = quint16(format->formatTag);
        m_pcm = WaveFormat::pcm(int(format->samplesPerSec), int(format->bitsPerSample), int(format->numChannels));
    }
    setUpDevice();
    // A stage that was open is started again with the new format; otherwise the record is passed
    // on only when a decoder exists for it.
    if (wasOpen && restore)
        setActive(true, kFormatChangeWaitMs);
    else if (hasDecoder())
        forwardFormat(restore);
    return hasDecoder();
}

QByteArray WaveCodec::ownFormat() const
{
    QMutexLocker lock(&m_formatMutex);
    WavePipeFormat record;
    record.formatTag = m_formatTag;
    record.samplesPerSec = quint32(m_pcm.samplesPerSec);
    record.bitsPerSample = quint32(m_pcm.bitsPerSample);
    record.numChannels = quint32(m_pcm.channels);
    return record.longRecord();
}

bool WaveCodec::doOpen()
{
    WaveFormat pcm;
    std::optional<WaveFormat> compressed;
    int sourceChunk = 0;
    int chunksPerSecond = 25;
    {
        QMutexLocker lock(&m_formatMutex);
        pcm = m_pcm;
        compressed = m_compressed;
        sourceChunk = m_sourceChunk;
        chunksPerSecond = m_chunksPerSecond;
    }
    // No decoder for the tag: the codec stays closed and plays nothing; the
    // next format record tries again.
    std::unique_ptr<AudioDecoder> decoder = compressed ? AudioDecoder::open(*compressed, pcm) : nullptr;
    if (!decoder || sourceChunk <= 0)
        return false;
    {
        std::lock_guard lock(m_inputMutex);
        // The ring holds OverNum source chunks, for example 5 × 4000 = 20000 bytes; doWrite drops
        // and counts whatever does not fit.
        m_input.resize(qsizetype(OverNum) * sourceChunk);
        m_stopping = false;
    }
    m_failed = false;
    m_open = true;
    m_thread = std::thread([this, decoder = std::move(decoder), sourceChunk, chunksPerSecond]() mutable {
        run(std::move(decoder), sourceChunk, 1000 / chunksPerSecond);
    });
    return true;
}

void WaveCodec::doClose()
{
    {
        std::lock_guard lock(m_inputMutex);
        m_stopping = true;
    }
    m_inputSignal.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    std::lock_guard lock(m_inputMutex);
    m_input.clear();
    m_open = false;
}

qint64 WaveCodec::doWrite(QByteArrayView data)
{
    qsizetype taken = 0;
    {
        std::lock_guard lock(m_inputMutex);
        // Once stopping, writes are refused outright and are not counted as dropped.
        if (m_stopping)
            return 0;
        taken = m_input.write(data);
    }
    m_droppedBytes += data.size() - taken;
    m_inputSignal.notify_one();
    return taken;
}

void WaveCodec::run(std::unique_ptr<AudioDecoder> decoder, int sourceChunk, int waitMs)
{
    // Bytes the decoder did not take go at the front of the next chunk.
    QByteArray source(sourceChunk, Qt::Uninitialized);
    qsizetype carried = 0;
    QByteArray pcm;
    const auto wait = std::chrono::milliseconds(waitMs);
    std::unique_lock lock(m_inputMutex);
    while (!m_stopping) {
        qsizetype wanted = sourceChunk - carried;
        if (m_input.size() < wanted) {
            // A true result means the predicate held, so the loop tests m_stopping and the sizes
            // again.
            if (m_inputSignal.wait_for(lock, wait, [&] { return m_stopping || m_input.size() >= wanted; }))
                continue;
            // No byte waits longer than a chunk's time: a stream that pauses
            // (the end of a transmission, a late packet) or runs below its
            // format's byte rate (MP3 at a variable rate) plays what came.
            if (m_input.size() == 0)
                continue;
            // Example: sourceChunk 1000 and carried 200 give wanted 800; if only 300 bytes arrived
            // in time, wanted becomes 300 and filled becomes 500.
            wanted = m_input.size();
        }
        m_input.read(source.data() + carried, wanted);
        // The lock is released while decoding, so doWrite can keep filling the ring and newData
        // never runs under m_inputMutex.
        lock.unlock();
        const qsizetype filled = carried + wanted;
        pcm.resize(0);
        const qsizetype used = decoder->decode(QByteArrayView(source).first(filled), pcm);
        if (used < 0) {
            m_failed = true;
            return;
        }
        // A whole chunk the decoder cannot start on is dropped rather than
        // offered to it again and again.
        carried = used == 0 && filled == sourceChunk ? 0 : filled - used;
        std::copy(source.constBegin() + used, source.constBegin() + used + carried, source.begin());
        newData(pcm);
        lock.lock();
    }
}
