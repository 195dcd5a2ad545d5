// The audio drill: the panel listening to the audio simulator through 5 %
// lost, 5 % repeated and 5 % late datagrams, while the server says bye now
// and then and is stopped and started again on the same port, its sound
// played on a private PulseAudio null sink. Short under ctest; the soak when
// VEMOR_DRILL_SECONDS asks for longer.
#include "app/panel.h"
#include "audio/listening.h"
#include "audio/stream_client.h"
#include "audio/wave_output.h"
#include "tests/audio/null_sink_server.h"
#include "tests/audio/tone_analysis.h"
#include "tests/drills/drill_length.h"
#include "tests/drills/resident_memory.h"
#include "tests/support/simulator_process.h"
#include "tests/support/test_panel.h"
#include "views/main_window.h"
#include "widgets/colour_button.h"
#include "widgets/lamp.h"

#include <QElapsedTimer>
#include <QtTest>

#include <cstdio>
#include <memory>

namespace {

constexpr double ToneHz = 600;
constexpr int Rate = 8000;
// Generous: a loaded machine may take a few seconds to bring a stream back.
constexpr int ResumeTimeoutMs = 30000;
constexpr int ChunksThatShowPlaying = 10;
constexpr qint64 RunawayGrowthBytes = 50 * 1024 * 1024;

struct Schedule
{
    int playSeconds;     // between two stops of the server
    int downSeconds;     // how long it stays away
    int byeAfterSeconds; // each stream's length before the server says bye
};

Schedule schedule()
{
    if (DrillLength::isSoak())
        return {60, 5, 25};
    return {6, 2, 4};
}

QStringList simulatorArguments(quint16 port)
{
    return {QStringLiteral("--port"),     QString::number(port),
            QStringLiteral("--tone"),     QString::number(ToneHz),
            QStringLiteral("--lose"),     QStringLiteral("5"),
            QStringLiteral("--duplicate"), QStringLiteral("5"),
            QStringLiteral("--reorder"),  QStringLiteral("5"),
            QStringLiteral("--bye-after"), QString::number(schedule().byeAfterSeconds),
            QStringLiteral("--seed"),     QString::number(7 + port % 97),
            QStringLiteral("--tally")};
}

// What the simulator said over all its lives.
struct ServerBook
{
    int hellos = 0;
    int byes = 0;
    quint64 datagrams = 0;
    quint64 lost = 0;
    quint64 duplicated = 0;
    quint64 reordered = 0;

    void read(const QList<QByteArray> &lines)
    {
        for (const QByteArray &line : lines) {
            hellos += line == "hello";
            byes += line == "bye";
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 11 && f[0] == "tally") {
                datagrams += f[2].toULongLong();
                lost += f[4].toULongLong();
                duplicated += f[6].toULongLong();
                reordered += f[8].toULongLong();
            }
        }
    }
};

// The blocks of 40 ms at the end of a 16-bit mono recording that are the
// tone: loud enough and at its pitch. Lost, repeated and late chunks break
// some of them; the rest are whole.
struct ToneBlocks
{
    int blocks = 0;
    int tone = 0;

    static ToneBlocks atEnd(const QByteArray &pcm, int count)
    {
        constexpr qsizetype BlockBytes = Rate / 25 * 2;
        ToneBlocks result;
        for (qsizetype end = pcm.size(); end >= BlockBytes && result.blocks < count; end -= BlockBytes) {
            const ToneAnalysis block = ToneAnalysis::of(QByteArrayView(pcm).sliced(end - BlockBytes, BlockBytes), Rate);
            ++result.blocks;
            result.tone += block.rms > 1000 && qAbs(block.frequency / ToneHz - 1) < 0.05;
        }
        return result;
    }
};

void figure(const char *name, const QString &value)
{
    std::printf("audio drill: %-34s %s\n", name, qPrintable(value));
    std::fflush(stdout);
}

} // namespace

