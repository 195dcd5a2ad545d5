#include "audio/compressed_format.h"
#include "audio/packet.h"
#include "audio/stream_client.h"
#include "audio/wave_codec.h"
#include "audio/wave_output.h"
#include "audio/wave_pipe_format.h"
#include "tests/audio/fake_audio_server.h"
#include "tests/audio/null_sink_server.h"
#include "tests/audio/tone_analysis.h"
#include "tests/audio/wave_file.h"

#include <QMutex>
#include <QRandomGenerator>
#include <QTest>

#include <chrono>
#include <memory>
#include <thread>

// Streams made by real encoders (tests/audio/fixtures, see the README there),
// sent as an audio server sends them: the format record, then the encoded
// bytes at the pace they play, cut into packets at seeded random byte
// positions, so that frames are split anywhere. They go through the stream
// client, the codec and the wave output into a private null sink.
namespace {

constexpr double kToneHz = 1000;
constexpr double kToneRms = 4096 / 1.41421356; // ffmpeg's sine: an eighth of full scale
constexpr int kPacketMs = 40;

const QByteArray kHello = QByteArray::fromHex("0100000100800000");

QByteArray formatRecord(const WaveFormat &encoded)
{
    WavePipeFormat record;
    record.formatTag = encoded.tag;
    record.samplesPerSec = quint32(encoded.samplesPerSec);
    record.bitsPerSample = 16;
    record.numChannels = quint32(encoded.channels);
    return record.longRecord();
}

// Sends `data` in packets of 1 byte to two packets' worth, each when its last
// byte is due, as an encoder that cuts its output by time rather than by frame.
void sendAtPlayingPace(FakeAudioServer &server, const QByteArray &data, double seconds, quint32 seed)
{
    QRandomGenerator random(seed);
    const double bytesPerMs = double(data.size()) / (seconds * 1000);
    const int longest = qMax(2, int(2 * kPacketMs * bytesPerMs));
    const auto start = std::chrono::steady_clock::now();
    for (qsizetype at = 0; at < data.size();) {
        const qsizetype size = qMin<qsizetype>(random.bounded(1, longest + 1), data.size() - at);
        std::this_thread::sleep_until(start + std::chrono::microseconds(qint64((at + size) * 1000 / bytesPerMs)));
        server.send(PacketCommand::Data, data.mid(at, size));
        at += size;
    }
}

// The head of the panel's chain and what its codec decoded.
struct Chain
{
    explicit Chain(const FakeAudioServer &server)
    {
        client.setHost(QStringLiteral("127.0.0.1"));
        client.setPort(server.port());
        client.setFormatProvider(true);
        codec.setFormatTagImmunable(false);
        output.setCalcVolume(true);
        client.setConsumer(&codec);
        codec.setConsumer(&output);
        codec.setDataAvailableHandler([this](QByteArrayView pcm) {
            QMutexLocker lock(&mutex);
            decoded += pcm;
        });
    }
    ~Chain() { client.setActive(false); }

    QByteArray pcm()
    {
        QMutexLocker lock(&mutex);
        return decoded;
    }

    WaveOutput output;
    WaveCodec codec;
    StreamClient client;
    QMutex mutex;
    QByteArray decoded;
};

} // namespace

class TestAudioEncodedStreams : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void playsUnbroken_data();
    void playsUnbroken();

private:
    std::unique_ptr<NullSinkServer> m_sound;
};

void TestAudioEncodedStreams::initTestCase()
{
    m_sound = std::make_unique<NullSinkServer>();
    if (!m_sound->isRunning())
        QSKIP(qPrintable(QStringLiteral("no PulseAudio daemon could start: ") + m_sound->failure()));
}

