/*
 * Tests FrameReader, which takes bytes through feed in any slicing. It emits payloadReceived for
 * each frame whose checksum matches and checksumError for each rejected candidate, and
 * bufferedBytes reports what it holds. ReaderProbe records every emission plus the largest buffer
 * seen after each piece. The piece helpers split one stream into a whole piece, single bytes,
 * random pieces or fixed sizes, so each test can check that slicing changes nothing. From the
 * helpers, a frame is a start byte, three length digits, three sequence digits, the payload, four
 * checksum characters and a final byte: 12 bytes plus the payload.
 */
#include "link/frame_codec.h"
#include "link/frame_crc.h"
#include "link/frame_reader.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

QByteArray frame(int sequence, QByteArrayView payload)
{
    return *buildFrame(sequence, payload);
}

// The frame with its four checksum characters replaced.
QByteArray withChecksum(QByteArray frame, QByteArrayView checksum)
{
    // Offset size - 5 skips the final byte. In a 12-byte empty frame the checksum spans bytes 7 to
    // 10.
    frame.replace(frame.size() - 5, 4, checksum.toByteArray());
    return frame;
}

QByteArray checksumOf(const QByteArray &frame)
{
    return frame.sliced(frame.size() - 5, 4);
}

// A reader with everything it emitted written down.
struct ReaderProbe
{
    FrameReader reader;
    QList<QByteArray> payloads;
    int checksumErrors = 0;
    // Largest bufferedBytes after any single piece.
    qsizetype largestBuffer = 0;

    ReaderProbe()
    {
        QObject::connect(&reader, &FrameReader::payloadReceived, &reader,
                         [this](const QByteArray &payload) { payloads.append(payload); });
        QObject::connect(&reader, &FrameReader::checksumError, &reader, [this] { ++checksumErrors; });
    }

    void feedInPieces(const QByteArray &bytes, const QList<qsizetype> &sizes)
    {
        qsizetype at = 0;
        for (const qsizetype size : sizes) {
            // The sizes must add up to at most bytes.size(), since each slice starts where the
            // last ended.
            reader.feed(QByteArrayView(bytes).sliced(at, size));
            at += size;
            largestBuffer = std::max(largestBuffer, reader.bufferedBytes());
        }
    }
};

QList<qsizetype> onePiece(qsizetype total)
{
    return {total};
}

QList<qsizetype> byteByByte(qsizetype total)
{
    // total entries, each of size 1.
    return QList<qsizetype>(total, 1);
}

QList<qsizetype> randomPieces(qsizetype total, quint32 seed, int largest)
{
    QRandomGenerator random(seed);
    QList<qsizetype> sizes;
    for (qsizetype left = total; left > 0;) {
        // 1 + bounded(largest) gives 1 to largest, clamped to what is left, so the sizes add up
        // exactly to total.
        const qsizetype size = std::min<qsizetype>(left, 1 + random.bounded(largest));
        sizes.append(size);
        left -= size;
    }
    return sizes;
}

QList<qsizetype> fixedPieces(qsizetype total, qsizetype size)
{
    QList<qsizetype> sizes;
    // The last piece holds the rest: total 10 in pieces of 4 gives 4, 4, 2. The size must be
    // positive for left to shrink.
    for (qsizetype left = total; left > 0; left -= size)
        sizes.append(std::min(left, size));
    return sizes;
}

// Payloads of every interesting length, including the empty one and the longest.
QList<QByteArray> samplePayloads()
{
    // Start and 0x03 bytes inside payloads must come out intact, alongside the empty payload, a
    // 999-byte one and high bytes.
    QList<QByteArray> payloads{"40221", "", "7", "1051", QByteArray(999, 'z'), "301F1ABC Bonjour \xE9\x80",
                               "601" + QByteArray(40, '\x02'), QByteArray(13, '\x03')};
    // The fixed seed gives the same 60 random payloads of 0 to 119 bytes each run.
    QRandomGenerator random(7);
    for (int i = 0; i < 60; ++i) {
        QByteArray payload(int(random.bounded(120)), Qt::Uninitialized);
        for (char &c : payload)
            c = char(random.bounded(256));
        payloads.append(payload);
    }
    // Long enough to carry the reader past the 14-byte threshold at the end.
    payloads.append("20412,5");
    return payloads;
}

