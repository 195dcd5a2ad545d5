#pragma once

#include <QByteArray>
#include <QString>

// The sounds the simulator streams, as interleaved 16-bit PCM.
namespace AudioSource {

// A sine tone of `amplitude` (on the 16-bit scale), the same on every channel.
QByteArray tone(double frequency, double amplitude, int samplesPerSec, int channels, double seconds);

// French speech of `text` from espeak-ng, mono at `samplesPerSec`; empty when
// espeak-ng is missing or fails.
QByteArray speech(const QString &text, int samplesPerSec);

// The 16-bit mono samples of a RIFF WAVE file at `samplesPerSec`; empty when
// the bytes are not 16-bit mono PCM.
QByteArray wavePcm(const QByteArray &file, int samplesPerSec);

} // namespace AudioSource
