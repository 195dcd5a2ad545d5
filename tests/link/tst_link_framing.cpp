/*
 * Tests the link's frame format from its checksum up to the frame sender, each against known
 * values or an independent computation. Frames built here are STX, a three-digit payload length, a
 * three-digit sequence number, the payload, four uppercase hex digits of checksum over sequence
 * and payload, and ETX. The CRC table is checked entry by entry, then against a bitwise CRC over
 * random input. Frames are checked against literal bytes, and text against its Windows-1252 bytes.
 * RecordingLink gives a FrameSender its connected test and its writer, and keeps every frame
 * written, so numbering, dropping and counters can be read back.
 */
#include "common/windows1252.h"
#include "link/frame_codec.h"
#include "link/frame_crc.h"
#include "link/frame_sender.h"
#include "link/identity.h"

#include <QRandomGenerator>
#include <QTest>

// Needed so QTest::addColumn and QFETCH can carry IdentityValues through the data rows of
// identityPayloads.
Q_DECLARE_METATYPE(IdentityValues)

namespace {

// CRC-16/USB bit by bit, to check the table-driven checksum against an
// independent computation: the frame checksum is it with its bytes exchanged.
quint16 crc16UsbBitwise(QByteArrayView bytes)
{
    // All-ones start, reflected polynomial 0xA001 and final inversion, taken as given by the
    // CRC-16/USB definition named above.
    quint16 crc = 0xFFFF;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc ^ 0xFFFF;
}

// Wraps a frame's inner text in STX and ETX, so rows can write the length, sequence, payload and
// checksum as plain text.
QByteArray frameBytes(QByteArrayView head, QByteArrayView tail)
{
    return QByteArray(1, '\x02') + head.toByteArray() + tail.toByteArray() + QByteArray(1, '\x03');
}

// The sequence field of a frame.
int sequenceOf(const QByteArray &frame)
{
    // toInt gives 0 for non-digits, so a malformed frame reads as sequence 0 and not as an error.
    return frame.mid(LinkFrame::SequenceOffset, LinkFrame::FieldWidth).toInt();
}

// The sender's two callbacks capture this object, so it must not be copied or moved while the
// sender lives; tests flip connected and accepts between sends.
struct RecordingLink
{
    bool connected = true;
    bool accepts = true;
    QList<QByteArray> frames;

    FrameSender makeSender()
    {
        // The first callback says whether the link is up. The second gets each frame, records it
        // even when refusing, and returns accepts as the write's success.
        return FrameSender([this] { return connected; },
                           [this](const QByteArray &frame) {
                               frames.append(frame);
                               return accepts;
                           });
    }
};

} // namespace

class TestLinkFraming : public QObject
{
    Q_OBJECT

private slots:
    void crcTableEntries_data();
    void crcTableEntries();
    void crcTableMatchesBitwiseCrc();
    void crcCheckValues_data();
    void crcCheckValues();
    void crcComparisonIsExact_data();
    void crcComparisonIsExact();

    void buildFrame_data();
    void buildFrame();
    void buildFrameRefusesWhatDoesNotFit();

    void windows1252Encoding_data();
    void windows1252Encoding();
    void windows1252RoundTripOfEveryByte();

    void senderNumbersAndWrapsAfter255();
    void senderUsesNumberWhileLinkIsDown();
    void senderRefusesOversizePayload();
    void senderWritesWindows1252Bytes();
    void senderCountsRefusedWrites();

    void identityPayloads_data();
    void identityPayloads();
};

void TestLinkFraming::crcTableEntries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("entry");
    // The first eight table entries only. The whole table is covered by crcTableMatchesBitwiseCrc.
    const int entries[] = {0x0000, 0xC1C0, 0x81C1, 0x4001, 0x01C3, 0xC003, 0x8002, 0x41C2};
    for (int i = 0; i < 8; ++i)
        QTest::addRow("T[%d]", i) << i << entries[i];
}

void TestLinkFraming::crcTableEntries()
{
    QFETCH(int, index);
    QFETCH(int, entry);
    QCOMPARE(int(kFrameCrcTable[index]), entry);
}

