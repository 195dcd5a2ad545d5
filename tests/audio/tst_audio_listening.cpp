/*
 * Drives the listening controller through start, watch ticks, stop and shutdown against a fake
 * server that reads and sends datagrams. The Listening helper builds the controller and records
 * three things: each payload it hands to its send callback, and each change of lamp, level and
 * codec label, read through signal spies. The controller starts from startListening. The lamp,
 * label and restarts only change when onWatchTick runs, and the tests call it by hand so that each
 * tick's effect can be checked in order. server.next() returns the next datagram the controller
 * sent, or an empty array once its wait runs out, and peerPort tells one stream from the next.
 */
#include "audio/listening.h"
#include "audio/packet.h"
#include "audio/stream_client.h"
#include "audio/wave_codec.h"
#include "audio/wave_pipe_format.h"
#include "tests/audio/fake_audio_server.h"
#include "tests/audio/null_sink_server.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// These are the eight bytes the protocol tests expect from fragmentPacket for a hello numbered 1
// with no payload. A new stream opens with them, and so does a restarted one.
const QByteArray kHello = QByteArray::fromHex("0100000100800000");

// Builds a long format record for tag 49, which codecDescription labels as GSM at 8000 Hz mono.
QByteArray gsmRecord()
{
    WavePipeFormat format;
    format.formatTag = 49;
    format.samplesPerSec = 8000;
    format.bitsPerSample = 16;
    format.numChannels = 1;
    return format.longRecord();
}

// The controller with what it shows and sends recorded, pointed at a fake server.
struct Listening
{
    // The first callback keeps each payload the controller hands out. The second supplies the
    // address it takes on start. The stream's port is pointed at the fake server before anything
    // starts.
    explicit Listening(FakeAudioServer &server)
        : controller([this](const QString &payload) { sent.append(payload); },
                     [] { return QStringLiteral("127.0.0.1"); })
    {
        controller.streamClient().setPort(server.port());
    }

    // The values shown, in the order they changed.
    QList<double> levels() const { return values<double>(levelSpy); }
    QList<bool> lamp() const { return values<bool>(lampSpy); }
    QStringList codecTexts() const { return values<QString>(codecSpy); }

    // Each spy entry is the argument list of one emission, and its first argument is the value
    // shown.
    template <typename T>
    static QList<T> values(const QSignalSpy &spy)
    {
        QList<T> shown;
        for (const QList<QVariant> &arguments : spy)
            shown.append(arguments.first().value<T>());
        return shown;
    }

    // sent is declared before controller because the controller's callback appends to it. The
    // spies are declared after, so they see what the controller emits from then on but nothing
    // from its own construction.
    QStringList sent;
    AudioListening controller;
    QSignalSpy levelSpy{&controller, &AudioListening::levelChanged};
    QSignalSpy lampSpy{&controller, &AudioListening::connectedChanged};
    QSignalSpy codecSpy{&controller, &AudioListening::codecTextChanged};
};

} // namespace

class TestAudioListening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stopWithoutStartOnlySaysSo();
    void startConnectsAndShowsTheLampWithASilentServer();
    void stalledStreamIsRestartedByTheTick();
    void connectedButSilentStreamIsRestartedAfterAWhile();
    void codecLabelFollowsTheFormat();
    void restartsAfter4000Chunks();
    void closingStopsTheChain();

private:
    // Lives for the whole run, so each test's output has a server to open on.
    std::unique_ptr<NullSinkServer> m_sound;
};

void TestAudioListening::initTestCase()
{
    // The C locale makes the codec label group digits with a comma, as in "44,100".
    QLocale::setDefault(QLocale::c());
    m_sound = std::make_unique<NullSinkServer>(); // without one the output stays closed: the rest holds
}

void TestAudioListening::stopWithoutStartOnlySaysSo()
{
    FakeAudioServer server;
    Listening listening(server);
    // Stopping without a start still sends one payload through the callback, and nothing else
    // changes.
    listening.controller.stopListening();
    QCOMPARE(listening.sent, QStringList{"1080"});
    // The label already shows its idle text, the lamp is dark, the bar at 0.
    QCOMPARE(listening.codecSpy.count(), 0);
    QCOMPARE(listening.lampSpy.count(), 0);
    QCOMPARE(listening.levelSpy.count(), 0);
    QVERIFY(!listening.controller.isListening());
    QVERIFY(!listening.controller.streamClient().active());
    // No datagram reaches the server within 200 ms.
    QVERIFY(server.next(200).isEmpty());
}

