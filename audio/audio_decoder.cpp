/*
 * Turns a compressed WAVE-style stream into interleaved PCM with libavcodec and libswresample.
 * open checks both formats, looks the codec up by tag and bit width, then configures and opens a
 * codec context, adding a parser when the framing needs one. decode cuts the input into packets by
 * framing, sendPacket hands each packet to the codec, drainFrames collects every frame it yields,
 * and convert appends each frame through a resampler. A failure anywhere returns -1 or false up
 * the chain.
 */
#include "audio/audio_decoder.h"

#include "audio/decoder_table.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <mutex>

namespace {

constexpr int kMaxChannels = 8;
// More than any codec's extra data (MS ADPCM's is 32 bytes).
constexpr qsizetype kMaxExtraData = 1024;
constexpr int kMaxSampleRate = 768000;

// Only 8, 16 and 32 bits are accepted. 8-bit output is unsigned and the wider widths are signed,
// as in WAVE PCM.
AVSampleFormat sampleFormatForBits(int bits)
{
    switch (bits) {
    case 8:
        return AV_SAMPLE_FMT_U8;
    case 16:
        return AV_SAMPLE_FMT_S16;
    case 32:
        return AV_SAMPLE_FMT_S32;
    default:
        return AV_SAMPLE_FMT_NONE;
    }
}

// The panel writes no log: damaged input is expected, not news.
void silenceLibraryLog()
{
    // call_once sets the library's global log level a single time, even when decoders open on
    // several threads.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

bool sensible(const WaveFormat &format)
{
    // Rejects channel counts outside 1 to 8 and rates outside 1 to 768000 Hz before they reach the
    // library.
    return format.channels >= 1 && format.channels <= kMaxChannels && format.samplesPerSec >= 1
           && format.samplesPerSec <= kMaxSampleRate;
}

} // namespace

std::unique_ptr<AudioDecoder> AudioDecoder::open(const WaveFormat &source, const WaveFormat &pcm)
{
    silenceLibraryLog();
    const AVSampleFormat outputFormat = sampleFormatForBits(pcm.bitsPerSample);
    // The decoder never remixes, so the source and the output must have the same channel count.
    if (!sensible(source) || !sensible(pcm) || outputFormat == AV_SAMPLE_FMT_NONE
        || source.channels != pcm.channels || source.extraData.size() > kMaxExtraData)
        return nullptr;
    const TagDecoder *entry = decoderForWaveTag(source.tag, source.bitsPerSample);
    const AVCodec *codec = entry ? avcodec_find_decoder(entry->codec) : nullptr;
    if (!codec)
        return nullptr;

    // From here on an early return drops the unique_ptr, and its destructor frees whatever was
    // already allocated.
    std::unique_ptr<AudioDecoder> decoder(new AudioDecoder);
    decoder->m_source = source;
    decoder->m_pcm = pcm;
    decoder->m_decoder = entry;
    decoder->m_outputSampleFormat = outputFormat;
    decoder->m_context = avcodec_alloc_context3(codec);
    decoder->m_packet = av_packet_alloc();
    decoder->m_frame = av_frame_alloc();
    if (!decoder->m_context || !decoder->m_packet || !decoder->m_frame)
        return nullptr;
    AVCodecContext &context = *decoder->m_context;
    context.sample_rate = source.samplesPerSec;
    av_channel_layout_default(&context.ch_layout, source.channels);
    context.block_align = source.blockAlign;
    context.bits_per_coded_sample = source.bitsPerSample;
    // The byte rate is widened to 64 bits before multiplying, so a large value cannot overflow
    // int.
    context.bit_rate = qint64(source.avgBytesPerSec) * 8;
    if (!source.extraData.isEmpty()) {
        // Freed with the context; libavcodec may read a little past the end.
        context.extradata = static_cast<uint8_t *>(
            av_mallocz(size_t(source.extraData.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!context.extradata)
            return nullptr;
        std::copy_n(source.extraData.constData(), source.extraData.size(), context.extradata);
        context.extradata_size = int(source.extraData.size());
    }
    if (avcodec_open2(&context, codec, nullptr) < 0)
        return nullptr;
    if (entry->framing == Framing::Parser) {
        decoder->m_parser = av_parser_init(codec->id);
        if (!decoder->m_parser)
            return nullptr;
    }
    return decoder;
}

AudioDecoder::~AudioDecoder()
{
    if (m_parser)
        av_parser_close(m_parser);
    swr_free(&m_resampler);
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_context);
}

qsizetype AudioDecoder::decode(QByteArrayView input, QByteArray &pcm)
{
    switch (m_decoder->framing) {
    case Framing::Parser:
        return decodeParsed(input, pcm);
    case Framing::FirstByte:
        return decodeSelfSizedFrames(input, pcm);
    case Framing::Samples:
    case Framing::Blocks:
        return decodeBlocks(input, pcm);
    }
    // This is reached only for a framing value outside the four listed.
    return -1;
}

// The parser keeps a frame that is not whole yet: it takes every byte.
qsizetype AudioDecoder::decodeParsed(QByteArrayView input, QByteArray &pcm)
{
    // The parser reads a little past the end of what it is given.
    m_padded.assign(size_t(input.size()) + AV_INPUT_BUFFER_PADDING_SIZE, 0);
    std::copy_n(reinterpret_cast<const uint8_t *>(input.data()), input.size(), m_padded.data());
    qsizetype offset = 0;
    // Every byte is fed to the parser. It reports how many bytes it used and gives a frame size
    // only once a frame is whole, keeping partial frames for the next call.
    while (offset < input.size()) {
        uint8_t *frameData = nullptr;
        int frameSize = 0;
        const int used = av_parser_parse2(m_parser, m_context, &frameData, &frameSize, m_padded.data() + offset,
                                          int(input.size() - offset), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        if (used < 0)
            return -1;
        offset += used;
        if (frameSize > 0 && !sendPacket(reinterpret_cast<const char *>(frameData), frameSize, pcm))
            return -1;
    }
    return input.size();
}

// Block codecs take one block per packet; PCM and its kin a run of blocks.
qsizetype AudioDecoder::decodeBlocks(QByteArrayView input, QByteArray &pcm)
{
    const qsizetype block = std::max(m_source.blockAlign, 1);
    // For example, with blockAlign 1024 and 2500 input bytes, whole is 2048. Blocks framing sends
    // two 1024-byte packets, Samples framing sends one 2048-byte packet, and 452 bytes are left
    // for the next call. A blockAlign of 0 counts as 1.
    const qsizetype whole = input.size() / block * block;
    const qsizetype packetSize = m_decoder->framing == Framing::Blocks ? block : whole;
    for (qsizetype offset = 0; packetSize > 0 && offset < whole; offset += packetSize) {
        if (!sendPacket(input.data() + offset, packetSize, pcm))
            return -1;
    }
    return whole;
}

qsizetype AudioDecoder::decodeSelfSizedFrames(QByteArrayView input, QByteArray &pcm)
{
    qsizetype offset = 0;
    while (offset < input.size()) {
        // The first byte gives one channel's frame length, which is multiplied by the channel
        // count. A frame cut short at the end stops the loop and stays for the next call.
        const qsizetype frame = g7231FrameBytes(quint8(input[offset])) * qsizetype(m_source.channels);
        if (frame > input.size() - offset)
            break;
        if (!sendPacket(input.data() + offset, frame, pcm))
            return -1;
        offset += frame;
    }
    return offset;
}

bool AudioDecoder::sendPacket(const char *data, qsizetype size, QByteArray &pcm)
{
    if (size <= 0)
        return true;
    if (av_new_packet(m_packet, int(size)) < 0)
        return false;
    std::copy_n(data, size, m_packet->data);
    const int sent = avcodec_send_packet(m_context, m_packet);
    // Unreferencing right after the send leaves m_packet empty for the next av_new_packet.
    av_packet_unref(m_packet);
    // A damaged frame is skipped, as a listener would rather hear the rest.
    if (sent < 0 && sent != AVERROR_INVALIDDATA)
        return false;
    return drainFrames(pcm);
}

bool AudioDecoder::drainFrames(QByteArray &pcm)
{
    for (;;) {
        const int got = avcodec_receive_frame(m_context, m_frame);
        // EAGAIN means the codec wants more input, so draining ends without error.
        if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
            return true;
        if (got == AVERROR_INVALIDDATA)
            continue;
        if (got < 0)
            return false;
        const bool converted = convert(*m_frame, pcm);
        // The frame is unreferenced before the next receive so that it can be refilled.
        av_frame_unref(m_frame);
        if (!converted)
            return false;
    }
}

bool AudioDecoder::convert(const AVFrame &frame, QByteArray &pcm)
{
    if (frame.nb_samples <= 0)
        return true;
    if (frame.ch_layout.nb_channels != m_pcm.channels || frame.sample_rate != m_pcm.samplesPerSec)
        return true; // a stray frame of another shape cannot be played in this format
    // The resampler is rebuilt only when the input sample format changes. Input and output share
    // layout and rate, so it converts the sample format alone.
    if (!m_resampler || m_resamplerInputFormat != frame.format) {
        swr_free(&m_resampler);
        AVChannelLayout layout;
        av_channel_layout_default(&layout, m_pcm.channels);
        if (swr_alloc_set_opts2(&m_resampler, &layout, AVSampleFormat(m_outputSampleFormat), m_pcm.samplesPerSec,
                                &layout, AVSampleFormat(frame.format), frame.sample_rate, 0, nullptr)
                < 0
            || swr_init(m_resampler) < 0)
            return false;
        m_resamplerInputFormat = frame.format;
    }
    // For example, 2 channels at 16 bits make 4 bytes per frame, so 160 samples grow pcm by 640
    // bytes. The buffer is then trimmed to what swr_convert actually wrote.
    const qsizetype bytesPerFrame = qsizetype(m_pcm.channels) * m_pcm.bitsPerSample / 8;
    const qsizetype start = pcm.size();
    pcm.resize(start + qsizetype(frame.nb_samples) * bytesPerFrame);
    uint8_t *out = reinterpret_cast<uint8_t *>(pcm.data() + start);
    const int converted = swr_convert(m_resampler, &out, frame.nb_samples,
                                      const_cast<const uint8_t **>(frame.extended_data), frame.nb_samples);
    if (converted < 0)
        return false;
    pcm.resize(start + qsizetype(converted) * bytesPerFrame);
    return true;
}
