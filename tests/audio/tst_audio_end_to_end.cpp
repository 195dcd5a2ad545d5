/*
 * Runs the audio simulator as a child process that sends a tone, then points a test panel's stream
 * client at the port the simulator prints. Listening is started and stopped by clicking the
 * panel's buttons. The tests check the lamp, the codec label, the level bar, the sound captured
 * from the shared null sink, and the simulator's "hello" and "bye" lines. `initTestCase` starts
 * one `NullSinkServer` for all tests and skips them all when no daemon starts.
 */
#include "app/panel.h"
#include "audio/level.h"
#include "audio/listening.h"
#include "audio/stream_client.h"
#include "audio/wave_output.h"
#include "tests/audio/null_sink_server.h"
#include "tests/audio/tone_analysis.h"
#include "tests/support/test_panel.h"
#include "widgets/colour_button.h"
#include "widgets/lamp.h"
#include "widgets/level_bar.h"

#include <QLabel>
#include <QProcess>
#include <QTest>

#include <memory>

// The panel listening to the audio simulator over loopback, its sound played
// on a private PulseAudio null sink whose monitor is recorded.
namespace {

constexpr double kToneHz = 600;
constexpr double kToneAmplitude = 8000;
// The capture rate and the rate the captured sound is analysed at.
constexpr int kRate = 8000;

class Simulator
{
public:
    explicit Simulator(const QStringList &faults)
    {
        m_process.setProgram(QStringLiteral(VEMOR_AUDIO_SIMULATOR));
        m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--tone"),
                                           QString::number(kToneHz), QStringLiteral("--amplitude"),
                                           QString::number(kToneAmplitude)}
                               + faults);
        m_process.start();
        // Without a first line within ten seconds, `m_port` stays 0, which each test that checks
        // it rejects.
        if (m_process.waitForReadyRead(10000)) {
            const QByteArray line = m_process.readLine().trimmed();
            // The port is whatever follows the last colon of that line; `toUShort` also gives 0
            // when the text is not a number.
            m_port = line.mid(line.lastIndexOf(':') + 1).toUShort();
        }
    }
    ~Simulator()
    {
        m_process.terminate();
        // The second wait reaps the process after a kill, before `QProcess` is destroyed.
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }

    quint16 port() const { return m_port; }
    // Lines said since the start: "hello" per listener that came, "bye" per one that left.
    int count(const QByteArray &word)
    {
        // Output is added to `m_said`, so each call counts from the start. The port line read in
        // the constructor is not in it.
        m_said += m_process.readAllStandardOutput();
        return int(m_said.count(word + '\n'));
    }

private:
    QProcess m_process;
    quint16 m_port = 0;
    QByteArray m_said;
};

struct ListeningPanel
{
    explicit ListeningPanel(quint16 port)
    {
        panel->settings().audioServerAddress = QStringLiteral("127.0.0.1");
        listening().streamClient().setPort(QString::number(port));
    }
    AudioListening &listening() { return panel->audioListening(); }
    void click(const char *button) { panel.find<ColourButton>(button)->click(); }
    bool lampLit() { return panel.find<Lamp>("AbLED5")->isChecked(); }
    double bar() { return panel.find<LevelBar>("AbBar1")->value(); }
    QString codecText() { return panel.find<QLabel>("Label12")->text(); }

    TestPanel panel;
};

} // namespace

class TestAudioEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toneIsHeardWithItsLevel_data();
    void toneIsHeardWithItsLevel();
    void lossOfFivePercentKeepsItPlaying();
    void watchdogBringsItBackAfterABye();

private:
    std::unique_ptr<NullSinkServer> m_sound;
};

void TestAudioEndToEnd::initTestCase()
{
    // The panel's text, such as the codec label compared below, then formats numbers the same way
    // whatever the machine's locale.
    QLocale::setDefault(QLocale::c());
    m_sound = std::make_unique<NullSinkServer>();
    if (!m_sound->isRunning())
        QSKIP(qPrintable(QStringLiteral("no PulseAudio daemon could start: ") + m_sound->failure()));
}

void TestAudioEndToEnd::toneIsHeardWithItsLevel_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("codecText");
    QTest::newRow("GSM") << "49" << "GSM: 8,000 Hz; 0 Bit; Mono";
    // Its 72-byte frames split across the 40-byte packets of 40 ms.
    QTest::newRow("MP3 at 8 kbit/s") << "85" << "MP3: 8,000 Hz; 0 Bit; Mono";
}

