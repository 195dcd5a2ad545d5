#pragma once

#include <QByteArray>

#include <memory>

class ChimePlayer;
class QThread;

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
// first beep and played through the sound output from a thread of its own,
// so a stopped or slow sound server never holds the window. Where there is no
// sound output, or the chime cannot be played, the window system's own beep
// stands in.
class ChimeBeeper final : public Beeper
{
public:
    ChimeBeeper();
    ~ChimeBeeper() override;

    void beep() override;

    // The chime's samples: 16-bit mono PCM at SampleRate.
    static QByteArray chimeSamples();
    static constexpr int SampleRate = 22050;

private:
    // Made at the first beep: a panel that never beeps never opens the sound output.
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<ChimePlayer> m_player;
};
