#include "audio/compressed_format.h"

#include "audio/wave_pipe_format.h"

#include <QtEndian>

#include <array>

namespace {

enum class ExtraData { None, MsAdpcmCoefficients, TrueSpeechHeader };

// One tag over a range of PCM rates. Block sizes and samples per block are a
// single channel's; a stereo block is twice the size for the same samples.
struct FormatRow
{
    quint16 tag;
    int minRate;
    int maxRate;
    int maxChannels;
    int blockAlign;      // 0: PCM, from the record's sample width
    int samplesPerBlock; // of one channel, per block or frame
    int bitsPerSample;
    int bitsPerSecond;   // 0: from the block size and its samples
    ExtraData extra;
};

constexpr int kAnyRate = int(WavePipeFormat::MaxSamplesPerSec);
constexpr int kAnyChannels = int(WavePipeFormat::MaxChannels);

using enum ExtraData;

constexpr std::array kRows{
    // PCM as the record gives it.
    FormatRow{WaveTag::Pcm, 1, kAnyRate, kAnyChannels, 0, 1, 0, 0, None},
    // IEEE float: 32-bit samples.
    FormatRow{WaveTag::IeeeFloat, 1, kAnyRate, kAnyChannels, 4, 1, 32, 0, None},
    // G.711 A-law and mu-law: one byte a sample.
    FormatRow{WaveTag::ALaw, 1, kAnyRate, 2, 1, 1, 8, 0, None},
    FormatRow{WaveTag::MuLaw, 1, kAnyRate, 2, 1, 1, 8, 0, None},
    // Microsoft ADPCM: 256-byte blocks up to 11,025 Hz, doubling at 22,050 and
    // 44,100 Hz; a block holds two samples in its 7-byte header and two 4-bit
    // samples in each byte after it. Its extra data: the samples per block and
    // the seven standard coefficient pairs of the format's registration.
    FormatRow{WaveTag::MsAdpcm, 1, 11025, 2, 256, 500, 4, 0, MsAdpcmCoefficients},
    FormatRow{WaveTag::MsAdpcm, 11026, 22050, 2, 512, 1012, 4, 0, MsAdpcmCoefficients},
    FormatRow{WaveTag::MsAdpcm, 22051, 44100, 2, 1024, 2036, 4, 0, MsAdpcmCoefficients},
    // IMA ADPCM: the same block sizes; one sample in the 4-byte header and
    // two 4-bit samples in each byte after it.
    FormatRow{WaveTag::ImaAdpcm, 1, 11025, 2, 256, 505, 4, 0, None},
    FormatRow{WaveTag::ImaAdpcm, 11026, 22050, 2, 512, 1017, 4, 0, None},
    FormatRow{WaveTag::ImaAdpcm, 22051, 44100, 2, 1024, 2041, 4, 0, None},
    // DSP Group TrueSpeech: 32-byte blocks of 240 samples (30 ms) at 8 kHz,
    // 1,067 bytes a second; its extra data: revision 1, 240 samples a block.
    FormatRow{WaveTag::TrueSpeech, 8000, 8000, 1, 32, 240, 0, 0, TrueSpeechHeader},
    // GSM 6.10 as Microsoft packs it: two frames in a 65-byte block of 320
    // samples, 1,625 bytes a second at 8 kHz.
    FormatRow{WaveTag::Gsm610, 1, kAnyRate, 1, 65, 320, 0, 0, None},
    // G.723.1 at 6.3 kbit/s: 24-byte frames of 240 samples (30 ms), counted as
    // 800 bytes a second. Frames of 5.3 kbit/s (20 bytes) and silence frames
    // (4 bytes) in the same stream are told apart by their first byte.
    FormatRow{WaveTag::G7231, 8000, 8000, 1, 24, 240, 0, 0, None},
    // MPEG layer 2: frames of 1,152 samples, found in the stream by a parser;
    // 32 kbit/s up to 24 kHz, 64 kbit/s above.
    FormatRow{WaveTag::MpegLayer2, 16000, 24000, 2, 1, 1152, 0, 32000, None},
    FormatRow{WaveTag::MpegLayer2, 32000, 48000, 2, 1, 1152, 0, 64000, None},
    // MP3: frames of 576 samples up to 24 kHz (MPEG-2 and 2.5) and 1,152 above
    // (MPEG-1), found in the stream by a parser; 8 kbit/s at 8 kHz, 16 at 11
    // and 12 kHz, 32 from 16 to 24 kHz, 64 above.
    FormatRow{WaveTag::Mp3, 8000, 8000, 2, 1, 576, 0, 8000, None},
    FormatRow{WaveTag::Mp3, 11025, 12000, 2, 1, 576, 0, 16000, None},
    FormatRow{WaveTag::Mp3, 16000, 24000, 2, 1, 576, 0, 32000, None},
    FormatRow{WaveTag::Mp3, 32000, 48000, 2, 1, 1152, 0, 64000, None},
};

void appendLittleEndian16(QByteArray &bytes, qint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

QByteArray extraData(ExtraData kind, int samplesPerBlock)
{
    QByteArray bytes;
    switch (kind) {
    case None:
        break;
    case MsAdpcmCoefficients: {
        static constexpr qint16 kCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                                       {240, 0}, {460, -208}, {392, -232}};
        appendLittleEndian16(bytes, qint16(samplesPerBlock));
        appendLittleEndian16(bytes, 7);
        for (const auto &pair : kCoefficients) {
            appendLittleEndian16(bytes, pair[0]);
            appendLittleEndian16(bytes, pair[1]);
        }
        break;
    }
    case TrueSpeechHeader:
        appendLittleEndian16(bytes, 1); // revision
        appendLittleEndian16(bytes, qint16(samplesPerBlock));
        bytes.append(28, '\0');
        break;
    }
    return bytes;
}

WaveFormat formatOf(const FormatRow &row, int samplesPerSec, int bitsPerSample, int channels)
{
    if (row.blockAlign == 0)
        return WaveFormat::pcm(samplesPerSec, bitsPerSample, channels);
    WaveFormat format;
    format.tag = row.tag;
    format.channels = channels;
    format.samplesPerSec = samplesPerSec;
    // A stream of frames has no block of its own: any byte may start one.
    format.blockAlign = row.bitsPerSecond > 0 ? 1 : row.blockAlign * channels;
    format.samplesPerBlock = row.samplesPerBlock;
    format.bitsPerSample = row.bitsPerSample;
    format.avgBytesPerSec =
        row.bitsPerSecond > 0
            ? row.bitsPerSecond / 8
            : int((qint64(samplesPerSec) * format.blockAlign + row.samplesPerBlock / 2) / row.samplesPerBlock);
    format.extraData = extraData(row.extra, row.samplesPerBlock);
    return format;
}

} // namespace

std::optional<WaveFormat> suggestedCompressedFormat(quint16 tag, int samplesPerSec, int bitsPerSample, int channels)
{
    if (channels <= 0)
        return std::nullopt;
    for (const FormatRow &row : kRows) {
        if (row.tag == tag && samplesPerSec >= row.minRate && samplesPerSec <= row.maxRate
            && channels <= row.maxChannels)
            return formatOf(row, samplesPerSec, bitsPerSample, channels);
    }
    return std::nullopt;
}
