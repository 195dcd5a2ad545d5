/*
 * Measures one channel of interleaved PCM as a root mean square on the 16-bit scale, then maps it
 * to a logarithmic percent and a bar value.
 */
#include "audio/level.h"

#include <QtEndian>

#include <cmath>

namespace {

template <class Sample>
double sumOfSquares(const char *data, qint64 samples, int stride, int channel)
{
    double sum = 0;
    for (qint64 i = 0; i < samples; ++i) {
        // Sample i of the channel lies (i × stride + channel) sample widths in: in 16-bit stereo,
        // sample 3 of channel 1 starts at byte 14.
        const double value = qFromLittleEndian<Sample>(data + (i * stride + channel) * qint64(sizeof(Sample)));
        sum += value * value;
    }
    return sum;
}

double sumOfSquaresUnsigned8(const char *data, qint64 samples, int stride, int channel)
{
    double sum = 0;
    for (qint64 i = 0; i < samples; ++i) {
        // Unsigned 8-bit samples are centred on 128 and scaled by 256, so 255 becomes 32512.
        const double value = (int(quint8(data[i * stride + channel])) - 128) * 256;
        sum += value * value;
    }
    return sum;
}

} // namespace

quint32 channelVolume(QByteArrayView pcm, int bitsPerSample, int channels, int channel)
{
    if (channels <= 0 || channel < 0 || channel >= channels)
        return 0;
    if (bitsPerSample != 8 && bitsPerSample != 16 && bitsPerSample != 32)
        return 0;
    // Counts whole frames only: 1001 bytes of 16-bit stereo give 250.
    const qint64 samples = pcm.size() * 8 / (qint64(channels) * bitsPerSample);
    if (samples <= 0)
        return 0;
    double sum = 0;
    switch (bitsPerSample) {
    case 8:
        sum = sumOfSquaresUnsigned8(pcm.data(), samples, channels, channel);
        break;
    case 16:
        sum = sumOfSquares<qint16>(pcm.data(), samples, channels, channel);
        break;
    case 32:
        sum = sumOfSquares<qint32>(pcm.data(), samples, channels, channel);
        break;
    }
    return quint32(std::llround(std::sqrt(sum / double(samples))));
}

int LevelPercent(quint32 volume)
{
    if (volume < 32)
        return 0;
    if (volume >= 32768)
        return 300;
    // Each tenfold rise adds 100: a volume of 320 gives 100 and 3200 gives 200.
    return int(std::nearbyint(100.0 * std::log10(volume / 32.0)));
}

double levelBarValue(quint32 volume)
{
    return LevelPercent(volume) * 0.4;
}