void TestAudioListening::startConnectsAndShowsTheLampWithASilentServer()
{
    FakeAudioServer server;
    Listening listening(server);
    // A tick before start must not emit any lamp state.
    listening.controller.onWatchTick();
    QVERIFY(listening.lamp().isEmpty()); // dark, as it was
    listening.controller.startListening();
    QCOMPARE(listening.sent, QStringList{"1081"});
    QVERIFY(listening.controller.isListening());
    // The hello goes out at start, before any tick.
    QCOMPARE(server.next(), kHello);
    QTRY_VERIFY(listening.controller.streamClient().isConnected());
    // The lamp follows the connection only on a tick. Two ticks emit it once, so it is emitted
    // only when it changes.
    listening.controller.onWatchTick();
    listening.controller.onWatchTick();
    QCOMPARE(listening.lamp(), QList<bool>{true});
    QVERIFY(listening.levels().isEmpty()); // nothing played yet: the bar stays at 0
    QCOMPARE(listening.codecTexts(), QStringList{"PCM: 44,100 Hz; 16 Bit; Stereo"}); // before any format
    // Pressed again while listening: the address is taken again, nothing else moves.
    listening.controller.startListening();
    // The second start sends no new hello within 300 ms.
    QVERIFY(server.next(300).isEmpty());
    listening.controller.stopListening();
    QCOMPARE(listening.sent, (QStringList{"1081", "1081", "1080"}));
    // The bye carries number 2, the one after the hello's 1.
    QCOMPARE(server.next(), QByteArray::fromHex("0200000200800000"));
    listening.controller.onWatchTick();
    // The lamp goes dark on the next tick, not at the moment of stopping.
    QCOMPARE(listening.lamp(), (QList<bool>{true, false}));
}

void TestAudioListening::stalledStreamIsRestartedByTheTick()
{
    FakeAudioServer server;
    Listening listening(server);
    listening.controller.startListening();
    QCOMPARE(server.next(), kHello);
    // 65 bytes is one GSM block.
    server.send(PacketCommand::Format, gsmRecord());
    server.send(PacketCommand::Data, QByteArray(65, '\x11'));
    QTRY_VERIFY(listening.controller.streamClient().deliveredBytes() > 0);
    listening.controller.onWatchTick(); // notes what was delivered
    // The server's bye makes the client answer with its own bye and become inactive.
    server.send(PacketCommand::Bye);
    QCOMPARE(server.next(), QByteArray::fromHex("0200000200800000"));
    QTRY_VERIFY(!listening.controller.streamClient().active());
    const quint16 firstPort = server.peerPort;
    // This tick finds the stream inactive and starts it again from a new local port. Numbering
    // starts at 1 again, so the hello bytes are the same.
    listening.controller.onWatchTick();
    QCOMPARE(server.next(), kHello);
    QVERIFY(server.peerPort != firstPort);
    listening.controller.shutdown();
}

// A server that died without a bye, or came back since, sends nothing until
// it hears a hello: after a run of silent ticks the stream starts afresh.
void TestAudioListening::connectedButSilentStreamIsRestartedAfterAWhile()
{
    FakeAudioServer server;
    Listening listening(server);
    listening.controller.startListening();
    QCOMPARE(server.next(), kHello);
    QTRY_VERIFY(listening.controller.streamClient().isConnected());
    const quint16 firstPort = server.peerPort;
    server.send(PacketCommand::Format, gsmRecord());
    // Audio halfway through puts the count back to nothing.
    const int audioTick = AudioListening::SilentTicksBeforeRestart / 2;
    for (int tick = 1; tick < audioTick + AudioListening::SilentTicksBeforeRestart; ++tick) {
        if (tick == audioTick) {
            server.send(PacketCommand::Data, QByteArray(65, '\x11'));
            // Waits until the bytes are delivered, so that the tick at audioTick sees them.
            QTRY_VERIFY(listening.controller.streamClient().deliveredBytes() > 0);
        }
        listening.controller.onWatchTick();
    }
    // After N − 1 silent ticks there is still no bye.
    QVERIFY(server.next(100).isEmpty());
    // The Nth silent tick restarts the stream: a bye, then a new hello from another port. The
    // controller still counts as listening.
    listening.controller.onWatchTick();
    QCOMPARE(server.next(), QByteArray::fromHex("0200000200800000"));
    QCOMPARE(server.next(), kHello);
    QVERIFY(server.peerPort != firstPort);
    QVERIFY(listening.controller.isListening());
    listening.controller.shutdown();
}

