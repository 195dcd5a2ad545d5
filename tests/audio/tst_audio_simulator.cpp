#include "audio/compressed_format.h"
#include "audio/stream_client.h"
#include "audio/wave_pipe_format.h"
#include "audio_server.h"
#include "audio_source.h"
#include "stream_encoder.h"
#include "tests/audio/recording_pipe.h"

#include <QElapsedTimer>
#include <QTest>
#include <QtEndian>

#include <memory>
#include <optional>

namespace {

// The simulator's server in this process, streaming a GSM tone to a client
// whose consumer records what arrives.
struct SimulatedStream
{
    explicit SimulatedStream(AudioServer::Options options = {})
    {
        const std::unique_ptr<StreamEncoder> encoder = StreamEncoder::open(WaveTag::Gsm610, 8000, 1);
        QByteArray compressed;
        encoder->encode(AudioSource::tone(600, 8000, 8000, 1, 2.0), compressed);
        server = std::make_unique<AudioServer>(encoder->compressedFormat(), 16, compressed, options);
        server->listen(QHostAddress::LocalHost, 0);
        client.setHost(QStringLiteral("127.0.0.1"));
        client.setPort(QString::number(server->port()));
        client.setFormatProvider(true);
        client.setConsumer(&codec);
    }

    std::unique_ptr<AudioServer> server;
    StreamClient client;
    RecordingPipe codec;
};

} // namespace

class TestAudioSimulator : public QObject
{
    Q_OBJECT

private slots:
    void streamsFormatThenChunksAtPlayingPace();
    void answersByeAndSaysByeWhenTold();
    void faultsReachTheClient_data();
    void faultsReachTheClient();
    void speechComesFromEspeak();
};

void TestAudioSimulator::streamsFormatThenChunksAtPlayingPace()
{
    SimulatedStream stream;
    QElapsedTimer clock;
    clock.start();
    stream.client.setActive(true);
    QTRY_COMPARE(stream.server->listeners(), 1);
    QTest::qWait(1000);
    const auto format = WavePipeFormat::parse(stream.codec.formats().value(0));
    QVERIFY(format);
    QCOMPARE(format->formatTag, 49u);
    QCOMPARE(format->samplesPerSec, 8000u);
    QCOMPARE(format->bitsPerSample, 16u);
    const qsizetype chunks = stream.codec.writes().size();
    const qint64 elapsedChunks = clock.elapsed() / 40;
    QVERIFY2(chunks >= elapsedChunks - 5 && chunks <= elapsedChunks + 1, qPrintable(QString::number(chunks)));
    QCOMPARE(stream.codec.writes().first().size(), 65);
    stream.client.setActive(false);
    QTRY_COMPARE(stream.server->listeners(), 0);
}

void TestAudioSimulator::answersByeAndSaysByeWhenTold()
{
    AudioServer::Options options;
    options.byeAfterSeconds = 0.3;
    SimulatedStream stream(options);
    stream.client.setActive(true);
    QTRY_VERIFY(!stream.codec.writes().isEmpty());
    QTRY_VERIFY(!stream.client.active());
    QCOMPARE(stream.server->listeners(), 0);
    QVERIFY(!stream.codec.active());

    // Shut down, the server says bye to whoever listens.
    SimulatedStream second;
    second.client.setActive(true);
    QTRY_COMPARE(second.server->listeners(), 1);
    second.server->closeAll();
    QTRY_VERIFY(!second.client.active());
    QCOMPARE(second.server->listeners(), 0);
}

// A datagram sent twice carries a whole packet here (a GSM chunk is one
// fragment): the client sees a packet out of sequence, counts it as a loss
// and passes it on again. A packet behind the one expected, sent twice or
// sent late, is also counted late: the listening's health tells of both.
void TestAudioSimulator::faultsReachTheClient_data()
{
    QTest::addColumn<FaultChances>("chances");
    QTest::addColumn<bool>("outOfSequence");
    QTest::addColumn<bool>("late");
    QTest::addColumn<bool>("corrupted");
    QTest::addColumn<int>("delivered"); // -1 fewer chunks than sent, 0 as many, 1 more
    QTest::newRow("lose") << FaultChances{30, 0, 0, 0} << true << false << false << -1;
    QTest::newRow("duplicate") << FaultChances{0, 30, 0, 0} << true << true << false << 1;
    QTest::newRow("reorder") << FaultChances{0, 0, 30, 0} << true << true << false << 0; // all of them, out of order
    QTest::newRow("corrupt") << FaultChances{0, 0, 0, 30} << false << false << true << -1;
    QTest::newRow("none") << FaultChances{} << false << false << false << 0;
}

void TestAudioSimulator::faultsReachTheClient()
{
    QFETCH(FaultChances, chances);
    QFETCH(bool, outOfSequence);
    QFETCH(bool, late);
    QFETCH(bool, corrupted);
    QFETCH(int, delivered);
    AudioServer::Options options;
    options.faults = chances;
    SimulatedStream stream(options);
    qint64 sent = 0;
    connect(stream.server.get(), &AudioServer::chunkSent, this, [&](qint64) { ++sent; });
    std::optional<FaultTally> tally;
    connect(stream.server.get(), &AudioServer::listenerTally, this, [&](const FaultTally &t) { tally = t; });
    stream.client.setActive(true);
    QTRY_VERIFY(sent >= 25);
    stream.client.setActive(false); // stops the stream to this client
    const qint64 sentToClient = sent;
    // The server's own account of what it did, given as the listener leaves.
    QTRY_VERIFY(tally.has_value());
    QVERIFY(tally->datagrams >= quint64(sentToClient));
    QCOMPARE(tally->lost > 0, chances.lose > 0);
    QCOMPARE(tally->duplicated > 0, chances.duplicate > 0);
    QCOMPARE(tally->reordered > 0, chances.reorder > 0);
    QCOMPARE(tally->corrupted > 0, chances.corrupt > 0);
    const StreamClient::Counters counters = stream.client.counters();
    QCOMPARE(counters.packetsLost > 0, outOfSequence);
    QCOMPARE(counters.packetsLate > 0, late);
    QCOMPARE(counters.checksumErrors > 0, corrupted);
    const qsizetype got = stream.codec.writes().size();
    const int compared = got < sentToClient - 1 ? -1 : got > sentToClient ? 1 : 0;
    QVERIFY2(compared == delivered, qPrintable(QStringLiteral("%1 of %2").arg(got).arg(sentToClient)));
}

void TestAudioSimulator::speechComesFromEspeak()
{
    const QByteArray speech = AudioSource::speech(QStringLiteral("Bonjour"), 8000);
    if (speech.isEmpty())
        QSKIP("espeak-ng is not installed");
    QVERIFY(speech.size() > 8000); // more than half a second of 16-bit samples
    qint64 sum = 0;
    for (qsizetype i = 0; i + 1 < speech.size(); i += 2)
        sum += qAbs(int(qFromLittleEndian<qint16>(speech.constData() + i)));
    QVERIFY(sum / (speech.size() / 2) > 100); // not silence
}

QTEST_GUILESS_MAIN(TestAudioSimulator)
#include "tst_audio_simulator.moc"