// Bytes in which `sought` may hide among other payloads, in order.
bool containsInOrder(const QList<QByteArray> &received, const QList<QByteArray> &sought)
{
    // Greedy match: each sought payload must appear after the previous one, with any others
    // allowed between.
    qsizetype next = 0;
    for (const QByteArray &payload : received) {
        if (next < sought.size() && payload == sought.at(next))
            ++next;
    }
    return next == sought.size();
}

} // namespace

class TestFrameReader : public QObject
{
    Q_OBJECT

private slots:
    void streamInAnyPieces_data();
    void streamInAnyPieces();
    void badBytesBeforeGoodFrame_data();
    void badBytesBeforeGoodFrame();
    void shortFrameWaitsForFourteenBytes_data();
    void shortFrameWaitsForFourteenBytes();
    void markerlessBytesAreDropped();
    void partialFrameIsNotAnError();
    void randomNoiseStaysBounded_data();
    void randomNoiseStaysBounded();
    void slotMayFeedAgain();
};

void TestFrameReader::streamInAnyPieces_data()
{
    // mode 0 is one piece, 1 is byte by byte, and 2 is random pieces of up to 1500 bytes using
    // seed.
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("one piece") << 0 << 0u;
    QTest::newRow("byte by byte") << 1 << 0u;
    for (quint32 seed : {1u, 2u, 3u, 4u})
        QTest::addRow("random pieces, seed %u", seed) << 2 << seed;
}

void TestFrameReader::streamInAnyPieces()
{
    QFETCH(int, mode);
    QFETCH(quint32, seed);

    const QList<QByteArray> payloads = samplePayloads();
    QByteArray stream;
    for (qsizetype i = 0; i < payloads.size(); ++i)
        stream += frame(int(i % 256), payloads.at(i));

    ReaderProbe probe;
    const QList<qsizetype> pieces = mode == 0 ? onePiece(stream.size())
                                  : mode == 1 ? byteByByte(stream.size())
                                              : randomPieces(stream.size(), seed, 1500);
    probe.feedInPieces(stream, pieces);

    // Every payload comes out in order, with no errors and nothing left buffered.
    QCOMPARE(probe.payloads, payloads);
    QCOMPARE(probe.checksumErrors, 0);
    QCOMPARE(probe.reader.bufferedBytes(), 0);
}

void TestFrameReader::badBytesBeforeGoodFrame_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("payloads");
    QTest::addColumn<int>("checksumErrors");

    // The good frame follows each bad prefix; every row checks that the reader recovers and still
    // finds it.
    const QByteArray good = frame(17, "40221");
    const QList<QByteArray> justGood{"40221"};
    // "000" + "abc" has the checksum "8D87": it has a letter to lower.
    const QByteArray upperCase = frame(0, "abc");
    // Q_ASSERT is checked only in debug builds.
    Q_ASSERT(checksumOf(upperCase) == "8D87");
    const QByteArray lowerCase = withChecksum(upperCase, "8d87");
    const QByteArray badChecksum = withChecksum(frame(1, "1051"), "30BE");
    QByteArray anyEnd = frame(3, "50110");
    // Overwrites the final byte, so only that byte is wrong.
    anyEnd.back() = 'Z';

    QTest::newRow("garbage without marker") << "noise\x01\x03\xFF" + good << justGood << 0;
    // Headers that fail to parse are dropped without counting a checksum error.
    QTest::newRow("marker with non-decimal length") << "\x02" "12x" + good << justGood << 0;
    QTest::newRow("marker with signed length") << "\x02" "+12" "000" + good << justGood << 0;
    QTest::newRow("marker with spaced length") << "\x02" " 12" "000" + good << justGood << 0;
    // A well-formed header with length 4 but checksum "0000" counts one error.
    QTest::newRow("valid-looking header, bad checksum")
        << "\x02" "004" "000" "1051" "0000" "\x03" + good << justGood << 1;
    // Length 10 takes bytes of the good frame as a false payload. That candidate fails its
    // checksum, and the good frame is still found afterwards.
    QTest::newRow("false marker whose length spans the good frame")
        << "\x02" "010" "000" + good << justGood << 1;
    QTest::newRow("lower-case checksum is refused") << lowerCase + good << justGood << 1;
    QTest::newRow("two bad frames, one error each")
        << badChecksum + frame(2, "1091") + lowerCase + good
        << QList<QByteArray>{"1091", "40221"} << 2;
    QTest::newRow("end marker's value is not checked") << anyEnd + good << QList<QByteArray>{"50110", "40221"} << 0;
}

