#pragma once

#include "audio/wave_format.h"

#include <optional>

// Wave format tags the panel and its simulator name in code.
namespace WaveTag {
enum : quint16 {
    Pcm = 1,
    MsAdpcm = 2,
    IeeeFloat = 3,
    ALaw = 6,
    MuLaw = 7,
    ImaAdpcm = 17,
    Gsm610 = 49,
    Mp3 = 85,
};
}

// The compressed format of `tag` that decodes to PCM at `samplesPerSec` with
// `channels`, shaped as the sound system's codec manager suggests it (block
// size, samples per block, byte rate). Tags it has no rule for get a format
// without block size or byte rate, for a decoder that finds its own frames.
// Nothing when the tag cannot carry that PCM format (GSM is mono only).
std::optional<WaveFormat> suggestedCompressedFormat(quint16 tag, int samplesPerSec, int bitsPerSample,
                                                    int channels);