class AudioDrillTest : public QObject
{
    Q_OBJECT

public:
    static void initMain() { DrillLength::extendTestFunctionTimeout(); }

private slots:
    void initTestCase();
    void playbackComesBackAfterEveryOutage();
    void crashedServerIsBroughtBackByTheWatchdog();

private:
    std::unique_ptr<NullSinkServer> m_sound;
};

void AudioDrillTest::initTestCase()
{
    QLocale::setDefault(QLocale::c());
    m_sound = std::make_unique<NullSinkServer>();
    if (!m_sound->isRunning())
        QSKIP(qPrintable(QStringLiteral("no PulseAudio daemon could start: ") + m_sound->failure()));
}

void AudioDrillTest::playbackComesBackAfterEveryOutage()
{
    auto server = std::make_unique<SimulatorProcess>();
    QVERIFY(server->start(QStringLiteral(VEMOR_AUDIO_SIMULATOR), simulatorArguments(0)));
    // Every later life of the server takes the port of its first.
    const quint16 port = server->port();

    TestPanel panel;
    panel->settings().audioServerAddress = QStringLiteral("127.0.0.1");
    AudioListening &listening = panel->audioListening();
    listening.streamClient().setPort(QString::number(port));
    WaveOutput &output = listening.waveOutput();
    ServerBook book;

    m_sound->startCapture(Rate);
    panel.find<ColourButton>("AbColBitBtn7")->click();
    QVERIFY(QTest::qWaitFor([&] { return output.chunksPlayed() > ChunksThatShowPlaying; }, ResumeTimeoutMs));

    QElapsedTimer clock;
    clock.start();
    const qint64 runMs = qint64(DrillLength::seconds()) * 1000;
    const qint64 settledMs = qint64(DrillLength::settledSeconds()) * 1000;
    qint64 settledRss = 0;
    int stops = 0;
    int resumedAfterStop = 0;
    qint64 nextStopMs = qint64(schedule().playSeconds) * 1000;
    while (clock.elapsed() < runMs) {
        QTest::qWait(200);
        book.read(server->takeLines());
        if (settledRss == 0 && clock.elapsed() >= settledMs)
            settledRss = residentBytes();
        if (clock.elapsed() < nextStopMs)
            continue;
        // The server goes away (saying bye on its way out) and comes back.
        server->terminate();
        book.read(server->takeLines());
        ++stops;
        QTest::qWait(schedule().downSeconds * 1000);
        server = std::make_unique<SimulatorProcess>();
        QVERIFY2(server->start(QStringLiteral(VEMOR_AUDIO_SIMULATOR), simulatorArguments(port)),
                 "the audio simulator did not start again on its port");
        const quint64 before = output.chunksPlayed();
        if (QTest::qWaitFor([&] { return output.chunksPlayed() > before + ChunksThatShowPlaying; }, ResumeTimeoutMs))
            ++resumedAfterStop;
        nextStopMs = clock.elapsed() + qint64(schedule().playSeconds) * 1000;
    }
    const qint64 endedMs = clock.elapsed();
    const quint64 before = output.chunksPlayed();
    const bool playingAtEnd
        = QTest::qWaitFor([&] { return output.chunksPlayed() > before + ChunksThatShowPlaying; }, ResumeTimeoutMs);
    const qint64 endRss = residentBytes();
    QTest::qWait(2000); // the null sink's monitor runs behind what was played
    const QByteArray recording = m_sound->stopCapture();
    const ToneBlocks lastTwoSeconds = ToneBlocks::atEnd(recording, 50);
    book.read(server->takeLines());
    const bool lampLit = panel.find<Lamp>("AbLED5")->isChecked();
    panel.find<ColourButton>("AbColBitBtn8")->click();
    server->terminate();
    book.read(server->takeLines());

    figure("duration (s)", QString::number(endedMs / 1000.0, 'f', 1));
    figure("streams (hellos heard)", QString::number(book.hellos));
    figure("byes from the server", QString::number(book.byes));
    figure("server stops / playback resumed", QStringLiteral("%1 / %2").arg(stops).arg(resumedAfterStop));
    figure("datagrams sent", QString::number(book.datagrams));
    figure("  lost / repeated / late", QStringLiteral("%1 / %2 / %3").arg(book.lost).arg(book.duplicated).arg(book.reordered));
    figure("chunks played", QString::number(output.chunksPlayed()));
    figure("underruns (idle feeds included)", QString::number(output.underruns()));
    figure("playback gaps", QString::number(output.playbackGaps()));
    figure("last 2 s recorded: blocks of the tone",
           QStringLiteral("%1 of %2").arg(lastTwoSeconds.tone).arg(lastTwoSeconds.blocks));
    figure(qPrintable(QStringLiteral("RSS at %1 s (MB)").arg(DrillLength::settledSeconds())),
           QString::number(megabytes(settledRss), 'f', 1));
    figure("RSS at end (MB)", QString::number(megabytes(endRss), 'f', 1));
    figure("RSS growth (MB)", QString::number(megabytes(endRss - settledRss), 'f', 2));

    QVERIFY(stops >= 1);
    QCOMPARE(resumedAfterStop, stops);
    // Every gap in the sound has a cause: a chunk lost or late, or a new stream.
    QVERIFY2(output.playbackGaps() <= book.lost + book.reordered + quint64(book.hellos),
             qPrintable(QString::number(output.playbackGaps())));
    QVERIFY(playingAtEnd);
    QVERIFY(lampLit);
    // What the sink played last is the tone (two blocks in three come out
    // whole through these faults; silence or noise gives none).
    QVERIFY2(lastTwoSeconds.tone * 4 > lastTwoSeconds.blocks, qPrintable(QString::number(lastTwoSeconds.tone)));
    QVERIFY2(endRss - settledRss < RunawayGrowthBytes, qPrintable(QString::number(megabytes(endRss - settledRss))));
}

