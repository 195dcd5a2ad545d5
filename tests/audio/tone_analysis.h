#pragma once

#include <QByteArrayView>
#include <QtEndian>

#include <cmath>

// What a test can tell of a tone in 16-bit mono PCM: its frequency from the
// rising zero crossings, its level as a root mean square.
struct ToneAnalysis
{
    double frequency = 0;
    double rms = 0;

    static ToneAnalysis of(QByteArrayView pcm, int samplesPerSec)
    {
        const qsizetype count = pcm.size() / 2;
        const auto sample = [&](qsizetype i) { return qFromLittleEndian<qint16>(pcm.data() + 2 * i); };
        ToneAnalysis result;
        if (count < 2)
            return result;
        double sum = 0;
        qsizetype first = -1;
        qsizetype last = -1;
        int crossings = 0;
        for (qsizetype i = 0; i < count; ++i) {
            const double value = sample(i);
            sum += value * value;
            if (i > 0 && sample(i - 1) < 0 && value >= 0) {
                if (first < 0)
                    first = i;
                else
                    ++crossings;
                last = i;
            }
        }
        result.rms = std::sqrt(sum / double(count));
        if (crossings > 0)
            result.frequency = crossings * double(samplesPerSec) / double(last - first);
        return result;
    }
};
