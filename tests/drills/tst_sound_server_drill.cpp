// Sound server trouble while the panel listens: the private PulseAudio
// daemon stopped for a few seconds (SIGSTOP, then SIGCONT) or killed. The
// window keeps handling its events throughout, the operator's "Arrêt" and
// "Marche" return at once, the "Connecté" lamp and the codec label go on
// telling the state of the stream, and the sound comes back once the
// server does. One panel lives through all of it, as the window would: the
// sound client library keeps its connection to the server once per process.
#include "app/panel.h"
#include "audio/listening.h"
#include "audio/stream_client.h"
#include "audio/wave_output.h"
#include "telemetry/message_interpreter.h"
#include "tests/audio/null_sink_server.h"
#include "tests/drills/sound_server_trouble.h"
#include "tests/support/simulator_process.h"
#include "tests/support/test_panel.h"
#include "views/main_window.h"
#include "widgets/colour_button.h"
#include "widgets/lamp.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

const QString CodecText = QStringLiteral("GSM: 8,000 Hz; 0 Bit; Mono");
constexpr int TimeoutMs = 30000;
constexpr int ChunksThatShowPlaying = 10;
// Long enough for the window to show it goes on, short enough that an
// operator's click that waited on the stopped server for the chain's usual
// limit (3 s) would outlast it.
constexpr int StoppedMs = 2500;

// What the user-interface thread managed while the sound server was in trouble.
struct UiWatch
{
    int ticks = 0;
    bool lampLit = false;
    QString codecText;
};

struct ListeningPanel
{
    explicit ListeningPanel(quint16 port)
    {
        panel->settings().audioServerAddress = QStringLiteral("127.0.0.1");
        listening().streamClient().setPort(QString::number(port));
    }
    AudioListening &listening() { return panel->audioListening(); }
    WaveOutput &output() { return listening().waveOutput(); }
    void click(const char *button) { panel.find<ColourButton>(button)->click(); }
    bool lampLit() { return panel.find<Lamp>("AbLED5")->isChecked(); }
    QString codecText() { return panel.find<QLabel>("Label12")->text(); }
    bool playsOn()
    {
        const quint64 before = output().chunksPlayed();
        return QTest::qWaitFor([&] { return output().chunksPlayed() > before + ChunksThatShowPlaying; }, TimeoutMs);
    }

    TestPanel panel;
};

// Stops the sound server now and lets another thread wake it StoppedMs later:
// a window that waited for the server would be held until then.
struct TimedStop
{
    explicit TimedStop(SoundServerTrouble &trouble)
        : stopped(trouble.pause())
        , waker([this, &trouble] {
            std::this_thread::sleep_for(std::chrono::milliseconds(StoppedMs));
            trouble.resume();
            resumed = true;
        })
    {
    }
    bool stopped;
    std::atomic<bool> resumed = false;
    std::jthread waker;
};

} // namespace

class SoundServerDrillTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void stoppedSoundServerLeavesTheWindowWorking();
    void beepWithTheSoundServerStoppedLeavesTheWindowWorking();
    void killedSoundServerLeavesTheWindowWorking();

private:
    std::unique_ptr<NullSinkServer> m_sound;
    SimulatorProcess m_server;
    std::unique_ptr<ListeningPanel> m_panel;
};

void SoundServerDrillTest::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    m_sound = std::make_unique<NullSinkServer>();
    if (!m_sound->isRunning())
        QSKIP(qPrintable(QStringLiteral("no PulseAudio daemon could start: ") + m_sound->failure()));
    QVERIFY(SoundServerTrouble().isKnown());
    QVERIFY(m_server.start(QStringLiteral(VEMOR_AUDIO_SIMULATOR), {QStringLiteral("--port"), QStringLiteral("0"),
                                                                   QStringLiteral("--tone"), QStringLiteral("600")}));
    m_panel = std::make_unique<ListeningPanel>(m_server.port());
}

void SoundServerDrillTest::cleanup()
{
    m_panel->click("AbColBitBtn8");
    SoundServerTrouble trouble;
    trouble.resume();
    if (!trouble.isRunning())
        trouble.restart();
}

