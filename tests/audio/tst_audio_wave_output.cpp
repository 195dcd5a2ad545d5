/*
 * Exercises WaveOutput against a PulseAudio null sink that NullSinkServer starts once for the
 * whole test case, and skips everything when no daemon can run. Each test gives its own output a
 * format through applyFormat, opens it with setActive(true) and closes it at the end.
 * playAtRealTime feeds sound at the pace it plays. Single large writes probe how much input the
 * output will queue.
 */
#include "audio/level.h"
#include "audio/wave_output.h"
#include "audio/wave_pipe_format.h"
#include "audio_source.h"
#include "tests/audio/null_sink_server.h"
#include "tests/audio/tone_analysis.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>
#include <thread>

namespace {

// playAtRealTime assumes 2 bytes a sample at kRate, so every output it feeds must be 16-bit mono
// at this rate.
constexpr int kRate = 8000;
constexpr double kToneHz = 600;
constexpr double kToneAmplitude = 8000;

QByteArray pcmRecord(quint32 rate, quint32 bits, quint32 channels)
{
    WavePipeFormat format;
    format.samplesPerSec = rate;
    format.bitsPerSample = bits;
    format.numChannels = channels;
    return format.shortRecord();
}

// Writes `pcm` one chunk at a time at the pace it plays; the bytes dropped.
qint64 playAtRealTime(WaveOutput &output, const QByteArray &pcm)
{
    qint64 dropped = 0;
    const int chunk = output.chunkBytes();
    // For a 640-byte chunk, 1000 × 640 / 16000 gives 40 ms. The integer division truncates, so
    // other chunk sizes run the schedule slightly fast.
    const int chunkMs = 1000 * chunk / (kRate * 2);
    QElapsedTimer clock;
    clock.start();
    // Only whole chunks are written. A tail shorter than a chunk is neither written nor counted as
    // dropped.
    for (qsizetype offset = 0, index = 0; offset + chunk <= pcm.size(); offset += chunk, ++index) {
        dropped += chunk - output.write(QByteArrayView(pcm).sliced(offset, chunk));
        // Chunk n is due (n + 1) × chunkMs after the start, so a late wake-up shortens the next
        // sleep instead of delaying every later chunk.
        const qint64 due = (index + 1) * chunkMs;
        if (due > clock.elapsed())
            std::this_thread::sleep_for(std::chrono::milliseconds(due - clock.elapsed()));
    }
    return dropped;
}

} // namespace

class TestAudioWaveOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void formatRecordSetsThePcmSideAndChunks();
    void playsTheToneAndMeasuresItsLevel();
    void inputBeyondFiveChunksIsDropped();
    void formatBeyondThePlayableIsRefused_data();
    void formatBeyondThePlayableIsRefused();
    void largestPlayableFormatKeepsItsInputBounded();
    void soundServerDyingStopsNothing();

private:
    // One server is shared by every test. soundServerDyingStopsNothing stops it, and QTest runs
    // slots in declaration order, so a test declared after that one would find no server.
    std::unique_ptr<NullSinkServer> m_server;
};

void TestAudioWaveOutput::initTestCase()
{
    m_server = std::make_unique<NullSinkServer>();
    if (!m_server->isRunning())
        QSKIP(qPrintable(QStringLiteral("no PulseAudio daemon could start: ") + m_server->failure()));
}

void TestAudioWaveOutput::formatRecordSetsThePcmSideAndChunks()
{
    WaveOutput output;
    QCOMPARE(output.pcmFormat(), WaveFormat::pcm(44100, 16, 2));
    QVERIFY(!output.applyFormat(pcmRecord(8000, 16, 1).first(19), nullptr, true));
    WavePipeFormat codecs;
    codecs.formatTag = 49; // the codec's own tag: the output still plays PCM
    codecs.samplesPerSec = 16020;
    codecs.bitsPerSample = 8;
    codecs.numChannels = 1;
    QVERIFY(output.applyFormat(codecs.longRecord(), nullptr, true));
    // The PCM side takes rate, width and channels from the record whatever its tag. 801 bytes is
    // 50 ms at 16020 bytes a second.
    QCOMPARE(output.pcmFormat(), WaveFormat::pcm(16020, 8, 1));
    QCOMPARE(output.chunkBytes(), 801);
    QVERIFY(output.setActive(true));
    QVERIFY(output.applyFormat(pcmRecord(8000, 16, 1), nullptr, true));
    QVERIFY(output.active()); // reopened in the new format
    // 640 bytes is 40 ms of 16-bit mono at 8000 Hz.
    QCOMPARE(output.chunkBytes(), 640);
    QVERIFY(!output.setActive(false));
}

