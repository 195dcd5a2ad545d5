/*
 * Drives a libavcodec encoder for a wave tag. open joins the tag's kEncoders row to the format
 * from suggestedCompressedFormat, then configures and opens the codec. encode keeps input in
 * m_pending and passes each whole frame of m_frameSamples to encodeFrame, which fills the reused
 * AVFrame, sends it and appends every packet the codec returns. The context, frame and packet
 * belong to the StreamEncoder, and its destructor frees them.
 */
#include "stream_encoder.h"

#include "audio/compressed_format.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <array>

namespace {

// One row: the wave tag, the name of the libavcodec encoder that serves it, and the sample layout
// that encoder is fed, interleaved or planar.
struct TagEncoder
{
    quint16 tag;
    const char *encoder;
    AVSampleFormat input;
    int bitsPerSecond; // 0: the compressed format's byte rate
};

constexpr std::array kEncoders{
    TagEncoder{WaveTag::Pcm, "pcm_s16le", AV_SAMPLE_FMT_S16, 0},
    TagEncoder{WaveTag::MsAdpcm, "adpcm_ms", AV_SAMPLE_FMT_S16, 0},
    TagEncoder{WaveTag::ALaw, "pcm_alaw", AV_SAMPLE_FMT_S16, 0},
    TagEncoder{WaveTag::MuLaw, "pcm_mulaw", AV_SAMPLE_FMT_S16, 0},
    TagEncoder{WaveTag::ImaAdpcm, "adpcm_ima_wav", AV_SAMPLE_FMT_S16P, 0},
    TagEncoder{WaveTag::Gsm610, "libgsm_ms", AV_SAMPLE_FMT_S16, 0},
    // The encoder takes only the exact rate of its 24-byte frames.
    TagEncoder{WaveTag::G7231, "g723_1", AV_SAMPLE_FMT_S16, 6300},
    TagEncoder{WaveTag::MpegLayer2, "mp2", AV_SAMPLE_FMT_S16, 0},
    TagEncoder{WaveTag::Mp3, "libmp3lame", AV_SAMPLE_FMT_S16P, 0},
};

// PCM-like codecs take any number of samples; this many make one call.
constexpr int kFreeFrameSamples = 320;

} // namespace

std::unique_ptr<StreamEncoder> StreamEncoder::open(quint16 tag, int samplesPerSec, int channels)
{
    const std::optional<WaveFormat> format = suggestedCompressedFormat(tag, samplesPerSec, 16, channels);
    const TagEncoder *entry = nullptr;
    // A linear search with no break, so a duplicated tag would resolve to its last row; a tag
    // missing from the table leaves entry null.
    for (const TagEncoder &candidate : kEncoders) {
        if (candidate.tag == tag)
            entry = &candidate;
    }
    if (!format || !entry)
        return nullptr;
    const AVCodec *codec = avcodec_find_encoder_by_name(entry->encoder);
    if (!codec)
        return nullptr;

    std::unique_ptr<StreamEncoder> encoder(new StreamEncoder);
    encoder->m_format = *format;
    encoder->m_channels = channels;
    encoder->m_inputFormat = entry->input;
    encoder->m_context = avcodec_alloc_context3(codec);
    encoder->m_frame = av_frame_alloc();
    encoder->m_packet = av_packet_alloc();
    // Returning here destroys the half-built encoder, and its destructor frees whichever of the
    // three was allocated.
    if (!encoder->m_context || !encoder->m_frame || !encoder->m_packet)
        return nullptr;
    AVCodecContext &context = *encoder->m_context;
    context.sample_rate = samplesPerSec;
    context.sample_fmt = entry->input;
    av_channel_layout_default(&context.ch_layout, channels);
    // The table's fixed rate wins. Otherwise a non-PCM format's byte rate is turned into bits,
    // e.g. 4000 bytes/s gives 32000 bit/s. PCM leaves bit_rate untouched.
    if (entry->bitsPerSecond > 0)
        context.bit_rate = entry->bitsPerSecond;
    else if (format->avgBytesPerSec > 0 && !format->isPcm())
        context.bit_rate = qint64(format->avgBytesPerSec) * 8;
    // Only block codecs get block_size, set to the format's blockAlign.
    if (format->samplesPerBlock > 1 && format->blockAlign > 1)
        av_opt_set_int(context.priv_data, "block_size", format->blockAlign, 0);
    if (avcodec_open2(&context, codec, nullptr) < 0)
        return nullptr;
    // A frame_size of 0 means the codec takes any sample count, and then kFreeFrameSamples is
    // used.
    encoder->m_frameSamples = context.frame_size > 0 ? context.frame_size : kFreeFrameSamples;
    return encoder;
}

StreamEncoder::~StreamEncoder()
{
    av_packet_free(&m_packet);
    av_frame_free(&m_frame);
    avcodec_free_context(&m_context);
}

bool StreamEncoder::encode(QByteArrayView pcm, QByteArray &out)
{
    m_pending.append(pcm.data(), pcm.size());
    // Example: 320 mono samples make 640-byte frames, so 1000 bytes in gives one frame and leaves
    // 360 bytes for the next call.
    const qsizetype frameBytes = qsizetype(m_frameSamples) * m_channels * 2;
    qsizetype offset = 0;
    for (; m_pending.size() - offset >= frameBytes; offset += frameBytes) {
        if (!encodeFrame(m_pending.constData() + offset, m_frameSamples, out))
            return false;
    }
    m_pending.remove(0, offset);
    return true;
}

bool StreamEncoder::encodeFrame(const char *pcm, int samples, QByteArray &out)
{
    m_frame->nb_samples = samples;
    m_frame->format = m_inputFormat;
    m_frame->sample_rate = m_context->sample_rate;
    // The layout and buffers are set again on each call because av_frame_unref below clears them.
    if (av_channel_layout_copy(&m_frame->ch_layout, &m_context->ch_layout) < 0 || av_frame_get_buffer(m_frame, 0) < 0)
        return false;
    const auto *in = reinterpret_cast<const qint16 *>(pcm);
    // Planar input is de-interleaved: stereo L0 R0 L1 R1 becomes L0 L1 in plane 0 and R0 R1 in
    // plane 1.
    if (m_inputFormat == AV_SAMPLE_FMT_S16P) {
        for (int channel = 0; channel < m_channels; ++channel) {
            auto *plane = reinterpret_cast<qint16 *>(m_frame->extended_data[channel]);
            for (int i = 0; i < samples; ++i)
                plane[i] = in[i * m_channels + channel];
        }
    } else {
        std::copy_n(in, qsizetype(samples) * m_channels, reinterpret_cast<qint16 *>(m_frame->data[0]));
    }
    const int sent = avcodec_send_frame(m_context, m_frame);
    av_frame_unref(m_frame);
    if (sent < 0)
        return false;
    // One frame may yield no packet or several; the loop ends when the codec has none ready, and
    // packet bytes are appended with no container around them.
    while (avcodec_receive_packet(m_context, m_packet) == 0) {
        out.append(reinterpret_cast<const char *>(m_packet->data), m_packet->size);
        av_packet_unref(m_packet);
    }
    return true;
}