void TestAudioEncodedStreams::playsUnbroken_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("levelTolerance");
    QTest::newRow("PCM") << "pcm_8k.wav" << 0.01;
    QTest::newRow("MS ADPCM") << "ms_adpcm_8k.wav" << 0.1;
    QTest::newRow("A-law") << "alaw_8k.wav" << 0.03;
    QTest::newRow("mu-law") << "mulaw_8k.wav" << 0.03;
    QTest::newRow("IMA ADPCM") << "ima_adpcm_8k.wav" << 0.1;
    QTest::newRow("GSM 6.10") << "gsm_8k.wav" << 0.3;
    QTest::newRow("G.723.1 6.3 kbit/s") << "g723_1_8k.wav" << 0.3;
    QTest::newRow("MPEG layer 2 16 kHz") << "mp2_16k.wav" << 0.3;
    QTest::newRow("MP3 8 kHz constant") << "mp3_8k_cbr.wav" << 0.3;
    QTest::newRow("MP3 8 kHz variable") << "mp3_8k_vbr.wav" << 0.3;
    QTest::newRow("MP3 22.05 kHz constant") << "mp3_22k_cbr.wav" << 0.3;
    QTest::newRow("MP3 22.05 kHz variable") << "mp3_22k_vbr.wav" << 0.3;
    QTest::newRow("MP3 44.1 kHz constant") << "mp3_44k_cbr.wav" << 0.3;
    QTest::newRow("MP3 44.1 kHz variable") << "mp3_44k_vbr.wav" << 0.3;
}

void TestAudioEncodedStreams::playsUnbroken()
{
    QFETCH(QString, file);
    QFETCH(double, levelTolerance);
    const std::optional<WaveFile> fixture = WaveFile::read(QStringLiteral(VEMOR_AUDIO_FIXTURES "/") + file);
    QVERIFY(fixture);
    const WaveFormat &encoded = fixture->format;
    const std::optional<WaveFormat> suggested =
        suggestedCompressedFormat(encoded.tag, encoded.samplesPerSec, 16, encoded.channels);
    QVERIFY(suggested);
    // Where the encoder cuts fixed blocks, they are the blocks the panel expects.
    if (suggested->blockAlign > 1)
        QCOMPARE(encoded.blockAlign, suggested->blockAlign);

    FakeAudioServer server;
    Chain chain(server);
    QVERIFY(chain.client.setActive(true));
    QCOMPARE(server.next(), kHello);
    server.send(PacketCommand::Format, formatRecord(encoded));
    QTRY_VERIFY(chain.codec.formatTag() == encoded.tag && chain.codec.active() && chain.output.active());
    const double seconds = double(fixture->samples) / encoded.samplesPerSec;
    sendAtPlayingPace(server, fixture->data, seconds, qHash(file));

    // Decoded within one frame of what was encoded, once the last bytes are in.
    const qint64 frame = qMax(suggested->samplesPerBlock, 1);
    const qint64 bytesPerSample = 2 * encoded.channels;
    QTRY_VERIFY(chain.pcm().size() / bytesPerSample > fixture->samples - frame);
    QTest::qWait(200);
    const QByteArray pcm = chain.pcm();
    const qint64 decodedSamples = pcm.size() / bytesPerSample;
    QVERIFY2(qAbs(decodedSamples - fixture->samples) < frame,
             qPrintable(QStringLiteral("%1 samples decoded of %2").arg(decodedSamples).arg(fixture->samples)));
    QCOMPARE(chain.codec.droppedBytes(), 0);
    QCOMPARE(chain.output.droppedBytes(), 0);
    QCOMPARE(chain.client.counters().packetsLost, 0u);

    // Past the decoder's start-up, the tone at its frequency and level.
    const ToneAnalysis tone = ToneAnalysis::of(QByteArrayView(pcm).sliced(pcm.size() / 8 * 2, pcm.size() / 4 * 2),
                                               encoded.samplesPerSec);
    QVERIFY2(qAbs(tone.frequency / kToneHz - 1) < 0.01, qPrintable(QString::number(tone.frequency)));
    QVERIFY2(qAbs(tone.rms / kToneRms - 1) < levelTolerance, qPrintable(QString::number(tone.rms)));
}

QTEST_GUILESS_MAIN(TestAudioEncodedStreams)
#include "tst_audio_encoded_streams.moc"
