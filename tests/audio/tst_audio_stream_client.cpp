/*
 * Tests StreamClient against a FakeAudioServer that records every datagram the client sends and
 * can send packets, raw bytes or fragments back. Each test builds a Chain, starts the client,
 * waits for the hello with server.next(), then drives the server and checks what reached the
 * RecordingPipe, the client's counters, state and end reason. Tests cover start and stop
 * handshakes, format gating, fragment joining, server byes from two threads, start errors,
 * flooding and malformed input. Every test that leaves the client running stops it at the end so
 * the next one starts from a fresh connection.
 */
#include "audio/packet.h"
#include "audio/stream_client.h"
#include "audio/wave_pipe_format.h"
#include "tests/audio/fake_audio_server.h"
#include "tests/audio/recording_pipe.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <thread>

namespace {

// The exact hello datagram expected on every start; tests compare the server's next received
// datagram to it byte for byte, so a change to the hello layout must be mirrored here.
const QByteArray kHello = QByteArray::fromHex("0100000100800000");

// Builds the long format record for mono 8000 Hz, 16-bit, tag 49; it is both sent as the Format
// payload and used as the expected value for what the codec and serverFormat() report.
QByteArray gsmFormatRecord()
{
    WavePipeFormat format;
    format.formatTag = 49;
    format.samplesPerSec = 8000;
    format.bitsPerSample = 16;
    format.numChannels = 1;
    return format.longRecord();
}

// A client linked to a recording stage, pointed at the fake server.
struct Chain
{
    // Wires the client to the fake server's port and makes the recording pipe its consumer, so
    // everything the client delivers ends up in codec.writes() and codec.formats().
    explicit Chain(const FakeAudioServer &server, const QString &host = QStringLiteral("127.0.0.1"))
    {
        client.setHost(host);
        client.setPort(server.port());
        client.setFormatProvider(true);
        client.setConsumer(&codec);
    }

    StreamClient client;
    RecordingPipe codec{QStringLiteral("codec")};
};

} // namespace

class TestAudioStreamClient : public QObject
{
    Q_OBJECT

private slots:
    void helloOnStartByeOnStop();
    void dataBeforeTheFirstFormatIsDropped();
    void largePacketsAreJoined();
    void byeFromTheServerClosesTheChain();
    void byeWhileAnotherThreadHoldsTheActivationStillEnds();
    void zeroLengthDatagramEndsTheConnection();
    void refusalEndsTheConnection();
    void startFailureStopsTheClient_data();
    void startFailureStopsTheClient();
    void stopWhileTheServerFloods();
    void badFragmentsAreCountedNotFatal();
    void randomDatagramsLeaveItListening();
};

void TestAudioStreamClient::helloOnStartByeOnStop()
{
    FakeAudioServer server;
    Chain chain(server);
    QVERIFY(chain.client.setActive(true));
    QVERIFY(chain.codec.active());
    QCOMPARE(server.next(), kHello);
    QTRY_VERIFY(chain.client.isConnected());
    // setActive returns the resulting activity: true after a start, false after a stop; the stop
    // sends the bye before returning, so server.next() finds it at once.
    QVERIFY(!chain.client.setActive(false));
    QCOMPARE(server.next(), QByteArray::fromHex("0200000200800000"));
    QVERIFY(!chain.client.isConnected());
    QVERIFY(!chain.codec.active());

    // A new start is a new connection from a new socket, numbered from 1 again.
    const quint16 firstPort = server.peerPort;
    chain.client.setActive(true);
    QCOMPARE(server.next(), kHello);
    QVERIFY(server.peerPort != firstPort);
    chain.client.setActive(false);
}

// Payload bytes delivered: "audio 1" and "audio 2" are 7 bytes each, giving 14; all five packets
// count as received even though one is dropped and one format repeats.
void TestAudioStreamClient::dataBeforeTheFirstFormatIsDropped()
{
    FakeAudioServer server;
    Chain chain(server);
    chain.client.setActive(true);
    QCOMPARE(server.next(), kHello);
    server.send(PacketCommand::Data, "too early");
    server.send(PacketCommand::Format, gsmFormatRecord());
    server.send(PacketCommand::Data, "audio 1");
    server.send(PacketCommand::Format, gsmFormatRecord()); // the same record again: not passed on
    // DataAlt is delivered to the codec just like Data.
    server.send(PacketCommand::DataAlt, "audio 2");
    QTRY_COMPARE(chain.codec.writes(), (QList<QByteArray>{"audio 1", "audio 2"}));
    QCOMPARE(chain.codec.formats(), QList<QByteArray>{gsmFormatRecord()});
    QCOMPARE(chain.client.serverFormat(), gsmFormatRecord());
    QCOMPARE(chain.client.deliveredBytes(), 14);
    QCOMPARE(chain.client.counters().packetsReceived, 5u);
    QVERIFY(chain.codec.active());
    chain.client.setActive(false);
}