void TestLinkFraming::crcTableMatchesBitwiseCrc()
{
    // Fixed seed, so a failing round is reproduced on every run.
    QRandomGenerator random(20240201);
    for (int round = 0; round < 200; ++round) {
        // bounded(300) gives lengths 0 to 299, so empty input is among the cases.
        QByteArray bytes(int(random.bounded(300)), Qt::Uninitialized);
        for (char &c : bytes)
            c = char(random.bounded(256));
        const quint16 usb = crc16UsbBitwise(bytes);
        // The frame checksum equals CRC-16/USB with its two bytes swapped: high byte moved low,
        // low byte moved high.
        QCOMPARE(frameCrcValue(bytes), quint16((usb << 8) | (usb >> 8)));
    }
}

void TestLinkFraming::crcCheckValues_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("checksum");
    QTest::newRow("empty") << QByteArray() << QByteArray("0000");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("B6A8");
    QTest::newRow("123456789") << QByteArray("123456789") << QByteArray("C8B4");
    // Checksum input is the three-digit sequence followed by the payload, without the length
    // field: sequence 2 with payload 1051 gives "0021051".
    QTest::newRow("1051 sent as 002") << QByteArray("0021051") << QByteArray("30BF");
    QTest::newRow("version sent as 000") << QByteArray("000102Z080201-1") << QByteArray("9B29");
}

void TestLinkFraming::crcCheckValues()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, checksum);
    QCOMPARE(FrameCrc(text), checksum);
    QVERIFY(frameCrcMatches(frameCrcValue(text), checksum));
}

void TestLinkFraming::crcComparisonIsExact_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<bool>("matches");
    // "abc" gives B6A8.
    QTest::newRow("upper case") << QByteArray("B6A8") << true;
    // Comparison is against the exact uppercase text, so a lowercase hex answer from the other end
    // counts as a mismatch.
    QTest::newRow("lower case") << QByteArray("b6a8") << false;
    QTest::newRow("one digit off") << QByteArray("B6A9") << false;
    QTest::newRow("too short") << QByteArray("B6A") << false;
    QTest::newRow("too long") << QByteArray("B6A80") << false;
}

void TestLinkFraming::crcComparisonIsExact()
{
    QFETCH(QByteArray, received);
    QFETCH(bool, matches);
    QCOMPARE(frameCrcMatches(frameCrcValue("abc"), received), matches);
}

void TestLinkFraming::buildFrame_data()
{
    QTest::addColumn<int>("sequence");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("first identity payload")
        << 0 << QByteArray("102Z080201-1") << frameBytes("012000102Z080201-1", "9B29");
    QTest::newRow("1051 as 002") << 2 << QByteArray("1051") << frameBytes("0040021051", "30BF");
    // An empty payload still carries length "000" and sequence "000", and its checksum covers the
    // sequence alone.
    QTest::newRow("empty payload") << 0 << QByteArray() << frameBytes("000000", FrameCrc("000"));
    QTest::newRow("sequence 255") << 255 << QByteArray("1080") << frameBytes("0042551080", FrameCrc("2551080"));
}

void TestLinkFraming::buildFrame()
{
    QFETCH(int, sequence);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, frame);
    const std::optional<QByteArray> built = ::buildFrame(sequence, payload);
    QVERIFY(built.has_value());
    QCOMPARE(*built, frame);
}

void TestLinkFraming::buildFrameRefusesWhatDoesNotFit()
{
    const std::optional<QByteArray> longest = ::buildFrame(7, QByteArray(999, 'x'));
    QVERIFY(longest.has_value());
    // 1 + 3 + 3 + 999 + 4 + 1 = 1011 bytes: 999 is the largest length that three digits can hold.
    QCOMPARE(longest->size(), 1011);
    QCOMPARE(longest->mid(1, 6), QByteArray("999007"));

    // Length, sequence below 0 and sequence above 999 are refused with an empty optional, not
    // truncated or wrapped.
    QVERIFY(!::buildFrame(7, QByteArray(1000, 'x')).has_value());
    QVERIFY(!::buildFrame(-1, "1051").has_value());
    QVERIFY(!::buildFrame(1000, "1051").has_value());
}

