#pragma once

#include <QByteArray>

#include <memory>

class QSoundEffect;
class QTemporaryFile;

// The beep the panel sounds for a direct message or a newer version. An
// interface, so tests count the beeps instead of hearing them.
class Beeper
{
public:
    virtual ~Beeper() = default;
    // Starts the sound and returns at once.
    virtual void beep() = 0;
};

// A short chime of our own: two rising tones with a soft fade, made at the
// first beep, kept in a temporary WAV file for as long as the beeper lives and
// played through the sound output. Where there is no sound output, or the
// chime cannot be played, the window system's own beep stands in.
class ChimeBeeper final : public Beeper
{
public:
    ChimeBeeper();
    ~ChimeBeeper() override;

    void beep() override;

    // The chime as a complete WAV file: 16-bit mono PCM.
    static QByteArray chimeWave();
    static constexpr int SampleRate = 22050;

private:
    bool prepareChime();

    bool m_prepared = false;
    std::unique_ptr<QTemporaryFile> m_file;
    std::unique_ptr<QSoundEffect> m_effect;
};
