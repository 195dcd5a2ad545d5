#pragma once

#include <QtGlobal>

extern "C" {
#include <libavcodec/codec_id.h>
}

// How a decoder is handed the stream's bytes.
enum class Framing {
    Samples,    // any run of whole blocks at once (PCM and its kin)
    Blocks,     // one block at a time (ADPCM, GSM, TrueSpeech)
    Parser,     // frames found by libavcodec's parser, split at any byte (MPEG audio)
    FirstByte,  // frames whose first byte gives their length (G.723.1)
};

struct TagDecoder
{
    quint16 tag;
    int bitsPerSample; // 0: any
    AVCodecID codec;
    Framing framing;
};

// The decoder for a wave format tag, from the panel's own table, which has a
// row for every tag a compressed format is suggested for; nothing for others.
const TagDecoder *decoderForWaveTag(quint16 tag, int bitsPerSample);

// The length of the G.723.1 frame that starts with `firstByte`: 24 bytes at
// 6.3 kbit/s, 20 at 5.3 kbit/s, 4 for a silence frame, 1 for none.
int g7231FrameBytes(quint8 firstByte);
