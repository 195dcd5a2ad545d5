#pragma once

#include "audio/pipe.h"
#include "audio/wave_format.h"

#include <QMutex>

#include <atomic>
#include <functional>
#include <memory>

class QThread;
class WaveOutputDevice;
struct WaveOutputShared;

// The last stage of the chain: plays PCM on the default sound output from an
// audio thread of its own and measures the level of every chunk it plays.
// Data beyond `OverNum` chunks waiting is dropped, which bounds the delay.
//
// The stage opens and closes at once; the sound device follows in the audio
// thread, which alone ever waits on the sound server (a stopped server holds
// it for as long as it is stopped). With no sound server, or one that dies,
// it plays nothing and says so through `deviceFailed()`, and tries the
// device again every few seconds while it is open.
class WaveOutput : public AudioPipe
{
public:
    static constexpr int OverNum = 5;

    WaveOutput();
    ~WaveOutput() override;

    WaveFormat pcmFormat() const;
    void setPcmFormat(const WaveFormat &pcm);
    int chunkBytes() const;

    bool calcVolume() const;
    void setCalcVolume(bool on);
    // The level of the last chunk played on `channel`; 0 when there is none.
    quint32 volume(int channel) const;
    quint64 underruns() const;
    quint64 playbackGaps() const;
    quint64 chunksPlayed() const;
    // Bytes written into the stage that its full input had to drop, ever.
    qint64 droppedBytes() const;
    // For the last chunk handed to the sink, how long until it is heard.
    qint64 sinkDelayUs() const;
    int queuedChunks() const;
    bool deviceFailed() const;

    // A record beyond WavePipeFormat's playable limits is refused and changes nothing.
    bool applyFormat(QByteArrayView record, AudioPipe *provider, bool restore) override;

protected:
    bool doOpen() override;
    void doClose() override;
    bool isOpen() const override { return m_open.load(); }
    qint64 doWrite(QByteArrayView data) override;

private:
    // Device work happens in the audio thread, in the order it was asked for.
    void inAudioThread(std::function<void()> work);

    mutable QMutex m_formatMutex;
    WaveFormat m_pcm = WaveFormat::pcm(44100, 16, 2);
    int m_chunkBytes = 0;

    std::unique_ptr<WaveOutputShared> m_shared;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<WaveOutputDevice> m_device;
    std::atomic<bool> m_open{false};
};
