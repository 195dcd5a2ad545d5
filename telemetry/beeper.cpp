#include "telemetry/beeper.h"

#include <QApplication>
#include <QAudioDevice>
#include <QDir>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QUrl>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

struct Tone
{
    double hz;
    int lengthMs;
};

// A fifth upwards, the second note longer: heard as a notification, not an alarm.
constexpr Tone chimeTones[] = {{880.0, 90}, {1318.5, 160}};
constexpr int attackMs = 6;
constexpr double loudness = 0.35;   // of full scale: a chime, not a siren

void appendLittleEndian16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendLittleEndian32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

QByteArray chimeSamples()
{
    QByteArray samples;
    const int attack = ChimeBeeper::SampleRate * attackMs / 1000;
    for (const Tone &tone : chimeTones) {
        const int count = ChimeBeeper::SampleRate * tone.lengthMs / 1000;
        for (int i = 0; i < count; ++i) {
            // A quick rise against clicks, then a fade to silence at the tone's end.
            const double rise = i < attack ? double(i) / attack : 1.0;
            const double fall = std::pow(1.0 - double(i) / count, 2.0);
            const double phase = 2.0 * std::numbers::pi * tone.hz * i / ChimeBeeper::SampleRate;
            const double level = loudness * rise * fall * std::sin(phase);
            appendLittleEndian16(samples, quint16(qint16(std::lround(level * 32767.0))));
        }
    }
    return samples;
}

} // namespace

ChimeBeeper::ChimeBeeper() = default;

ChimeBeeper::~ChimeBeeper() = default;

QByteArray ChimeBeeper::chimeWave()
{
    constexpr quint16 channels = 1;
    constexpr quint16 bitsPerSample = 16;
    constexpr quint16 blockAlign = channels * bitsPerSample / 8;
    const QByteArray samples = chimeSamples();

    QByteArray wave("RIFF");
    appendLittleEndian32(wave, quint32(36 + samples.size()));
    wave.append("WAVEfmt ");
    appendLittleEndian32(wave, 16);
    appendLittleEndian16(wave, 1);   // integer PCM
    appendLittleEndian16(wave, channels);
    appendLittleEndian32(wave, SampleRate);
    appendLittleEndian32(wave, SampleRate * blockAlign);
    appendLittleEndian16(wave, blockAlign);
    appendLittleEndian16(wave, bitsPerSample);
    wave.append("data");
    appendLittleEndian32(wave, quint32(samples.size()));
    wave.append(samples);
    return wave;
}

void ChimeBeeper::beep()
{
    if (prepareChime() && m_effect->status() != QSoundEffect::Error) {
        // Loading happens off this thread; a beep asked for meanwhile plays once it is loaded.
        m_effect->play();
        return;
    }
    QApplication::beep();
}

// Made once, at the first beep: a panel that never beeps never opens the sound output.
bool ChimeBeeper::prepareChime()
{
    if (m_prepared)
        return m_effect != nullptr;
    m_prepared = true;
    if (QMediaDevices::audioOutputs().isEmpty())
        return false;

    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/vemor-chime-XXXXXX.wav"));
    const QByteArray wave = chimeWave();
    if (!file->open() || file->write(wave) != wave.size() || !file->flush())
        return false;
    m_file = std::move(file);
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(m_file->fileName()));
    return true;
}
