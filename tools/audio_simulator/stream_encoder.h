#pragma once

#include "audio/wave_format.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <optional>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// Encodes 16-bit PCM to the compressed format of a wave tag with libavcodec,
// shaped as the panel's codec expects it (GSM 6.10 in 65-byte blocks, ADPCM
// in 256-byte blocks at 8 kHz, ...).
class StreamEncoder
{
public:
    // Nothing when the tag has no encoder here or the format is refused.
    static std::unique_ptr<StreamEncoder> open(quint16 tag, int samplesPerSec, int channels);
    ~StreamEncoder();
    StreamEncoder(const StreamEncoder &) = delete;
    StreamEncoder &operator=(const StreamEncoder &) = delete;

    const WaveFormat &compressedFormat() const { return m_format; }

    // Appends the compressed bytes of `pcm` (interleaved 16-bit) to `out`;
    // samples short of a whole frame wait for the next call.
    bool encode(QByteArrayView pcm, QByteArray &out);

private:
    StreamEncoder() = default;
    bool encodeFrame(const char *pcm, int samples, QByteArray &out);

    WaveFormat m_format;
    int m_channels = 1;
    int m_frameSamples = 0;
    int m_inputFormat = 0;
    QByteArray m_pending;
    AVCodecContext *m_context = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
};
