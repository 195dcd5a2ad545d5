#pragma once

#include "audio/byte_ring.h"
#include "audio/pipe.h"
#include "audio/wave_format.h"

#include <QMutex>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class AudioDecoder;

// The codec stage: decodes the stream's compressed chunks to PCM in a thread
// of its own and hands each decoded chunk to the wave output. The decoder is
// chosen by the wave format tag of the stream's format record; the compressed
// format is derived from the tag and the PCM sample rate. A source chunk is
// the compressed size of one output chunk, so that in steady streaming each
// decoded chunk fits the output's input; bytes that wait a chunk's time
// without making a whole source chunk are decoded all the same.
class WaveCodec : public AudioPipe
{
public:
    static constexpr int OverNum = 5;

    WaveCodec();
    ~WaveCodec() override;

    quint16 formatTag() const;
    void setFormatTag(quint16 tag);
    // When set (the default), format records leave the tag as it is.
    bool formatTagImmunable() const { return m_formatTagImmunable; }
    void setFormatTagImmunable(bool on) { m_formatTagImmunable = on; }

    // The PCM side; setting it sets up the compressed side again.
    WaveFormat pcmFormat() const;
    void setPcmFormat(const WaveFormat &pcm);
    // The compressed side, as the codec label describes it; the PCM format
    // under its own tag when no compressed format fits.
    WaveFormat compressedFormat() const;
    // A decoder exists for the current formats.
    bool hasDecoder() const;
    // The source chunk: compressed bytes decoded at a time.
    int sourceChunkBytes() const;
    // Bytes written into the codec that its full input had to drop, ever.
    qint64 droppedBytes() const { return m_droppedBytes.load(); }
    // The decoding thread met an error and stopped.
    bool failed() const { return m_failed.load(); }

    // A record beyond WavePipeFormat's playable limits is refused and changes nothing.
    bool applyFormat(QByteArrayView record, AudioPipe *provider, bool restore) override;

protected:
    bool doOpen() override;
    void doClose() override;
    bool isOpen() const override { return m_open.load(); }
    qint64 doWrite(QByteArrayView data) override;
    QByteArray ownFormat() const override;

private:
    void setUpDevice();
    void run(std::unique_ptr<AudioDecoder> decoder, int sourceChunk, int waitMs);

    mutable QMutex m_formatMutex;
    quint16 m_formatTag = 1;
    bool m_formatTagImmunable = true;
    WaveFormat m_pcm = WaveFormat::pcm(44100, 16, 2);
    std::optional<WaveFormat> m_compressed;
    bool m_hasDecoder = false;
    int m_sourceChunk = 0;
    int m_chunksPerSecond = 25;

    std::mutex m_inputMutex;
    std::condition_variable m_inputSignal;
    ByteRing m_input;
    bool m_stopping = false;

    std::atomic<bool> m_open{false};
    std::atomic<bool> m_failed{false};
    std::atomic<qint64> m_droppedBytes{0};
    std::thread m_thread;
};
