#pragma once

#include "audio/wave_format.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <vector>

struct AVCodecContext;
struct TagDecoder;
struct AVCodecParserContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

// Decodes one compressed stream to interleaved PCM with libavcodec, handing
// the decoder the stream's bytes as its framing wants them (whole blocks,
// frames found by a parser, frames that give their own length), and converts
// the PCM to the sample width asked for.
class AudioDecoder
{
public:
    // Nothing when no decoder knows the tag or the formats make no sense.
    static std::unique_ptr<AudioDecoder> open(const WaveFormat &source, const WaveFormat &pcm);
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder &) = delete;
    AudioDecoder &operator=(const AudioDecoder &) = delete;

    // Appends the PCM of `input` to `pcm` and returns the input bytes taken;
    // the rest (less than a block or frame) belongs at the front of the next
    // call. -1 on a decoding error.
    qsizetype decode(QByteArrayView input, QByteArray &pcm);

private:
    AudioDecoder() = default;
    qsizetype decodeParsed(QByteArrayView input, QByteArray &pcm);
    qsizetype decodeBlocks(QByteArrayView input, QByteArray &pcm);
    qsizetype decodeSelfSizedFrames(QByteArrayView input, QByteArray &pcm);
    bool sendPacket(const char *data, qsizetype size, QByteArray &pcm);
    bool drainFrames(QByteArray &pcm);
    bool convert(const AVFrame &frame, QByteArray &pcm);

    WaveFormat m_source;
    WaveFormat m_pcm;
    const TagDecoder *m_decoder = nullptr;
    int m_outputSampleFormat = 0;
    AVCodecContext *m_context = nullptr;
    AVCodecParserContext *m_parser = nullptr;
    AVPacket *m_packet = nullptr;
    AVFrame *m_frame = nullptr;
    SwrContext *m_resampler = nullptr;
    int m_resamplerInputFormat = -1;
    std::vector<uint8_t> m_padded;
};
