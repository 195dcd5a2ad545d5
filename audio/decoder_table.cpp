/*
 * Maps a wave format tag, and for PCM its sample width, to a libavcodec decoder and the way its
 * bytes are handed over. It also gives the length of a G.723.1 frame from its first byte.
 */
#include "audio/decoder_table.h"

#include "audio/compressed_format.h"

#include <array>

namespace {

using enum Framing;

constexpr std::array kDecoders{
    TagDecoder{WaveTag::Pcm, 8, AV_CODEC_ID_PCM_U8, Samples},
    TagDecoder{WaveTag::Pcm, 16, AV_CODEC_ID_PCM_S16LE, Samples},
    TagDecoder{WaveTag::Pcm, 32, AV_CODEC_ID_PCM_S32LE, Samples},
    TagDecoder{WaveTag::MsAdpcm, 0, AV_CODEC_ID_ADPCM_MS, Blocks},
    TagDecoder{WaveTag::IeeeFloat, 0, AV_CODEC_ID_PCM_F32LE, Samples},
    TagDecoder{WaveTag::ALaw, 0, AV_CODEC_ID_PCM_ALAW, Samples},
    TagDecoder{WaveTag::MuLaw, 0, AV_CODEC_ID_PCM_MULAW, Samples},
    TagDecoder{WaveTag::ImaAdpcm, 0, AV_CODEC_ID_ADPCM_IMA_WAV, Blocks},
    TagDecoder{WaveTag::TrueSpeech, 0, AV_CODEC_ID_TRUESPEECH, Blocks},
    TagDecoder{WaveTag::Gsm610, 0, AV_CODEC_ID_GSM_MS, Blocks},
    // libavcodec's G.723.1 parser drops a frame split across two calls, so
    // the frames are cut here by their first byte.
    TagDecoder{WaveTag::G7231, 0, AV_CODEC_ID_G723_1, FirstByte},
    TagDecoder{WaveTag::MpegLayer2, 0, AV_CODEC_ID_MP2, Parser},
    TagDecoder{WaveTag::Mp3, 0, AV_CODEC_ID_MP3, Parser},
};

} // namespace

const TagDecoder *decoderForWaveTag(quint16 tag, int bitsPerSample)
{
    for (const TagDecoder &entry : kDecoders) {
        // A row with width 0 matches any width. PCM has rows only for 8, 16 and 32 bits, so 24-bit
        // PCM finds no row and gets null.
        if (entry.tag == tag && (entry.bitsPerSample == 0 || entry.bitsPerSample == bitsPerSample))
            return &entry;
    }
    return nullptr;
}

int g7231FrameBytes(quint8 firstByte)
{
    static constexpr int kFrameBytes[4] = {24, 20, 4, 1};
    // Only the low two bits count: a first byte of 6 gives index 2, which is 4 bytes.
    return kFrameBytes[firstByte & 3];
}
