/*
 * Produces signed 16-bit PCM samples in native byte order, with an empty array marking any
 * failure. A sine tone is written directly. A RIFF WAVE file is parsed for uncompressed mono
 * 16-bit data and resampled with libswresample when its rate differs from the one asked for.
 * Speech runs espeak-ng with a French voice and feeds its standard output through the WAVE parser.
 */
#include "audio_source.h"

#include <QProcess>
#include <QtEndian>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <cmath>
#include <numbers>

namespace AudioSource {

QByteArray tone(double frequency, double amplitude, int samplesPerSec, int channels, double seconds)
{
    // Frames truncate, e.g. 0.5 s at 8000 Hz gives 4000 frames, so 4000*channels*2 bytes.
    const qsizetype frames = qsizetype(seconds * samplesPerSec);
    QByteArray pcm(frames * channels * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(pcm.data());
    for (qsizetype i = 0; i < frames; ++i) {
        const auto sample = qint16(std::lround(amplitude * std::sin(2 * std::numbers::pi * frequency * double(i)
                                                                    / samplesPerSec)));
        // Every channel of a frame gets the same sample, interleaved.
        for (int channel = 0; channel < channels; ++channel)
            out[i * channels + channel] = sample;
    }
    return pcm;
}

QByteArray wavePcm(const QByteArray &file, int samplesPerSec)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return {};
    int rate = 0;
    QByteArray samples;
    // Walks the chunks, each an 8-byte id and little-endian size header followed by its body.
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = qFromLittleEndian<quint32>(file.constData() + at + 4);
        // mid clamps to the bytes that remain, so an oversized data size yields the rest of the
        // file.
        const QByteArray body = file.mid(at + 8, size);
        if (id == "fmt " && body.size() >= 16) {
            const quint16 tag = qFromLittleEndian<quint16>(body.constData());
            const quint16 channels = qFromLittleEndian<quint16>(body.constData() + 2);
            const quint16 bits = qFromLittleEndian<quint16>(body.constData() + 14);
            if (tag != 1 || channels != 1 || bits != 16)
                return {};
            rate = int(qFromLittleEndian<quint32>(body.constData() + 4));
        } else if (id == "data") {
            samples = body; // espeak-ng writes to a pipe and leaves the size open
            break;
        }
        // Bodies are padded to even length, e.g. size 7 advances 8+7+1 = 16 bytes.
        at += 8 + size + (size & 1);
    }
    // Because the walk stops at data, a fmt chunk placed after it leaves rate at 0 and fails here.
    if (rate <= 0 || samples.isEmpty())
        return {};
    if (rate == samplesPerSec)
        return samples;

    AVChannelLayout mono;
    av_channel_layout_default(&mono, 1);
    SwrContext *resampler = nullptr;
    // Mono in and out with the same sample format, so only the rate changes.
    if (swr_alloc_set_opts2(&resampler, &mono, AV_SAMPLE_FMT_S16, samplesPerSec, &mono, AV_SAMPLE_FMT_S16, rate, 0,
                            nullptr)
            < 0
        || swr_init(resampler) < 0) {
        swr_free(&resampler);
        return {};
    }
    const int inCount = int(samples.size() / 2);
    // Expected output plus headroom for samples the resampler holds back, e.g. 22050 samples from
    // 22050 to 16000 Hz give 16000+256.
    const int outCapacity = int(qint64(inCount) * samplesPerSec / rate + 256);
    QByteArray out(qsizetype(outCapacity) * 2, Qt::Uninitialized);
    auto *outData = reinterpret_cast<uint8_t *>(out.data());
    const auto *inData = reinterpret_cast<const uint8_t *>(samples.constData());
    int produced = swr_convert(resampler, &outData, outCapacity, &inData, inCount);
    if (produced >= 0) {
        uint8_t *tail = outData + qsizetype(produced) * 2;
        // Passing no input drains the samples still buffered into the space left after the first
        // pass.
        const int flushed = swr_convert(resampler, &tail, outCapacity - produced, nullptr, 0);
        // A failed flush keeps what the first pass produced.
        produced += std::max(flushed, 0);
    }
    swr_free(&resampler);
    if (produced < 0)
        return {};
    out.resize(qsizetype(produced) * 2);
    return out;
}

QByteArray speech(const QString &text, int samplesPerSec)
{
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-v"), QStringLiteral("fr"), QStringLiteral("--stdout"), text});
    // Waits up to 30 s; a timeout, crash or nonzero exit gives an empty result.
    if (!espeak.waitForFinished(30000) || espeak.exitStatus() != QProcess::NormalExit || espeak.exitCode() != 0)
        return {};
    return wavePcm(espeak.readAllStandardOutput(), samplesPerSec);
}

} // namespace AudioSource