void TestAudioStreamClient::largePacketsAreJoined()
{
    FakeAudioServer server;
    Chain chain(server);
    chain.client.setActive(true);
    QCOMPARE(server.next(), kHello);
    // 30000 bytes cannot fit one datagram, so the server fragments it and the client must rejoin
    // the parts; the i * 31 pattern makes a misplaced or repeated fragment change the bytes.
    QByteArray big(30000, Qt::Uninitialized);
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 31);
    server.send(PacketCommand::Format, gsmFormatRecord());
    server.send(PacketCommand::Data, big);
    server.send(PacketCommand::Data, QByteArray(7993, 'x'));
    QTRY_COMPARE(chain.codec.writes().size(), 2);
    QCOMPARE(chain.codec.writes().first(), big);
    QCOMPARE(chain.codec.writes().last(), QByteArray(7993, 'x'));
    chain.client.setActive(false);
}

void TestAudioStreamClient::byeFromTheServerClosesTheChain()
{
    FakeAudioServer server;
    Chain chain(server);
    chain.client.setActive(true);
    QCOMPARE(server.next(), kHello);
    QTRY_VERIFY(chain.client.isConnected());
    server.send(PacketCommand::Bye);
    // The client answers a server bye with its own bye before ending.
    QCOMPARE(server.next(), QByteArray::fromHex("0200000200800000"));
    QTRY_VERIFY(!chain.client.active());
    QCOMPARE(chain.client.state(), StreamState::Ended);
    QCOMPARE(chain.client.endReason(), EndReason::ServerSaidBye);
    QVERIFY(!chain.codec.active());
    // The watchdog's restart: a new hello from a new socket.
    QVERIFY(chain.client.setActive(true));
    QCOMPARE(server.next(), kHello);
    chain.client.setActive(false);
}

// A bye that cannot take the client's activation within its short wait (a
// start or stop on another thread holds it) still ends the connection: the
// network thread stops reading, and the next start neither waits for it nor
// finds it still delivering.
void TestAudioStreamClient::byeWhileAnotherThreadHoldsTheActivationStillEnds()
{
    FakeAudioServer server;
    Chain chain(server);
    chain.client.setActive(true);
    QCOMPARE(server.next(), kHello);
    server.send(PacketCommand::Format, gsmFormatRecord());
    server.send(PacketCommand::Data, "audio");
    QTRY_COMPARE(chain.codec.writes().size(), 1); // the format is dealt with

    // The codec is closed and its next open is made to block, so the thread's start stays inside
    // the client's activation until released.
    chain.codec.setActive(false);
    chain.codec.holdOpens();
    std::thread holder([&] { chain.client.setActive(true); }); // reopens the codec, held there
    // Releases and joins on any early exit from a failed check; destroying a joinable std::thread
    // would terminate the test run.
    const auto letGo = qScopeGuard([&] {
        chain.codec.releaseOpens();
        if (holder.joinable())
            holder.join();
    });
    // Only send the bye once the other thread is really waiting inside the codec's open.
    QTRY_COMPARE(chain.codec.heldOpens(), 1);
    server.send(PacketCommand::Bye);
    QCOMPARE(server.next(), QByteArray::fromHex("0200000200800000"));
    QTRY_COMPARE(chain.client.state(), StreamState::Ended);
    // After the bye nothing more is delivered, even though a Data packet arrives.
    const qint64 delivered = chain.client.deliveredBytes();
    server.send(PacketCommand::Data, "after the bye");
    QTest::qWait(200);
    QCOMPARE(chain.client.deliveredBytes(), delivered);
    chain.codec.releaseOpens();
    holder.join();
    // The held start returns without leaving the client active: the bye still ends it.
    QVERIFY(!chain.client.active());

    QElapsedTimer clock;
    clock.start();
    QVERIFY(chain.client.setActive(true));
    // A restart must not wait for the old network thread; one second is the allowed bound.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(server.next(), kHello);
    chain.client.setActive(false);
}

void TestAudioStreamClient::zeroLengthDatagramEndsTheConnection()
{
    FakeAudioServer server;
    Chain chain(server);
    chain.client.setActive(true);
    QCOMPARE(server.next(), kHello);
    QTRY_VERIFY(chain.client.isConnected());
    // A zero-length datagram is taken as the server closing, not as a malformed packet.
    server.sendRaw(QByteArray());
    QTRY_VERIFY(!chain.client.active());
    QCOMPARE(chain.client.endReason(), EndReason::ServerClosed);
    QVERIFY(!chain.codec.active());
}

void TestAudioStreamClient::refusalEndsTheConnection()
{
    // Binding to port 0 picks a free port; the probe closes at the end of the block, so nothing
    // listens there.
    quint16 closedPort = 0;
    {
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        closedPort = probe.localPort();
    }
    StreamClient client;
    client.setHost(QStringLiteral("127.0.0.1"));
    client.setPort(QString::number(closedPort));
    // Start itself succeeds; the refusal arrives later, so startError stays None while endReason
    // becomes Refused.
    QVERIFY(client.setActive(true));
    QTRY_VERIFY(!client.active());
    QCOMPARE(client.state(), StreamState::Ended);
    QCOMPARE(client.endReason(), EndReason::Refused);
    QCOMPARE(client.startError(), StartError::None);
}

