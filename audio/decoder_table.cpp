#include "audio/decoder_table.h"

#include "audio/compressed_format.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <array>

namespace {

struct TagDecoder
{
    quint16 tag;
    int bitsPerSample; // 0: any
    AVCodecID codec;
};

constexpr std::array kDecoders{
    TagDecoder{WaveTag::Pcm, 8, AV_CODEC_ID_PCM_U8},
    TagDecoder{WaveTag::Pcm, 16, AV_CODEC_ID_PCM_S16LE},
    TagDecoder{WaveTag::Pcm, 32, AV_CODEC_ID_PCM_S32LE},
    TagDecoder{WaveTag::MsAdpcm, 0, AV_CODEC_ID_ADPCM_MS},
    TagDecoder{WaveTag::IeeeFloat, 0, AV_CODEC_ID_PCM_F32LE},
    TagDecoder{WaveTag::ALaw, 0, AV_CODEC_ID_PCM_ALAW},
    TagDecoder{WaveTag::MuLaw, 0, AV_CODEC_ID_PCM_MULAW},
    TagDecoder{WaveTag::ImaAdpcm, 0, AV_CODEC_ID_ADPCM_IMA_WAV},
    TagDecoder{WaveTag::Gsm610, 0, AV_CODEC_ID_GSM_MS},
    TagDecoder{WaveTag::Mp3, 0, AV_CODEC_ID_MP3},
};

} // namespace

AVCodecID decoderForWaveTag(quint16 tag, int bitsPerSample)
{
    for (const TagDecoder &entry : kDecoders) {
        if (entry.tag == tag && (entry.bitsPerSample == 0 || entry.bitsPerSample == bitsPerSample))
            return entry.codec;
    }
    if (tag == WaveTag::Pcm)
        return AV_CODEC_ID_NONE;
    const AVCodecTag *const tables[] = {avformat_get_riff_audio_tags(), nullptr};
    return av_codec_get_id(tables, tag);
}