void TestAudioWaveOutput::playsTheToneAndMeasuresItsLevel()
{
    WaveOutput output;
    output.applyFormat(pcmRecord(kRate, 16, 1), nullptr, true);
    QVERIFY(output.setActive(true));
    QVERIFY(!output.deviceFailed());
    m_server->startCapture(kRate);
    QCOMPARE(playAtRealTime(output, AudioSource::tone(kToneHz, kToneAmplitude, kRate, 1, 1.2)), 0);

    // A sine's RMS is its amplitude over √2, here 8000 / 1.414 = 5656.
    const quint32 expected = quint32(kToneAmplitude / std::sqrt(2.0));
    QVERIFY2(qAbs(int(output.volume(0)) - int(expected)) < 20, qPrintable(QString::number(output.volume(0))));
    QCOMPARE(output.volume(1), 0u);
    // If the tone is 16-bit mono, 1.2 s is 19200 bytes, or 30 chunks of 640. So at least 28 have
    // played and at most 4 are still queued.
    QVERIFY(output.chunksPlayed() >= 28);
    QVERIFY(output.queuedChunks() <= 4);

    // The tone comes out of the sink at its frequency and level.
    const QByteArray sound = m_server->waitForSound(kRate * 2);
    m_server->stopCapture();
    QVERIFY(sound.size() >= kRate * 2);

    // The window skips the first 4000 bytes (0.25 s) of the capture and analyses the next 8000
    // (0.5 s).
    const ToneAnalysis analysis = ToneAnalysis::of(QByteArrayView(sound).sliced(kRate / 2, kRate), kRate);
    // The sound server's resampling to and from its own rate leaves the pitch within 2 %.
    QVERIFY2(qAbs(analysis.frequency / kToneHz - 1) < 0.02, qPrintable(QString::number(analysis.frequency)));
    // Its mixing costs the sound server about 1.3 dB; a wrong width or gain costs 6 dB or more.
    QVERIFY2(qAbs(20 * std::log10(analysis.rms / expected)) < 2, qPrintable(QString::number(analysis.rms)));
    output.setActive(false);
}

void TestAudioWaveOutput::inputBeyondFiveChunksIsDropped()
{
    WaveOutput output;
    output.applyFormat(pcmRecord(kRate, 16, 1), nullptr, true);
    output.setActive(true);
    const QByteArray burst(20 * output.chunkBytes(), '\x10');
    // One write of 20 chunks is cut at the queue: between OverNum − 1 and OverNum whole chunks are
    // taken.
    const qint64 taken = output.write(burst);
    QVERIFY(taken <= qint64(WaveOutput::OverNum) * output.chunkBytes());
    QVERIFY(taken >= qint64(WaveOutput::OverNum - 1) * output.chunkBytes());
    output.setActive(false);
}

void TestAudioWaveOutput::formatBeyondThePlayableIsRefused_data()
{
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<quint32>("channels");

    QTest::newRow("rate") << WavePipeFormat::MaxSamplesPerSec + 1 << 16u << 1u;
    QTest::newRow("bits") << 8000u << WavePipeFormat::MaxBitsPerSample + 1 << 1u;
    QTest::newRow("channels") << 8000u << 16u << WavePipeFormat::MaxChannels + 1;
    // The last row sets all three fields to 0xFFFFFFFF, and any product of them overflows 32 bits.
    QTest::newRow("every field at its largest") << 0xFFFFFFFFu << 0xFFFFFFFFu << 0xFFFFFFFFu;
}

// The input queue is sized from the format: a server must not choose its size.
void TestAudioWaveOutput::formatBeyondThePlayableIsRefused()
{
    QFETCH(quint32, rate);
    QFETCH(quint32, bits);
    QFETCH(quint32, channels);

    WaveOutput output;
    QVERIFY(output.applyFormat(pcmRecord(kRate, 16, 1), nullptr, true));
    QVERIFY(output.setActive(true));
    // A refused record leaves the earlier format, its 640-byte chunk and the open stage as they
    // were.
    QVERIFY(!output.applyFormat(pcmRecord(rate, bits, channels), nullptr, true));
    QCOMPARE(output.pcmFormat(), WaveFormat::pcm(kRate, 16, 1));
    QCOMPARE(output.chunkBytes(), 640);
    QVERIFY(output.active());
    output.setActive(false);
}

void TestAudioWaveOutput::largestPlayableFormatKeepsItsInputBounded()
{
    WaveOutput output;
    QVERIFY(output.applyFormat(pcmRecord(WavePipeFormat::MaxSamplesPerSec, WavePipeFormat::MaxBitsPerSample,
                                         WavePipeFormat::MaxChannels),
                               nullptr, true));
    // At the 8 channels of 32-bit samples and 384 kHz named in the skip message, the output takes
    // 12288000 bytes a second, and 491520 bytes is 40 ms of that.
    QCOMPARE(output.chunkBytes(), 491520);
    if (!output.setActive(true))
        QSKIP("the sound server refuses 8 channels of 32-bit samples at 384 kHz");
    const qint64 taken = output.write(QByteArray(16 * 1024 * 1024, '\x10'));
    QVERIFY2(taken <= qint64(WaveOutput::OverNum) * output.chunkBytes(), qPrintable(QString::number(taken)));
    output.setActive(false);
}

void TestAudioWaveOutput::soundServerDyingStopsNothing()
{
    WaveOutput output;
    output.applyFormat(pcmRecord(kRate, 16, 1), nullptr, true);
    QVERIFY(output.setActive(true));
    const QByteArray tone = AudioSource::tone(kToneHz, kToneAmplitude, kRate, 1, 0.4);
    playAtRealTime(output, tone);
    m_server->stop();
    playAtRealTime(output, tone);
    // QTRY_VERIFY polls while running the event loop, for up to five seconds by default.
    QTRY_VERIFY(output.deviceFailed());
    QVERIFY(!output.setActive(false));
    // The stage opens at once; its device cannot, and says so.
    QVERIFY(output.setActive(true));
    QTRY_VERIFY(output.deviceFailed());
    QVERIFY(output.write(tone) >= 0);
}

QTEST_GUILESS_MAIN(TestAudioWaveOutput)
#include "tst_audio_wave_output.moc"
