#include "telemetry/beeper.h"

#include <QTest>
#include <QtEndian>

#include <cstdlib>

namespace {

quint32 le32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 le16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

qint16 sampleAt(const QByteArray &wave, int index)
{
    constexpr int dataStart = 44;
    return qFromLittleEndian<qint16>(wave.constData() + dataStart + 2 * index);
}

} // namespace

class TestChimeBeeper : public QObject
{
    Q_OBJECT

private slots:
    void chimeIsAPlayableWaveFile();
    void chimeIsShortSoftAndClickFree();
    void beepReturnsAtOnceWithOrWithoutSoundOutput();
};

void TestChimeBeeper::chimeIsAPlayableWaveFile()
{
    const QByteArray wave = ChimeBeeper::chimeWave();
    QVERIFY(wave.size() > 44);
    QCOMPARE(wave.first(4), QByteArray("RIFF"));
    QCOMPARE(le32(wave, 4), quint32(wave.size() - 8));
    QCOMPARE(wave.sliced(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(le16(wave, 20), quint16(1));    // integer PCM
    QCOMPARE(le16(wave, 22), quint16(1));    // mono
    QCOMPARE(le32(wave, 24), quint32(ChimeBeeper::SampleRate));
    QCOMPARE(le16(wave, 34), quint16(16));
    QCOMPARE(wave.sliced(36, 4), QByteArray("data"));
    QCOMPARE(le32(wave, 40), quint32(wave.size() - 44));
}

void TestChimeBeeper::chimeIsShortSoftAndClickFree()
{
    const QByteArray wave = ChimeBeeper::chimeWave();
    const int samples = (wave.size() - 44) / 2;
    const double seconds = double(samples) / ChimeBeeper::SampleRate;
    QVERIFY2(seconds > 0.1 && seconds < 0.5, qPrintable(QString::number(seconds)));

    int peak = 0;
    for (int i = 0; i < samples; ++i)
        peak = std::max(peak, std::abs(int(sampleAt(wave, i))));
    QVERIFY(peak > 32767 / 10);       // audible
    QVERIFY(peak < 32767 / 2);        // never at full scale
    // Starts and ends in silence, so the sound output does not click.
    QVERIFY(std::abs(sampleAt(wave, 0)) < 200);
    QVERIFY(std::abs(sampleAt(wave, samples - 1)) < 200);
}

// Offscreen and without a sound server the chime cannot play: the system beep
// stands in. Either way nothing waits for the sound.
void TestChimeBeeper::beepReturnsAtOnceWithOrWithoutSoundOutput()
{
    ChimeBeeper beeper;
    for (int i = 0; i < 20; ++i)
        beeper.beep();
    QTest::qWait(50);   // whatever the sound output does next happens behind our back
    beeper.beep();
}

QTEST_MAIN(TestChimeBeeper)
#include "tst_chime_beeper.moc"