void TestFrameReader::badBytesBeforeGoodFrame()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, payloads);
    QFETCH(int, checksumErrors);

    ReaderProbe whole;
    // Fed once whole, then byte by byte; both slicings must give the same payloads and error
    // count.
    whole.feedInPieces(bytes, onePiece(bytes.size()));
    QCOMPARE(whole.payloads, payloads);
    QCOMPARE(whole.checksumErrors, checksumErrors);
    QCOMPARE(whole.reader.bufferedBytes(), 0);

    ReaderProbe trickle;
    trickle.feedInPieces(bytes, byteByByte(bytes.size()));
    QCOMPARE(trickle.payloads, payloads);
    QCOMPARE(trickle.checksumErrors, checksumErrors);
}

void TestFrameReader::shortFrameWaitsForFourteenBytes_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("12 bytes, empty payload") << QByteArray();
    QTest::newRow("13 bytes, one-byte payload") << QByteArray("7");
}

void TestFrameReader::shortFrameWaitsForFourteenBytes()
{
    QFETCH(QByteArray, payload);
    // 12 or 13 bytes: below the 14 the reader waits for.
    const QByteArray shortFrame = frame(5, payload);
    const QByteArray next = frame(6, "40221");

    ReaderProbe probe;
    probe.reader.feed(shortFrame);
    QVERIFY(probe.payloads.isEmpty());
    // The whole short frame is held, not emitted.
    QCOMPARE(probe.reader.bufferedBytes(), shortFrame.size());

    // Byte by byte from the next frame: the short one comes out exactly when
    // 14 bytes are buffered, and not before.
    for (qsizetype i = 0; i < next.size(); ++i) {
        probe.reader.feed(next.sliced(i, 1));
        // For the 12-byte frame the payload appears on the second byte of next (i = 1); for the
        // 13-byte frame, on the first.
        const bool reachedFourteen = shortFrame.size() + i + 1 >= 14;
        QCOMPARE(probe.payloads.size() >= 1, reachedFourteen);
    }
    QCOMPARE(probe.payloads, (QList<QByteArray>{payload, "40221"}));
    QCOMPARE(probe.checksumErrors, 0);
}

void TestFrameReader::markerlessBytesAreDropped()
{
    ReaderProbe probe;
    probe.reader.feed(QByteArray(13, 'x'));
    // Thirteen markerless bytes are still held; the fourteenth empties the buffer.
    QCOMPARE(probe.reader.bufferedBytes(), 13);
    probe.reader.feed("y");
    QCOMPARE(probe.reader.bufferedBytes(), 0);

    // Garbage before a marker goes as soon as the marker is seen.
    probe.reader.feed(QByteArray(500, 'x') + "\x02" "040");
    // Only the marker and the three length digits after it remain.
    QCOMPARE(probe.reader.bufferedBytes(), 4);
    QCOMPARE(probe.checksumErrors, 0);
}

