#pragma once

#include <QByteArray>
#include <QtGlobal>

// A wave format as the sound devices describe a stream: the tag says how the
// bytes are coded, the rest how many of them make a second and a block.
struct WaveFormat
{
    static constexpr quint16 PcmTag = 1;

    quint16 tag = PcmTag;
    int channels = 2;
    int samplesPerSec = 44100;
    int avgBytesPerSec = 44100 * 4;
    int blockAlign = 4;
    int bitsPerSample = 16;
    // Samples of one channel coded by one block or frame (codecs only, else 0).
    int samplesPerBlock = 0;
    // What a codec needs beyond these fields (the bytes after cbSize).
    QByteArray extraData;

    bool isPcm() const { return tag == PcmTag; }

    static WaveFormat pcm(int samplesPerSec, int bitsPerSample, int channels)
    {
        WaveFormat format;
        format.tag = PcmTag;
        format.channels = channels;
        format.samplesPerSec = samplesPerSec;
        format.bitsPerSample = bitsPerSample;
        format.blockAlign = channels * bitsPerSample / 8;
        format.avgBytesPerSec = format.blockAlign * samplesPerSec;
        return format;
    }

    friend bool operator==(const WaveFormat &, const WaveFormat &) = default;
};
