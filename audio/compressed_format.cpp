#include "audio/compressed_format.h"

#include <algorithm>

namespace {

// ADPCM blocks grow with the sample rate: 256 bytes per channel up to 11 kHz,
// doubling at 22 kHz and 44 kHz.
int adpcmBlockAlign(int samplesPerSec, int channels)
{
    return 256 * channels * std::max(1, samplesPerSec / 11025);
}

WaveFormat blockFormat(quint16 tag, int samplesPerSec, int channels, int blockAlign, int samplesPerBlock,
                       int bitsPerSample)
{
    WaveFormat format;
    format.tag = tag;
    format.channels = channels;
    format.samplesPerSec = samplesPerSec;
    format.blockAlign = blockAlign;
    format.samplesPerBlock = samplesPerBlock;
    format.bitsPerSample = bitsPerSample;
    format.avgBytesPerSec = int(qint64(samplesPerSec) * blockAlign / samplesPerBlock);
    return format;
}

// MPEG layer 3 at a bit rate that suits the sample rate of speech streams.
int mp3BytesPerSec(int samplesPerSec)
{
    if (samplesPerSec <= 12000)
        return 1000;
    if (samplesPerSec <= 24000)
        return 4000;
    return 16000;
}

} // namespace

std::optional<WaveFormat> suggestedCompressedFormat(quint16 tag, int samplesPerSec, int bitsPerSample, int channels)
{
    if (samplesPerSec <= 0 || channels <= 0)
        return std::nullopt;
    switch (tag) {
    case WaveTag::Pcm:
        return WaveFormat::pcm(samplesPerSec, bitsPerSample, channels);
    case WaveTag::IeeeFloat:
        return blockFormat(tag, samplesPerSec, channels, 4 * channels, 1, 32);
    case WaveTag::ALaw:
    case WaveTag::MuLaw:
        return blockFormat(tag, samplesPerSec, channels, channels, 1, 8);
    case WaveTag::MsAdpcm: {
        const int block = adpcmBlockAlign(samplesPerSec, channels);
        return blockFormat(tag, samplesPerSec, channels, block, (block - 7 * channels) * 2 / channels + 2, 4);
    }
    case WaveTag::ImaAdpcm: {
        const int block = adpcmBlockAlign(samplesPerSec, channels);
        return blockFormat(tag, samplesPerSec, channels, block, (block - 4 * channels) * 2 / channels + 1, 4);
    }
    case WaveTag::Gsm610:
        if (channels != 1)
            return std::nullopt;
        return blockFormat(tag, samplesPerSec, channels, 65, 320, 0);
    case WaveTag::Mp3: {
        WaveFormat format = blockFormat(tag, samplesPerSec, channels, 1, 1, 0);
        format.samplesPerBlock = 0;
        format.avgBytesPerSec = mp3BytesPerSec(samplesPerSec);
        return format;
    }
    default: {
        WaveFormat format = blockFormat(tag, samplesPerSec, channels, 0, 1, 0);
        format.avgBytesPerSec = 0;
        return format;
    }
    }
}
