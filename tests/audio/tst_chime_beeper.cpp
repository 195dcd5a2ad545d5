#include "audio/beeper.h"
#include "tests/audio/null_sink_server.h"
#include "tests/audio/tone_analysis.h"

#include <QTest>
#include <QtEndian>

#include <cstdlib>
#include <memory>

namespace {

qint16 sampleAt(const QByteArray &pcm, qsizetype index)
{
    return qFromLittleEndian<qint16>(pcm.constData() + 2 * index);
}

qsizetype bytesOf(int ms)
{
    return qsizetype(ChimeBeeper::SampleRate) * ms / 1000 * 2;
}

// How long the recording holds sound, from its first to its last sample above a murmur.
double soundingSeconds(const QByteArray &pcm)
{
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < pcm.size() / 2; ++i) {
        if (std::abs(sampleAt(pcm, i)) >= 200) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    return first < 0 ? 0.0 : double(last - first) / ChimeBeeper::SampleRate;
}

} // namespace

class TestChimeBeeper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chimeIsShortSoftAndClickFree();
    void beepReturnsAtOnce();
    void chimeIsHeardOnTheSoundOutput();
    void beepsAskedTogetherSoundOnce();

private:
    std::unique_ptr<NullSinkServer> m_sound;
};

void TestChimeBeeper::initTestCase()
{
    // Before the first use of the sound output: the client library connects once per process.
    m_sound = std::make_unique<NullSinkServer>();
}

void TestChimeBeeper::chimeIsShortSoftAndClickFree()
{
    const QByteArray pcm = ChimeBeeper::chimeSamples();
    const qsizetype samples = pcm.size() / 2;
    const double seconds = double(samples) / ChimeBeeper::SampleRate;
    QVERIFY2(seconds > 0.1 && seconds < 0.5, qPrintable(QString::number(seconds)));
    int peak = 0;
    for (qsizetype i = 0; i < samples; ++i)
        peak = std::max(peak, std::abs(int(sampleAt(pcm, i))));
    QVERIFY(peak > 32767 / 10);       // audible
    QVERIFY(peak < 32767 / 2);        // never at full scale
    // Starts and ends in silence, so the sound output does not click.
    QVERIFY(std::abs(sampleAt(pcm, 0)) < 200);
    QVERIFY(std::abs(sampleAt(pcm, samples - 1)) < 200);
}

// Nothing waits for the sound, whether or not it can be played.
void TestChimeBeeper::beepReturnsAtOnce()
{
    ChimeBeeper beeper;
    for (int i = 0; i < 20; ++i)
        beeper.beep();
    QTest::qWait(50);   // whatever the sound output does next happens behind our back
    beeper.beep();
}

// The two notes, a fifth apart, reach the sound server.
void TestChimeBeeper::chimeIsHeardOnTheSoundOutput()
{
    if (!m_sound->isRunning())
        QSKIP(qPrintable(QStringLiteral("no PulseAudio daemon could start: ") + m_sound->failure()));
    m_sound->startCapture(ChimeBeeper::SampleRate);
    ChimeBeeper beeper;
    beeper.beep();
    const QByteArray heard = m_sound->waitForSound(bytesOf(240));
    m_sound->stopCapture();
    QVERIFY2(heard.size() >= bytesOf(240), "no chime on the sound output");
    const double first = ToneAnalysis::of(QByteArrayView(heard).first(bytesOf(70)), ChimeBeeper::SampleRate).frequency;
    const double second = ToneAnalysis::of(QByteArrayView(heard).sliced(bytesOf(100), bytesOf(100)),
                                           ChimeBeeper::SampleRate).frequency;
    QVERIFY2(std::abs(first - 880.0) < 30.0, qPrintable(QString::number(first)));
    QVERIFY2(std::abs(second - 1318.5) < 40.0, qPrintable(QString::number(second)));
}

// Messages arriving in a burst give one chime, not a queue of them.
void TestChimeBeeper::beepsAskedTogetherSoundOnce()
{
    if (!m_sound->isRunning())
        QSKIP(qPrintable(QStringLiteral("no PulseAudio daemon could start: ") + m_sound->failure()));
    m_sound->startCapture(ChimeBeeper::SampleRate);
    ChimeBeeper beeper;
    for (int i = 0; i < 10; ++i)
        beeper.beep();
    const QByteArray heard = m_sound->waitForSound(bytesOf(1500));
    m_sound->stopCapture();
    const double chime = double(ChimeBeeper::chimeSamples().size() / 2) / ChimeBeeper::SampleRate;
    QVERIFY2(heard.size() > 0, "no chime on the sound output");
    QVERIFY2(soundingSeconds(heard) < 2 * chime, qPrintable(QString::number(soundingSeconds(heard))));
}

QTEST_MAIN(TestChimeBeeper)
#include "tst_chime_beeper.moc"
