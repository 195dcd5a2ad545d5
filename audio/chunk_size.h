#pragma once

#include "audio/wave_format.h"

// How a device cuts a stream into chunks of about 40 ms.
struct ChunkLayout
{
    int bytesPerSecond = 0;
    int chunksPerSecond = 0;
    int chunkBytes = 0;
};

// `pcmSourceSide` is the side of a device that receives PCM (the wave output's
// input): there the chunks per second fall until they divide both the byte
// rate and 1000, so that chunks hold whole milliseconds.
ChunkLayout chunkLayout(const WaveFormat &format, bool pcmSourceSide);

// The codec's source chunk: the compressed bytes of one chunk of `pcm` as the
// wave output cuts it, in whole blocks (or frames, at the format's byte
// rate), so that one source chunk decodes to about one output chunk. 0 when
// the formats give no size.
int sourceChunkBytes(const WaveFormat &compressed, const WaveFormat &pcm);