void TestFrameReader::partialFrameIsNotAnError()
{
    // A 36-byte payload makes a 48-byte frame; after 20 plus 10 bytes, 30 are held with no error.
    const QByteArray whole = frame(9, "301F1ABC Message pour toute la liste");
    ReaderProbe probe;
    probe.reader.feed(whole.first(20));
    probe.reader.feed(whole.sliced(20, 10));
    QCOMPARE(probe.checksumErrors, 0);
    QVERIFY(probe.payloads.isEmpty());
    QCOMPARE(probe.reader.bufferedBytes(), 30);
    probe.reader.feed(whole.sliced(30));
    QCOMPARE(probe.payloads, (QList<QByteArray>{"301F1ABC Message pour toute la liste"}));
    QCOMPARE(probe.checksumErrors, 0);
}

void TestFrameReader::randomNoiseStaysBounded_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("pieceSize");
    QTest::addColumn<bool>("markerRich");
    QTest::newRow("noise, 4 KiB pieces") << 11u << 4096 << false;
    QTest::newRow("noise, 100-byte pieces") << 12u << 100 << false;
    QTest::newRow("markers and digits, 4 KiB pieces") << 13u << 4096 << true;
    QTest::newRow("markers and digits, 1 MB piece") << 14u << (1 << 20) << true;
}

void TestFrameReader::randomNoiseStaysBounded()
{
    QFETCH(quint32, seed);
    QFETCH(int, pieceSize);
    QFETCH(bool, markerRich);

    // 1 MB of noise with good frames sown in. Marker-rich noise is mostly
    // start markers and digits: the worst case, where nearly every marker
    // looks like the head of a long frame.
    QRandomGenerator random(seed);
    // Three start bytes and ten digits. sizeof rich - 1 leaves out the terminator, so each draw
    // picks one of 13.
    const char rich[] = "\x02\x02\x02" "0123456789";
    QList<QByteArray> sown;
    QByteArray bytes;
    bytes.reserve((1 << 20) + 2048);
    while (bytes.size() < (1 << 20)) {
        // About one draw in 64 sows a good frame carrying "402" and its index.
        if (random.bounded(64) == 0) {
            const QByteArray payload = "402" + QByteArray::number(sown.size());
            sown.append(payload);
            bytes += frame(int(sown.size() % 256), payload);
            continue;
        }
        bytes += markerRich ? rich[random.bounded(int(sizeof rich) - 1)] : char(random.bounded(256));
    }
    // A final frame pushes the reader past the 14-byte threshold, so the last sown frame is
    // decided.
    bytes += frame(0, "20412,5");
    sown.append("20412,5");

    ReaderProbe probe;
    probe.feedInPieces(bytes, fixedPieces(bytes.size(), pieceSize));

    // Between two reads the reader holds at most one incomplete frame.
    QVERIFY2(probe.largestBuffer <= LinkFrame::Overhead + LinkFrame::MaxPayload - 1,
             qPrintable(QString::number(probe.largestBuffer)));
    // In plain noise a false frame passing its checksum is too rare to matter,
    // so every sown frame must come out; marker-rich noise makes such false
    // frames (which may swallow a good one) likely, so there only the bound holds.
    if (!markerRich)
        QVERIFY(containsInOrder(probe.payloads, sown));
}

void TestFrameReader::slotMayFeedAgain()
{
    const QByteArray first = frame(0, "40221");
    const QByteArray second = frame(1, "50220");
    const QByteArray third = frame(2, "601");
    const QByteArray fourth = frame(3, "70110");

    FrameReader reader;
    QList<QByteArray> payloads;
    bool fedFromSlot = false;
    connect(&reader, &FrameReader::payloadReceived, &reader, [&](const QByteArray &payload) {
        payloads.append(payload);
        if (!fedFromSlot) {
            // As a nested event loop would: more data arrives while the first
            // payload is still being handled.
            fedFromSlot = true;
            // Feeds again from inside the slot while the outer feed is still running; all four
            // payloads must still come out in order.
            reader.feed(third + fourth);
        }
    });
    reader.feed(first + second);

    QCOMPARE(payloads, (QList<QByteArray>{"40221", "50220", "601", "70110"}));
    // Nothing remains once the nested and outer feeds have both finished.
    QCOMPARE(reader.bufferedBytes(), 0);
}

QTEST_GUILESS_MAIN(TestFrameReader)
#include "tst_link_frame_reader.moc"
