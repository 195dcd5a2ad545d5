#include "audio/audio_decoder.h"
#include "audio/compressed_format.h"
#include "audio/decoder_table.h"
#include "audio/wave_codec.h"
#include "audio/wave_pipe_format.h"
#include "audio_source.h"
#include "stream_encoder.h"
#include "tests/audio/recording_pipe.h"
#include "tests/audio/tone_analysis.h"

#include <QTest>

#include <thread>

namespace {

constexpr int kRate = 8000;
constexpr double kToneHz = 800;
constexpr double kToneAmplitude = 10000; // a root mean square of 7071

QByteArray formatRecord(quint32 tag, quint32 bits, quint32 channels = 1, quint32 rate = kRate)
{
    WavePipeFormat format;
    format.formatTag = tag;
    format.samplesPerSec = rate;
    format.bitsPerSample = bits;
    format.numChannels = channels;
    return format.longRecord();
}

// Writes everything into the codec, waiting while its input is full.
void writeAll(AudioPipe &codec, QByteArrayView data)
{
    while (!data.isEmpty()) {
        const qint64 taken = codec.write(data);
        data = data.sliced(taken);
        if (taken == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

QByteArray joined(const QList<QByteArray> &parts)
{
    QByteArray all;
    for (const QByteArray &part : parts)
        all += part;
    return all;
}

struct CodecChain
{
    CodecChain()
    {
        codec.setFormatTagImmunable(false);
        codec.setConsumer(&output);
    }
    // The codec's thread writes into the output: it stops before the output goes.
    ~CodecChain() { codec.setActive(false); }
    WaveCodec codec;
    RecordingPipe output{QStringLiteral("output")};
};

} // namespace

class TestAudioCodec : public QObject
{
    Q_OBJECT

private slots:
    void toneSurvivesEachTag_data();
    void toneSurvivesEachTag();
    void eightBitPcmPlaysAsItCame();
    void pausedStreamPlaysWhatCame();
    void formatWithoutADecoderLeavesTheCodecClosed_data();
    void formatWithoutADecoderLeavesTheCodecClosed();
    void everyRowHasADecoder();
    void g7231FramesOfEveryKindAreCutByTheirFirstByte();
    void trueSpeechBlocksDecode();
    void shortRecordIsRefused();
    void formatRecordReachesTheOutput();
    void inputBeyondFiveChunksIsDropped();
    void formatBeyondThePlayableIsRefused();
    void garbageDoesNotStopDecoding();
};

void TestAudioCodec::toneSurvivesEachTag_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("rate");
    QTest::addColumn<double>("levelTolerance");
    QTest::newRow("PCM") << 1 << kRate << 0.01;
    QTest::newRow("MS ADPCM") << 2 << kRate << 0.1;
    QTest::newRow("A-law") << 6 << kRate << 0.03;
    QTest::newRow("mu-law") << 7 << kRate << 0.03;
    QTest::newRow("IMA ADPCM") << 17 << kRate << 0.1;
    QTest::newRow("GSM 6.10") << 49 << kRate << 0.3;
    QTest::newRow("G.723.1") << 66 << kRate << 0.3;
    QTest::newRow("MPEG layer 2") << 80 << 16000 << 0.3;
    QTest::newRow("MP3") << 85 << kRate << 0.3;
}

void TestAudioCodec::toneSurvivesEachTag()
{
    QFETCH(int, tag);
    QFETCH(int, rate);
    QFETCH(double, levelTolerance);
    const std::unique_ptr<StreamEncoder> encoder = StreamEncoder::open(quint16(tag), rate, 1);
    QVERIFY(encoder);
    QByteArray compressed;
    // A little over a second: the MP3 encoder holds back its first frames.
    QVERIFY(encoder->encode(AudioSource::tone(kToneHz, kToneAmplitude, rate, 1, 1.3), compressed));

    std::atomic<int> chunks = 0; // outlives the chain whose thread counts
    CodecChain chain;
    QVERIFY(chain.codec.applyFormat(formatRecord(quint32(tag), 16, 1, quint32(rate)), nullptr, true));
    QCOMPARE(chain.codec.compressedFormat(), encoder->compressedFormat());
    QVERIFY(chain.codec.setActive(true));
    QVERIFY(chain.output.active());
    chain.codec.setDataAvailableHandler([&](QByteArrayView) { ++chunks; });
    writeAll(chain.codec, compressed);
    // All but the last frames the decoder may hold back.
    QTRY_VERIFY(joined(chain.output.writes()).size() >= rate * 2 * 8 / 10);
    const QByteArray pcm = joined(chain.output.writes());
    // Past the codec's start-up, the tone is there at its frequency and level.
    const ToneAnalysis tone =
        ToneAnalysis::of(QByteArrayView(pcm).sliced(pcm.size() / 8 * 2, pcm.size() / 4 * 2), rate);
    QVERIFY2(std::abs(tone.frequency - kToneHz) < 5, qPrintable(QString::number(tone.frequency)));
    QVERIFY2(std::abs(tone.rms / (kToneAmplitude / std::sqrt(2)) - 1) < levelTolerance,
             qPrintable(QString::number(tone.rms)));
    chain.codec.setActive(false);
    QVERIFY(!chain.output.active());
    // Counted once the codec's thread has stopped: it may be between the two.
    QCOMPARE(chunks.load(), chain.output.writes().size());
}

void TestAudioCodec::eightBitPcmPlaysAsItCame()
{
    CodecChain chain;
    QVERIFY(chain.codec.applyFormat(formatRecord(1, 8, 1, 16020), nullptr, true));
    QCOMPARE(chain.codec.pcmFormat(), WaveFormat::pcm(16020, 8, 1));
    chain.codec.setActive(true);
    QByteArray ramp(3204, Qt::Uninitialized);
    for (int i = 0; i < ramp.size(); ++i)
        ramp[i] = char(i % 251);
    writeAll(chain.codec, ramp);
    QTRY_COMPARE(joined(chain.output.writes()), ramp.first(ramp.size() / chain.codec.sourceChunkBytes()
                                                           * chain.codec.sourceChunkBytes()));
}

// A stream that stops in the middle of a chunk (the end of a transmission)
// has its last bytes decoded once nothing more comes for a chunk's time.
void TestAudioCodec::pausedStreamPlaysWhatCame()
{
    CodecChain chain;
    QVERIFY(chain.codec.applyFormat(formatRecord(WaveTag::ALaw, 16), nullptr, true));
    QCOMPARE(chain.codec.sourceChunkBytes(), 320);
    chain.codec.setActive(true);
    QByteArray alaw(480, Qt::Uninitialized);
    for (int i = 0; i < alaw.size(); ++i)
        alaw[i] = char(i * 37);
    chain.codec.write(alaw);
    QTRY_COMPARE(joined(chain.output.writes()).size(), 2 * alaw.size());
    QCOMPARE(chain.output.writes().size(), 2); // a whole chunk, then the rest
    chain.codec.setActive(false);
}

// No suggested format (no row for the tag, its rate or its channels), or no
// decoder for it, leaves the codec closed and the lamp to the stream client:
// nothing is guessed.
void TestAudioCodec::formatWithoutADecoderLeavesTheCodecClosed_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::newRow("unknown tag") << 0x7FFE << kRate << 1;
    QTest::newRow("G.726, which libavcodec decodes") << 0x45 << kRate << 1;
    QTest::newRow("ACELP.net") << 304 << kRate << 1;
    QTest::newRow("WMA v1") << 352 << 22050 << 1;
    QTest::newRow("WMA v2") << 353 << 22050 << 1;
    QTest::newRow("GSM in stereo") << 49 << kRate << 2;
    QTest::newRow("G.723.1 at 16 kHz") << 66 << 16000 << 1;
    QTest::newRow("MPEG layer 2 at 8 kHz") << 80 << kRate << 1;
    QTest::newRow("MP3 at 9 kHz") << 85 << 9000 << 1;
    QTest::newRow("MS ADPCM at 48 kHz") << 2 << 48000 << 1;
    QTest::newRow("PCM of 12 bits") << 1 << kRate << 1;
}

void TestAudioCodec::formatWithoutADecoderLeavesTheCodecClosed()
{
    QFETCH(int, tag);
    QFETCH(int, rate);
    QFETCH(int, channels);
    const quint32 bits = tag == WaveTag::Pcm ? 12 : 16;
    CodecChain chain;
    QVERIFY(!chain.codec.applyFormat(formatRecord(quint32(tag), bits, quint32(channels), quint32(rate)), nullptr,
                                     true));
    QVERIFY(!chain.codec.hasDecoder());
    QCOMPARE(chain.codec.sourceChunkBytes(), 0);
    QVERIFY(!chain.codec.setActive(true));
    QCOMPARE(chain.codec.compressedFormat().tag, quint16(tag));
    // The next record tries again.
    QVERIFY(chain.codec.applyFormat(formatRecord(49, 16), nullptr, true));
    QVERIFY(chain.codec.setActive(true));
    chain.codec.setActive(false);
}

// Whatever rate a row covers, its format opens a decoder.
void TestAudioCodec::everyRowHasADecoder()
{
    for (const quint16 tag : {1, 2, 3, 6, 7, 17, 34, 49, 66, 80, 85}) {
        for (const int rate : {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000}) {
            for (const int channels : {1, 2}) {
                const std::optional<WaveFormat> format = suggestedCompressedFormat(tag, rate, 16, channels);
                if (!format)
                    continue;
                QVERIFY2(AudioDecoder::open(*format, WaveFormat::pcm(rate, 16, channels)),
                         qPrintable(QStringLiteral("tag %1 at %2 Hz, %3 channels").arg(tag).arg(rate).arg(channels)));
            }
        }
    }
    QVERIFY(suggestedCompressedFormat(WaveTag::TrueSpeech, kRate, 16, 1));
    QCOMPARE(decoderForWaveTag(WaveTag::Pcm, 8)->codec, AV_CODEC_ID_PCM_U8);
    QVERIFY(!decoderForWaveTag(WaveTag::Pcm, 12));
}

// G.723.1 streams mix 24-byte frames (6.3 kbit/s), 20-byte frames
// (5.3 kbit/s) and 4-byte silence frames; the encoder here makes only the
// first kind, so the others are made by their first byte. Each decodes to
// 240 samples, and a frame cut short waits for the rest.
void TestAudioCodec::g7231FramesOfEveryKindAreCutByTheirFirstByte()
{
    QCOMPARE(g7231FrameBytes(0x00), 24);
    QCOMPARE(g7231FrameBytes(0x01), 20);
    QCOMPARE(g7231FrameBytes(0x02), 4);
    QCOMPARE(g7231FrameBytes(0xFE), 4);
    QByteArray frames;
    for (const int kind : {1, 1, 0, 2, 1}) {
        QByteArray frame(g7231FrameBytes(quint8(kind)), '\x55');
        frame[0] = char(0x54 | kind);
        frames += frame;
    }
    const std::unique_ptr<AudioDecoder> decoder =
        AudioDecoder::open(*suggestedCompressedFormat(WaveTag::G7231, kRate, 16, 1), WaveFormat::pcm(kRate, 16, 1));
    QVERIFY(decoder);
    QByteArray pcm;
    QCOMPARE(decoder->decode(QByteArrayView(frames).first(frames.size() - 5), pcm), frames.size() - 20);
    QCOMPARE(pcm.size(), 4 * 240 * 2);
    QCOMPARE(decoder->decode(QByteArrayView(frames).last(20), pcm), 20);
    QCOMPARE(pcm.size(), 5 * 240 * 2);
}

// No TrueSpeech encoder here: any 32-byte block decodes to its 240 samples.
void TestAudioCodec::trueSpeechBlocksDecode()
{
    const WaveFormat format = *suggestedCompressedFormat(WaveTag::TrueSpeech, kRate, 16, 1);
    const std::unique_ptr<AudioDecoder> decoder = AudioDecoder::open(format, WaveFormat::pcm(kRate, 16, 1));
    QVERIFY(decoder);
    QByteArray blocks(3 * 32 + 10, Qt::Uninitialized);
    for (int i = 0; i < blocks.size(); ++i)
        blocks[i] = char(i * 7919 >> 2);
    QByteArray pcm;
    QCOMPARE(decoder->decode(blocks, pcm), 3 * 32);
    QCOMPARE(pcm.size(), 3 * 240 * 2);
}

void TestAudioCodec::shortRecordIsRefused()
{
    CodecChain chain;
    QVERIFY(!chain.codec.applyFormat(formatRecord(49, 16).first(19), nullptr, true));
    QCOMPARE(chain.codec.formatTag(), quint16(1));
    QCOMPARE(chain.codec.pcmFormat(), WaveFormat::pcm(44100, 16, 2));
    QVERIFY(chain.codec.applyFormat(formatRecord(49, 16).first(20), nullptr, true));
    QCOMPARE(chain.codec.formatTag(), quint16(49));
}

void TestAudioCodec::formatRecordReachesTheOutput()
{
    CodecChain chain;
    chain.codec.setActive(true);
    QVERIFY(chain.codec.applyFormat(formatRecord(49, 16), nullptr, true));
    QVERIFY(chain.codec.active()); // reopened after the change
    const std::optional<WavePipeFormat> got = WavePipeFormat::parse(chain.output.formats().last());
    QVERIFY(got);
    QCOMPARE(got->formatTag, 49u);
    QCOMPARE(got->samplesPerSec, 8000u);
    QCOMPARE(got->bitsPerSample, 16u);
    QCOMPARE(got->numChannels, 1u);
    QVERIFY(got->hasDriver);
    const int formats = int(chain.output.formats().size());
    chain.codec.setActive(false);
    chain.codec.setActive(true); // the same format is not sent again
    QCOMPARE(chain.output.formats().size(), formats);
    chain.codec.setActive(false);
}

void TestAudioCodec::inputBeyondFiveChunksIsDropped()
{
    CodecChain chain;
    chain.codec.applyFormat(formatRecord(49, 16), nullptr, true);
    chain.output.closeGate(); // the first decoded chunk holds the codec's thread
    chain.codec.setActive(true);
    const int chunk = chain.codec.sourceChunkBytes();
    QCOMPARE(chunk, 65);
    QCOMPARE(chain.codec.write(QByteArray(chunk, '\0')), chunk);
    QTRY_COMPARE(chain.output.blockedWrites(), 1);
    QCOMPARE(chain.codec.write(QByteArray(7 * chunk, '\0')), 5 * chunk);
    QCOMPARE(chain.codec.write(QByteArray(1, '\0')), 0);
    QCOMPARE(chain.codec.droppedBytes(), 2 * chunk + 1);
    chain.output.openGate();
    chain.codec.setActive(false);
}

// The input queue is five chunks of the announced format: a server announcing
// 4 G samples a second would otherwise choose how much memory it takes.
void TestAudioCodec::formatBeyondThePlayableIsRefused()
{
    CodecChain chain;
    QVERIFY(chain.codec.applyFormat(formatRecord(1, 16), nullptr, true));
    const int chunk = chain.codec.sourceChunkBytes();
    QVERIFY(!chain.codec.applyFormat(formatRecord(1, 16, 1, 0xFFFFFFFFu), nullptr, true));
    QVERIFY(!chain.codec.applyFormat(formatRecord(1, 16, WavePipeFormat::MaxChannels + 1), nullptr, true));
    QVERIFY(!chain.codec.applyFormat(formatRecord(1, 64), nullptr, true));
    QCOMPARE(chain.codec.sourceChunkBytes(), chunk);
    QCOMPARE(chain.codec.pcmFormat(), WaveFormat::pcm(kRate, 16, 1));

    QVERIFY(chain.codec.applyFormat(formatRecord(1, WavePipeFormat::MaxBitsPerSample, WavePipeFormat::MaxChannels,
                                                 WavePipeFormat::MaxSamplesPerSec),
                                    nullptr, true));
    QCOMPARE(chain.codec.sourceChunkBytes(), 491520);
    chain.output.closeGate(); // nothing drains the input
    QVERIFY(chain.codec.setActive(true));
    qint64 taken = chain.codec.write(QByteArray(16 * 1024 * 1024, '\0'));
    QVERIFY2(taken <= qint64(WaveCodec::OverNum) * 491520, qPrintable(QString::number(taken)));
    chain.output.openGate();
    chain.codec.setActive(false);
}

void TestAudioCodec::garbageDoesNotStopDecoding()
{
    CodecChain chain;
    for (const int tag : {2, 17, 49, 66, 85}) {
        chain.codec.applyFormat(formatRecord(quint32(tag), 16), nullptr, true);
        chain.codec.setActive(true);
        // Whole chunks of it, as a server sends: damaged blocks, not a shifted stream.
        QByteArray garbage(8 * chain.codec.sourceChunkBytes(), Qt::Uninitialized);
        for (int i = 0; i < garbage.size(); ++i)
            garbage[i] = char((i * 7919) >> 3);
        writeAll(chain.codec, garbage);
        const std::unique_ptr<StreamEncoder> encoder = StreamEncoder::open(quint16(tag), kRate, 1);
        QByteArray compressed;
        encoder->encode(AudioSource::tone(kToneHz, kToneAmplitude, kRate, 1, 1.3), compressed);
        const qsizetype before = joined(chain.output.writes()).size();
        writeAll(chain.codec, compressed);
        QTRY_VERIFY2(joined(chain.output.writes()).size() > before + kRate, qPrintable(QString::number(tag))); // half a second
        QVERIFY(!chain.codec.failed());
        chain.codec.setActive(false);
    }
}

QTEST_GUILESS_MAIN(TestAudioCodec)
#include "tst_audio_codec.moc"
