#pragma once

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <memory>

class QAudioSink;
class QBuffer;

// Plays one short PCM sound on the default sound output, from a thread of
// its own: a sound server that is stopped or slow holds that thread, never
// the window. Asking again while a request waits for that thread adds
// nothing, so a stopped server cannot pile up sounds to play all at once
// when it comes back. Where the sound cannot be played (no output, format
// refused, the server gone) the window system's beep stands in.
class ChimePlayer : public QObject
{
    Q_OBJECT
public:
    // `pcm`: 16-bit mono samples at `sampleRate`.
    ChimePlayer(QByteArray pcm, int sampleRate);
    ~ChimePlayer() override;

    // From any thread; returns at once.
    void request();
    // In the player's thread: lets go of the sound output.
    void shutDown();

private:
    void play();
    void closeSink();
    void standIn();

    QByteArray m_pcm;
    int m_sampleRate;
    QBuffer *m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
    // Numbers the sinks, so a late close meant for one never ends the next.
    quint64 m_chimesStarted = 0;
    std::atomic<bool> m_requested{false};
};
