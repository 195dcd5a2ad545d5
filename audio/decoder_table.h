#pragma once

#include <QtGlobal>

extern "C" {
#include <libavcodec/codec_id.h>
}

// The decoder for a wave format tag: our own table for the tags the audio
// server is known to send (PCM by its sample width), then libavformat's table
// of RIFF tags for any other tag libavcodec knows. AV_CODEC_ID_NONE for none.
AVCodecID decoderForWaveTag(quint16 tag, int bitsPerSample);