void TestAudioEndToEnd::toneIsHeardWithItsLevel()
{
    QFETCH(QString, tag);
    QFETCH(QString, codecText);
    Simulator simulator({QStringLiteral("--tag"), tag});
    QVERIFY(simulator.port() != 0);
    ListeningPanel panel(simulator.port());
    // Before listening, the label holds thirty x's; it returns to them when listening stops.
    QCOMPARE(panel.codecText(), QString(30, u'x'));
    m_sound->startCapture(kRate);
    panel.click("AbColBitBtn7");
    QTRY_VERIFY(panel.lampLit());
    QTRY_COMPARE(panel.codecText(), codecText);

    // The tone's level on the bar: 100 × log10(5657 ÷ 32) × 0.4, give or take what the codec keeps.
    const double expectedBar = levelBarValue(quint32(kToneAmplitude / std::sqrt(2.0)));
    QTRY_VERIFY2(qAbs(panel.bar() - expectedBar) < 2, qPrintable(QString::number(panel.bar())));
    // The capture is stopped only after the requested amount of sound has been waited for.
    const QByteArray sound = m_sound->waitForSound(kRate * 2);
    m_sound->stopCapture();
    QVERIFY(sound.size() >= kRate * 2);
    // Read as 16-bit mono, this skips the first 2000 samples (a quarter second at 8000 Hz) and
    // analyses the next 4000.
    const ToneAnalysis tone = ToneAnalysis::of(QByteArrayView(sound).sliced(kRate / 2, kRate), kRate);
    QVERIFY2(qAbs(tone.frequency / kToneHz - 1) < 0.02, qPrintable(QString::number(tone.frequency)));
    // Within 3 dB of the sent level: an rms of 4000 against 5657 gives about −3.0 dB, at the edge.
    QVERIFY2(qAbs(20 * std::log10(tone.rms / (kToneAmplitude / std::sqrt(2.0)))) < 3,
             qPrintable(QString::number(tone.rms)));

    panel.click("AbColBitBtn8");
    // The client is inactive as soon as the click returns, while the lamp going out and the
    // simulator's "bye" are waited for.
    QVERIFY(!panel.listening().streamClient().active());
    QCOMPARE(panel.codecText(), QString(30, u'x'));
    QTRY_VERIFY(!panel.lampLit());
    QTRY_COMPARE(simulator.count("bye"), 1);
}

void TestAudioEndToEnd::lossOfFivePercentKeepsItPlaying()
{
    // The loss and its seed are handed to the simulator.
    Simulator simulator({QStringLiteral("--lose"), QStringLiteral("5"), QStringLiteral("--seed"), QStringLiteral("7")});
    ListeningPanel panel(simulator.port());
    panel.click("AbColBitBtn7");
    QTRY_VERIFY(panel.listening().waveOutput().chunksPlayed() > 10);
    // Counted only after ten chunks, so start-up does not count toward the forty.
    const quint64 before = panel.listening().waveOutput().chunksPlayed();
    QTest::qWait(2000);
    const quint64 played = panel.listening().waveOutput().chunksPlayed() - before;
    QVERIFY2(played >= 40, qPrintable(QString::number(played))); // of 50 sent, 5 % lost
    QVERIFY(panel.listening().streamClient().counters().packetsLost > 0);
    QVERIFY(panel.lampLit());
    QCOMPARE(simulator.count("hello"), 1); // it never had to reconnect
    panel.click("AbColBitBtn8");
}

void TestAudioEndToEnd::watchdogBringsItBackAfterABye()
{
    Simulator simulator({QStringLiteral("--bye-after"), QStringLiteral("1")});
    ListeningPanel panel(simulator.port());
    panel.click("AbColBitBtn7");
    QTRY_VERIFY_WITH_TIMEOUT(simulator.count("bye") >= 1, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(simulator.count("hello") >= 2, 5000); // a new connection after the bye
    // Taken after the reconnection, so the chunks counted next come from the new connection.
    const quint64 before = panel.listening().waveOutput().chunksPlayed();
    QTRY_VERIFY(panel.listening().waveOutput().chunksPlayed() > before + 5);
    QVERIFY(panel.listening().isListening());
    panel.click("AbColBitBtn8");
}

// A full application rather than a GUI-less one, since the panel's widgets need it.
QTEST_MAIN(TestAudioEndToEnd)
#include "tst_audio_end_to_end.moc"