void TestAudioListening::codecLabelFollowsTheFormat()
{
    FakeAudioServer server;
    Listening listening(server);
    listening.controller.startListening();
    QCOMPARE(server.next(), kHello);
    // Before any format arrives, this tick shows the PCM default text.
    listening.controller.onWatchTick();
    server.send(PacketCommand::Format, gsmRecord());
    // Waits until the codec has taken the format before the next tick can show it.
    QTRY_COMPARE(listening.controller.codec().formatTag(), quint16(49));
    listening.controller.onWatchTick();
    QVERIFY(listening.controller.codec().active());
    listening.controller.stopListening();
    // After the stop, this tick shows the idle text.
    listening.controller.onWatchTick();
    QCOMPARE(listening.codecTexts(), (QStringList{"PCM: 44,100 Hz; 16 Bit; Stereo", "GSM: 8,000 Hz; 0 Bit; Mono",
                                                  AudioListening::idleCodecText()}));
}

void TestAudioListening::restartsAfter4000Chunks()
{
    FakeAudioServer server;
    Listening listening(server);
    listening.controller.startListening();
    QCOMPARE(server.next(), kHello);
    server.send(PacketCommand::Format, gsmRecord());
    // Each chunk is 65 bytes, one GSM block.
    const QByteArray chunk(65, '\x22');
    // Faster than it plays: the codec decodes what it is given, the output drops the excess.
    QElapsedTimer clock;
    clock.start();
    // Sends four chunks per millisecond wait until the counter reaches ChunksBetweenRestarts,
    // giving up after 60 s.
    while (listening.controller.chunkCounter() < AudioListening::ChunksBetweenRestarts && clock.elapsed() < 60000) {
        for (int i = 0; i < 4; ++i)
            server.send(PacketCommand::Data, chunk);
        QTest::qWait(1);
    }
    QVERIFY(listening.controller.chunkCounter() >= AudioListening::ChunksBetweenRestarts);
    // Drops the datagrams already queued, so that next() returns what the tick sends.
    while (server.socket.hasPendingDatagrams())
        server.socket.receiveDatagram();
    listening.controller.onWatchTick();
    // The tick restarts the stream and resets the counter. Chunks still in flight may add a few,
    // so the check is below 100 rather than 0.
    QCOMPARE(listening.controller.chunkCounter() < 100, true);
    const quint16 firstPort = server.peerPort;
    QByteArray datagram = server.next();
    // Only the first byte, the command, is compared.
    QCOMPARE(datagram.at(0), char(PacketCommand::Bye));
    QCOMPARE(server.next(), kHello);
    QVERIFY(server.peerPort != firstPort);
    QVERIFY(listening.controller.streamClient().active());
    listening.controller.shutdown();
}

void TestAudioListening::closingStopsTheChain()
{
    FakeAudioServer server;
    Listening listening(server);
    listening.controller.startListening();
    QCOMPARE(server.next(), kHello);
    // One shutdown call stops listening, the stream and the codec, and sends a bye. It hands no
    // payload to the callback.
    listening.controller.shutdown();
    QVERIFY(!listening.controller.isListening());
    QVERIFY(!listening.controller.streamClient().active());
    QVERIFY(!listening.controller.codec().active());
    QCOMPARE(server.next().at(0), char(PacketCommand::Bye));
    QCOMPARE(listening.sent, QStringList{"1081"}); // closing sends nothing
}

QTEST_GUILESS_MAIN(TestAudioListening)
#include "tst_audio_listening.moc"
