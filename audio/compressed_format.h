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
    TrueSpeech = 34,
    Gsm610 = 49,
    G7231 = 66,
    MpegLayer2 = 80,
    Mp3 = 85,
};
}

// The compressed format of `tag` that decodes to PCM at `samplesPerSec` with
// `channels`, as the codecs shipped with Windows suggest it for that PCM
// format: the format record names only the tag and the PCM side, so the
// block size, samples per block, byte rate and extra data come from here.
// Nothing when no row of the table covers the tag, the rate and the channels
// (no suggested format: the codec stays closed).
std::optional<WaveFormat> suggestedCompressedFormat(quint16 tag, int samplesPerSec, int bitsPerSample,
                                                    int channels);