// A server that dies without a word leaves the client connected to nothing;
// once the stream has been silent a while the watchdog says hello again, and
// the server that came back in its place streams without the operator's help.
void AudioDrillTest::crashedServerIsBroughtBackByTheWatchdog()
{
    auto server = std::make_unique<SimulatorProcess>();
    QVERIFY(server->start(QStringLiteral(VEMOR_AUDIO_SIMULATOR),
                          {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--tone"), QString::number(ToneHz)}));
    const quint16 port = server->port();
    TestPanel panel;
    panel->settings().audioServerAddress = QStringLiteral("127.0.0.1");
    AudioListening &listening = panel->audioListening();
    listening.streamClient().setPort(QString::number(port));
    WaveOutput &output = listening.waveOutput();
    panel.find<ColourButton>("AbColBitBtn7")->click();
    QVERIFY(QTest::qWaitFor([&] { return output.chunksPlayed() > ChunksThatShowPlaying; }, ResumeTimeoutMs));

    server->kill();
    server = std::make_unique<SimulatorProcess>();
    QVERIFY(server->start(QStringLiteral(VEMOR_AUDIO_SIMULATOR), {QStringLiteral("--port"), QString::number(port),
                                                                  QStringLiteral("--tone"), QString::number(ToneHz)}));
    const quint64 before = output.chunksPlayed();
    QVERIFY2(QTest::qWaitFor([&] { return output.chunksPlayed() > before + ChunksThatShowPlaying; }, ResumeTimeoutMs),
             "no sound from the server that came back");
    QTRY_VERIFY(panel.find<Lamp>("AbLED5")->isChecked());
    QVERIFY(listening.isListening());
    panel.find<ColourButton>("AbColBitBtn8")->click();
}

QTEST_MAIN(AudioDrillTest)
#include "tst_audio_drill.moc"