void TestLinkFraming::windows1252Encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("Quad08") << QByteArray("Quad08");
    // é and € are one byte each; € takes 0x80, which Latin-1 gives to a control character.
    QTest::newRow("e acute and euro") << QStringLiteral("é€") << QByteArray("\xE9\x80");
    QTest::newRow("french text") << QStringLiteral("Arrêt à Hyères")
                                 << QByteArray("Arr\xEAt \xE0 Hy\xE8res");
    QTest::newRow("high block") << QStringLiteral("ŒœŸ‚…™")
                                << QByteArray("\x8C\x9C\x9F\x82\x85\x99");
    // The five bytes Windows-1252 leaves undefined decode to the code points of the same value and
    // encode back, so every byte survives a round trip.
    QTest::newRow("undefined bytes come back")
        << QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D)
        << QByteArray("\x81\x8D\x8F\x90\x9D");
    QTest::newRow("latin-1 top") << QStringLiteral("\u00A0ÿ") << QByteArray("\xA0\xFF");
    // A character with no byte becomes '?'.
    QTest::newRow("greek omega") << QStringLiteral("aΩb") << QByteArray("a?b");
    // U+0080 has no byte of its own, because byte 0x80 is taken by €.
    QTest::newRow("C1 control that 1252 redefines") << QString(QChar(0x80)) << QByteArray("?");
    // A surrogate pair gives a single '?', not one per UTF-16 unit.
    QTest::newRow("outside the BMP is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + QLatin1Char('x') << QByteArray("?x");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestLinkFraming::windows1252Encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const QByteArray encoded = toWindows1252(text);
    QCOMPARE(encoded, bytes);
    // Unmappable characters never come out as the SUB control byte 0x1A.
    QVERIFY(!encoded.contains('\x1A'));
}

void TestLinkFraming::windows1252RoundTripOfEveryByte()
{
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QString decoded = fromWindows1252(all);
    // One character per byte, so no byte is lost or merged in decoding.
    QCOMPARE(decoded.size(), 256);
    QCOMPARE(decoded.at(0x80), QChar(0x20AC));
    QCOMPARE(decoded.at(0x9F), QChar(0x0178));
    QCOMPARE(decoded.at(0xE9), QChar(0x00E9));
    QCOMPARE(toWindows1252(decoded), all);
}

void TestLinkFraming::senderNumbersAndWrapsAfter255()
{
    RecordingLink link;
    FrameSender sender = link.makeSender();
    QCOMPARE(sender.sequence(), 0);
    for (int i = 0; i < 258; ++i)
        sender.send(QStringLiteral("1051"));
    QCOMPARE(link.frames.size(), 258);
    QCOMPARE(sequenceOf(link.frames.at(0)), 0);
    QCOMPARE(sequenceOf(link.frames.at(255)), 255);
    QCOMPARE(sequenceOf(link.frames.at(256)), 0);
    QCOMPARE(sequenceOf(link.frames.at(257)), 1);
    QCOMPARE(link.frames.at(2), *::buildFrame(2, "1051"));
    QCOMPARE(sender.sequence(), 2);
    QCOMPARE(sender.framesWritten(), quint64(258));
}

void TestLinkFraming::senderUsesNumberWhileLinkIsDown()
{
    RecordingLink link;
    FrameSender sender = link.makeSender();
    // Link up: takes sequence 0.
    sender.send(QStringLiteral("1051"));
    link.connected = false;
    // Link down: "Quad08" and "Quad09" take numbers 1 and 2 though nothing is written, so the next
    // frame written goes as 3.
    sender.send(QStringLiteral("Quad08"));
    sender.send(QStringLiteral("Quad09"));
    link.connected = true;
    sender.send(QStringLiteral("1080"));

    QCOMPARE(link.frames.size(), 2);
    QCOMPARE(link.frames.at(0), *::buildFrame(0, "1051"));
    QCOMPARE(link.frames.at(1), *::buildFrame(3, "1080"));
    QCOMPARE(sender.droppedWhileDown(), quint64(2));
    QCOMPARE(sender.framesWritten(), quint64(2));
}