void SoundServerDrillTest::cleanupTestCase()
{
    m_panel.reset();
    m_server.terminate();
}

void SoundServerDrillTest::stoppedSoundServerLeavesTheWindowWorking()
{
    ListeningPanel &panel = *m_panel;
    panel.click("AbColBitBtn7");
    QVERIFY(panel.playsOn());

    SoundServerTrouble trouble;
    TimedStop stop(trouble);
    QVERIFY(stop.stopped);
    std::atomic<bool> &resumed = stop.resumed;

    QTest::qWait(300);
    // The operator, hearing nothing, tries again.
    panel.click("AbColBitBtn8");
    panel.click("AbColBitBtn7");
    QVERIFY2(!resumed && trouble.state() == 'T', "the buttons held the window until the sound server went on");
    UiWatch watch;
    QTimer ticker;
    ticker.setInterval(20);
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (resumed || trouble.state() != 'T')
            return;
        ++watch.ticks;
        watch.lampLit = watch.lampLit || panel.lampLit();
        watch.codecText = panel.codecText();
    });
    ticker.start();
    QVERIFY(QTest::qWaitFor([&] { return resumed.load(); }, TimeoutMs));
    ticker.stop();

    QVERIFY2(watch.ticks > 0, "the window did nothing while the sound server was stopped");
    QVERIFY(watch.lampLit);
    QCOMPARE(watch.codecText, CodecText);
    QVERIFY2(panel.playsOn(), "no sound after the sound server came back");
}

// A direct message beeps; the sound goes out from a thread of its own.
void SoundServerDrillTest::beepWithTheSoundServerStoppedLeavesTheWindowWorking()
{
    ListeningPanel &panel = *m_panel;
    MessageInterpreter &interpreter = panel.panel->interpreter();
    interpreter.interpret("301F1ABC  Bonjour"); // the chime has sounded once
    QTest::qWait(1000);

    SoundServerTrouble trouble;
    TimedStop stop(trouble);
    QVERIFY(stop.stopped);
    std::atomic<bool> &resumed = stop.resumed;
    QTest::qWait(300);
    interpreter.interpret("301F1ABC  Encore");
    const bool returnedWhileStopped = !resumed && trouble.state() == 'T';
    QVERIFY(QTest::qWaitFor([&] { return resumed.load(); }, TimeoutMs));
    QVERIFY2(returnedWhileStopped, "the beep held the window until the sound server went on");
}

void SoundServerDrillTest::killedSoundServerLeavesTheWindowWorking()
{
    ListeningPanel &panel = *m_panel;
    panel.click("AbColBitBtn7");
    QVERIFY(panel.playsOn());

    SoundServerTrouble trouble;
    QVERIFY(trouble.kill());
    UiWatch watch;
    QTimer ticker;
    ticker.setInterval(20);
    connect(&ticker, &QTimer::timeout, this, [&] {
        ++watch.ticks;
        watch.lampLit = panel.lampLit();
        watch.codecText = panel.codecText();
    });
    ticker.start();
    panel.click("AbColBitBtn8");
    panel.click("AbColBitBtn7");
    // The stream goes on without anywhere to play it.
    QVERIFY(QTest::qWaitFor([&] { return watch.ticks > 50 && watch.lampLit && watch.codecText == CodecText; }, TimeoutMs));
    QTRY_VERIFY(panel.output().deviceFailed());
    ticker.stop();

    // The output tries its device again every few seconds, but Qt 6.4's
    // PulseAudio client reconnects only to a server that is back within
    // about three seconds of its death: told, not required.
    QVERIFY(trouble.restart());
    const quint64 before = panel.output().chunksPlayed();
    const bool playsAgain = QTest::qWaitFor([&] { return panel.output().chunksPlayed() > before; }, 10000);
    qInfo("sound after a new sound server started: %s", playsAgain ? "yes" : "no");
}

QTEST_MAIN(SoundServerDrillTest)
#include "tst_sound_server_drill.moc"