void TestAudioStreamClient::startFailureStopsTheClient_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("bindTo");
    QTest::addColumn<StartError>("error");
    // Each row gives one bad setting and the StartError it must produce; the other settings are
    // valid.
    QTest::newRow("no host") << QString() << QStringLiteral("8081") << QStringLiteral("0.0.0.0")
                             << StartError::NoHost;
    QTest::newRow("bad port") << QStringLiteral("127.0.0.1") << QStringLiteral("port") << QStringLiteral("0.0.0.0")
                              << StartError::AddressNotFound;
    QTest::newRow("bad local address") << QStringLiteral("127.0.0.1") << QStringLiteral("8081")
                                       << QStringLiteral("local") << StartError::BadLocalAddress;
    QTest::newRow("address not ours") << QStringLiteral("127.0.0.1") << QStringLiteral("8081")
                                      << QStringLiteral("192.0.2.1") << StartError::CannotBind;
}

void TestAudioStreamClient::startFailureStopsTheClient()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, bindTo);
    QFETCH(StartError, error);
    StreamClient client;
    RecordingPipe codec;
    client.setConsumer(&codec);
    client.setHost(host);
    client.setPort(port);
    client.setBindTo(bindTo);
    client.setActive(true);
    // A failed start leaves the state Failed; the codec may close after that, so its check also
    // retries.
    QTRY_COMPARE(client.state(), StreamState::Failed);
    QVERIFY2(client.startError() == error, qPrintable(startErrorText(client.startError())));
    QVERIFY(!client.active());
    QTRY_VERIFY(!codec.active());
}

void TestAudioStreamClient::stopWhileTheServerFloods()
{
    FakeAudioServer server;
    Chain chain(server);
    chain.client.setActive(true);
    QCOMPARE(server.next(), kHello);
    server.send(PacketCommand::Format, gsmFormatRecord());
    const QByteArray chunk(1000, 'a');
    // 2000 packets of 1000 bytes are queued before the stop, which must still return with the
    // codec closed.
    for (int i = 0; i < 2000; ++i)
        server.send(PacketCommand::Data, chunk);
    QVERIFY(!chain.client.setActive(false));
    QVERIFY(!chain.codec.active());
    QVERIFY(chain.client.deliveredBytes() > 0);
}

void TestAudioStreamClient::badFragmentsAreCountedNotFatal()
{
    FakeAudioServer server;
    Chain chain(server);
    chain.client.setActive(true);
    QCOMPARE(server.next(), kHello);
    server.send(PacketCommand::Format, gsmFormatRecord());
    QByteArray corrupt = fragmentPacket(PacketCommand::Data, server.numbering.next(), "corrupt").first();
    // Overwrites the first payload byte, after the header, so the packet's checksum no longer
    // matches.
    corrupt[PacketHeader::Size] = 'C';
    server.sendRaw(corrupt);
    // A limit of 58 splits the 100 bytes into two fragments; only the first is sent, so the packet
    // is counted lost when the next number arrives.
    const QList<QByteArray> twoParts = fragmentPacket(PacketCommand::Data, server.numbering.next(),
                                                      QByteArray(100, 'p'), 58);
    server.sendRaw(twoParts.first()); // its second part never comes
    // Command 0x77 is counted as unknown rather than ending the connection.
    server.sendRaw(fragmentPacket(0x77, server.numbering.next(), "unknown").first());
    server.send(PacketCommand::Data, "after");
    QTRY_COMPARE(chain.codec.writes(), QList<QByteArray>{"after"});
    const StreamClient::Counters counters = chain.client.counters();
    // Each fault counts exactly once, and the following good packet is still delivered.
    QCOMPARE(counters.checksumErrors, 1u);
    QCOMPARE(counters.packetsLost, 1u);
    QCOMPARE(counters.unknownCommands, 1u);
    QVERIFY(chain.client.active());
    chain.client.setActive(false);
}

void TestAudioStreamClient::randomDatagramsLeaveItListening()
{
    FakeAudioServer server;
    Chain chain(server);
    chain.client.setActive(true);
    QCOMPARE(server.next(), kHello);
    // A fixed seed keeps the 500 random datagrams the same on every run.
    QRandomGenerator random(41);
    for (int i = 0; i < 500; ++i) {
        QByteArray datagram(random.bounded(1, 1500), Qt::Uninitialized);
        for (char &c : datagram)
            c = char(random.bounded(256));
        if (i % 3 == 0) // a header that looks right, with nonsense behind it
            datagram.replace(0, 8, fragmentPacket(quint8(random.bounded(40)), quint16(i), "x").first().first(8));
        server.sendRaw(datagram);
    }
    server.send(PacketCommand::Format, gsmFormatRecord());
    QTest::qWait(200);
    QVERIFY(chain.client.active());
    QVERIFY(chain.client.isConnected());
    chain.client.setActive(false);
    QVERIFY(!chain.codec.active());
}

QTEST_GUILESS_MAIN(TestAudioStreamClient)
#include "tst_audio_stream_client.moc"