void TestLinkFraming::senderRefusesOversizePayload()
{
    RecordingLink link;
    FrameSender sender = link.makeSender();
    // 999 one-byte characters give the longest frame, 1011 bytes.
    sender.send(QString(999, QLatin1Char('x')));
    QCOMPARE(link.frames.size(), 1);
    QCOMPARE(link.frames.at(0).size(), 1011);

    // One byte too many: not written, counted as oversize, and number 1 is still used up.
    sender.send(QString(1000, QLatin1Char('x')));
    QCOMPARE(link.frames.size(), 1);
    QCOMPARE(sender.oversizeDropped(), quint64(1));
    QCOMPARE(sender.sequence(), 2);

    // Oversize while down is still oversize, and still uses its number.
    link.connected = false;
    // 1500 characters of one byte each in Windows-1252. The size check comes before the link
    // check, so the frame is counted as oversize and not as dropped while down.
    sender.send(QString(1500, QChar(0x20AC)));
    QCOMPARE(sender.oversizeDropped(), quint64(2));
    QCOMPARE(sender.droppedWhileDown(), quint64(0));
    QCOMPARE(sender.sequence(), 3);
}

void TestLinkFraming::senderWritesWindows1252Bytes()
{
    RecordingLink link;
    FrameSender sender = link.makeSender();
    // Lengths and checksums count bytes: "é" and "€" are one byte each.
    sender.send(QStringLiteral("301é€"));
    QCOMPARE(link.frames.size(), 1);
    QCOMPARE(link.frames.at(0), *::buildFrame(0, "301\xE9\x80"));
    // Five characters, five bytes: the length field counts encoded bytes, not QString characters.
    QCOMPARE(link.frames.at(0).mid(1, 3), QByteArray("005"));
}

void TestLinkFraming::senderCountsRefusedWrites()
{
    RecordingLink link;
    link.accepts = false;
    FrameSender sender = link.makeSender();
    // The writer was called and recorded the frame but returned false. That counts as a write
    // failure, not a frame written, and the number is still used.
    sender.send(QStringLiteral("1051"));
    QCOMPARE(link.frames.size(), 1);
    QCOMPARE(sender.writeFailures(), quint64(1));
    QCOMPARE(sender.framesWritten(), quint64(0));
    QCOMPARE(sender.sequence(), 1);
}

void TestLinkFraming::identityPayloads_data()
{
    QTest::addColumn<IdentityValues>("values");
    QTest::addColumn<QStringList>("payloads");

    IdentityValues full{QStringLiteral("Z080201-1"), QStringLiteral("f1abc@example.org"),
                        QStringLiteral("SHACK-PC"), QStringLiteral("Jean Dupont"),
                        QStringLiteral("JN23RF"), QStringLiteral("F1ABC"),
                        QStringLiteral("Jean"), QStringLiteral("Hyères")};
    // Eleven payloads from eight values: each is a three-digit code and its text. 1051, 1080 and
    // 1091 carry fixed text, and 103 comes after 110.
    QTest::newRow("every value") << full
        << QStringList{"102Z080201-1", "104f1abc@example.org", "1051", "106SHACK-PC",
                       "107Jean Dupont", "1080", "1091", "110JN23RF", "103F1ABC",
                       "111Jean", "112Hyères"};

    IdentityValues sparse = full;
    sparse.email.clear();
    sparse.firstName.clear();
    sparse.locality.clear();
    // Trailing space is kept in the payload, and empty values still send their bare code.
    sparse.callSign = QStringLiteral("F1ABC ");
    QTest::newRow("empty e-mail, first name and locality") << sparse
        << QStringList{"102Z080201-1", "104", "1051", "106SHACK-PC", "107Jean Dupont",
                       "1080", "1091", "110JN23RF", "103F1ABC ", "111", "112"};
}

void TestLinkFraming::identityPayloads()
{
    QFETCH(IdentityValues, values);
    QFETCH(QStringList, payloads);
    QCOMPARE(::identityPayloads(values), payloads);
}

QTEST_GUILESS_MAIN(TestLinkFraming)
#include "tst_link_framing.moc"
