/*
 * Checks the wire-level pieces of the audio stream on their own. These include the packet checksum
 * against worked values and a bitwise CRC-32, hello and bye datagrams, packet numbering, and
 * fragmentation and its limits. Also covered are reassembly with its loss, duplicate and checksum
 * counters and its memory bounds, the format record layout, chunk sizing, suggested compressed
 * formats, level scaling, per-channel volume and the codec label. Most checks are data-driven: a
 * _data slot fills rows, and the matching slot fetches them and compares one function's result per
 * row. fragmentsOf computes the real checksum and splits a payload, while datagram writes one
 * header exactly as given.
 */
#include "audio/chunk_size.h"
#include "audio/codec_description.h"
#include "audio/compressed_format.h"
#include "audio/level.h"
#include "audio/packet.h"
#include "audio/packet_checksum.h"
#include "audio/reassembly.h"
#include "audio/wave_pipe_format.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

// CRC-32 bit by bit with the standard polynomial, to check the table against
// an independent computation wherever index 0 of the table is never used.
quint32 crc32NoFinalXorBitwise(QByteArrayView bytes)
{
    // Starts from all ones and applies no final XOR, so the result can be compared with
    // packetCrc32, whose empty row also stays at 0xFFFFFFFF.
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

QByteArray patternPayload(int size, int seed = 0)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + seed) & 0xFF);
    return bytes;
}

QByteArray datagram(quint8 command, quint16 number, quint8 fragment, QByteArrayView bytes, quint16 checksum)
{
    // Every field comes from the arguments, so callers can write a checksum that does not match
    // the bytes, or any index and last mark in the fragment byte.
    PacketHeader header;
    header.command = command;
    header.checksum = checksum;
    header.number = number;
    header.fragment = fragment;
    // length counts only this datagram's bytes, not the whole packet's.
    header.length = quint16(bytes.size());
    return header.bytes() + bytes.toByteArray();
}

// A packet cut into fragments of `share` bytes, in order, with the real checksum.
QList<QByteArray> fragmentsOf(quint16 number, const QByteArray &payload, int share)
{
    // fragmentPacket's last argument bounds a whole datagram, header included. Adding the header
    // size makes share the payload bytes per fragment, so share 100 gives 108-byte datagrams.
    return fragmentPacket(PacketCommand::Data, number, payload, share + PacketHeader::Size);
}

QList<Packet> feedAll(PacketReassembly &reassembly, const QList<QByteArray> &blocks)
{
    QList<Packet> complete;
    for (const QByteArray &block : blocks)
        reassembly.feed(block, complete);
    return complete;
}

} // namespace

class TestAudioProtocol : public QObject
{
    Q_OBJECT

private slots:
    void checksumWorkedValues_data();
    void checksumWorkedValues();
    void checksumTableDiffersOnlyAtZero();
    void helloAndByeAreEightBytes();
    void packetNumbersStartAtOneAndWrap();
    void fragmentation_data();
    void fragmentation();
    void tooLongPayloadIsNotSent();
    void reassembly_data();
    void reassembly();
    void reassemblyExpectsNumberZeroAfter65535();
    void reassemblyStaysBoundedOnGarbage();
    void reassemblyGivesBackLargeFragments();
    void formatRecord_data();
    void formatRecord();
    void formatRecordRoundTrip();
    void chunkSize_data();
    void chunkSize();
    void compressedFormat_data();
    void compressedFormat();
    void compressedFormatExtraData();
    void sourceChunk_data();
    void sourceChunk();
    void level_data();
    void level();
    void volumeMeasuresOneChannel();
    void codecDescription_data();
    void codecDescription();
};

void TestAudioProtocol::checksumWorkedValues_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<quint32>("crc");
    QTest::addColumn<quint16>("checksum");
    // In every row the 16-bit checksum is the CRC's high half XORed with its low half: 0xCADB ^
    // 0xBE3D = 0x74E6, 0x00FF ^ 0xFF55 = 0xFFAA, and with no bytes 0xFFFF ^ 0xFFFF = 0.
    QTest::newRow("nothing") << QByteArray() << 0xFFFFFFFFu << quint16(0);
    QTest::newRow("abc") << QByteArray("abc") << 0xCADBBE3Du << quint16(0x74E6);
    QTest::newRow("FF") << QByteArray(1, '\xFF') << 0x00FFFF55u << quint16(0xFFAA);
}

void TestAudioProtocol::checksumWorkedValues()
{
    QFETCH(QByteArray, bytes);
    QFETCH(quint32, crc);
    QFETCH(quint16, checksum);
    QCOMPARE(packetCrc32(bytes), crc);
    QCOMPARE(PacketChecksum(bytes), checksum);
}

void TestAudioProtocol::checksumTableDiffersOnlyAtZero()
{
    // "abc" never indexes entry 0, so the standard CRC-32 agrees with ours there.
    QCOMPARE(packetCrc32("abc"), crc32NoFinalXorBitwise("abc"));
    // FF does index entry 0 on its one step, and there the two part.
    QVERIFY(packetCrc32("\xFF") != crc32NoFinalXorBitwise("\xFF"));
}

void TestAudioProtocol::helloAndByeAreEightBytes()
{
    PacketNumbering numbering;
    // Hello takes number 1 and bye takes number 2 from the same numbering. Both have empty
    // payloads, so each is a single datagram holding only a header.
    const QList<QByteArray> hello = fragmentPacket(PacketCommand::Hello, numbering.next(), {});
    const QList<QByteArray> bye = fragmentPacket(PacketCommand::Bye, numbering.next(), {});
    QCOMPARE(hello, QList<QByteArray>{QByteArray::fromHex("0100000100800000")});
    QCOMPARE(bye, QList<QByteArray>{QByteArray::fromHex("0200000200800000")});
}

void TestAudioProtocol::packetNumbersStartAtOneAndWrap()
{
    // A new numbering starts at 1. After 65535 it passes through 0 once and goes on at 1. restart
    // goes straight back to 1 without handing out 0.
    PacketNumbering numbering;
    QCOMPARE(numbering.next(), quint16(1));
    // Uses up numbers 2 to 65534, so the next call must give 65535.
    for (int i = 2; i < 65535; ++i)
        numbering.next();
    QCOMPARE(numbering.next(), quint16(65535));
    QCOMPARE(numbering.next(), quint16(0));
    QCOMPARE(numbering.next(), quint16(1));
    numbering.restart();
    QCOMPARE(numbering.next(), quint16(1));
}

void TestAudioProtocol::fragmentation_data()
{
    QTest::addColumn<int>("payloadSize");
    QTest::addColumn<QList<int>>("shares");
    QTest::addColumn<QList<int>>("fragmentBytes");
    // fragmentBytes is the whole fragment byte: the index, plus 128 on the last fragment. A
    // single-datagram packet reads 128, and the ninth of nine reads 8 + 128 = 136.
    QTest::newRow("one byte") << 1 << QList<int>{1} << QList<int>{128};
    // With no size given, a datagram carries at most 7992 payload bytes, so 7993 bytes need a
    // second fragment of one byte.
    QTest::newRow("7992 bytes fill one datagram") << 7992 << QList<int>{7992} << QList<int>{128};
    QTest::newRow("7993 bytes take two") << 7993 << QList<int>{7992, 1} << QList<int>{0, 129};
    // 8 × 7992 = 63936, and 65535 − 63936 = 1599 bytes go in the ninth fragment.
    QTest::newRow("largest payload") << 65535 << QList<int>{7992, 7992, 7992, 7992, 7992, 7992, 7992, 7992, 1599}
                                     << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 136};
}

void TestAudioProtocol::fragmentation()
{
    QFETCH(int, payloadSize);
    QFETCH(QList<int>, shares);
    QFETCH(QList<int>, fragmentBytes);
    const QByteArray payload = patternPayload(payloadSize);
    // Each fragment must carry number 513, the command, and the checksum of the whole payload
    // rather than of its own share.
    const QList<QByteArray> datagrams = fragmentPacket(PacketCommand::Data, 513, payload);
    QCOMPARE(datagrams.size(), shares.size());
    QByteArray joined;
    for (qsizetype i = 0; i < datagrams.size(); ++i) {
        const PacketHeader header = *PacketHeader::read(datagrams[i]);
        QCOMPARE(header.command, quint8(PacketCommand::Data));
        QCOMPARE(header.number, quint16(513));
        QCOMPARE(header.checksum, PacketChecksum(payload));
        QCOMPARE(int(header.fragment), fragmentBytes[i]);
        QCOMPARE(int(header.length), shares[i]);
        QCOMPARE(datagrams[i].size(), shares[i] + PacketHeader::Size);
        // Joining the shares in order must give back the payload, so no byte is lost or repeated
        // at a boundary.
        joined += datagrams[i].sliced(PacketHeader::Size);
    }
    QCOMPARE(joined, payload);
}

void TestAudioProtocol::tooLongPayloadIsNotSent()
{
    // One byte more than the largest accepted payload gives an empty list, not a truncated packet.
    QVERIFY(fragmentPacket(PacketCommand::Data, 1, patternPayload(65536)).isEmpty());
    // 129 fragments of 100 bytes would overflow the 7-bit fragment index.
    QVERIFY(fragmentPacket(PacketCommand::Data, 1, patternPayload(12900), 108).isEmpty());
}

// Each row is a sequence of blocks fed in order and the payloads expected out,
// with the counters after.
void TestAudioProtocol::reassembly_data()
{
    QTest::addColumn<QList<QByteArray>>("blocks");
    QTest::addColumn<QList<QByteArray>>("payloads");
    QTest::addColumn<int>("lost");
    QTest::addColumn<int>("duplicates");
    QTest::addColumn<int>("checksumErrors");

    // a is 300 bytes and splits into three fragments of 100. b fits one datagram at share 1000.
    const QByteArray a = patternPayload(300, 1);
    const QByteArray b = patternPayload(50, 2);
    const QList<QByteArray> a3 = fragmentsOf(1, a, 100);
    // wholeA is the three datagrams back to back, used to feed reads that do not end at datagram
    // boundaries.
    const QByteArray wholeA = a3[0] + a3[1] + a3[2];

    QTest::newRow("one datagram") << fragmentsOf(1, b, 1000) << QList<QByteArray>{b} << 0 << 0 << 0;
    QTest::newRow("fragments in order") << a3 << QList<QByteArray>{a} << 0 << 0 << 0;
    QTest::newRow("fragments out of order") << QList<QByteArray>{a3[1], a3[2], a3[0]} << QList<QByteArray>{a} << 0
                                            << 0 << 0;
    // The first read holds only 3 header bytes, which must be kept until the rest arrives.
    QTest::newRow("header split across reads")
        << QList<QByteArray>{wholeA.first(3), wholeA.sliced(3, 200), wholeA.sliced(203)} << QList<QByteArray>{a}
        << 0 << 0 << 0;
    QTest::newRow("many fragments in one read") << QList<QByteArray>{wholeA} << QList<QByteArray>{a} << 0 << 0 << 0;
    // The repeated first fragment counts as one duplicate and is not stored twice, and the packet
    // still completes.
    QTest::newRow("duplicate fragment dropped")
        << QList<QByteArray>{a3[0], a3[0], a3[1], a3[2]} << QList<QByteArray>{a} << 0 << 1 << 0;
    // Packet 1 lacks its third fragment when packet 2 starts. It is dropped and counted as one
    // lost, and b still comes out.
    QTest::newRow("new number drops the incomplete packet")
        << (QList<QByteArray>{a3[0], a3[1]} + fragmentsOf(2, b, 1000)) << QList<QByteArray>{b} << 1 << 0 << 0;

    QByteArray corrupt = a3[1];
    // Flipping one bit in a payload byte of the second fragment makes packet 1 fail its checksum.
    // That counts one checksum error and no loss, and packet 2 after it still comes out.
    corrupt[PacketHeader::Size + 5] = char(corrupt[PacketHeader::Size + 5] ^ 0x01);
    QTest::newRow("bad checksum then good packet")
        << (QList<QByteArray>{a3[0], corrupt, a3[2]} + fragmentsOf(2, b, 1000)) << QList<QByteArray>{b} << 0 << 0
        << 1;

    // Fragment 3 with no last mark, then 0 and the last one at index 1: counted
    // three, but no hole-free run up to the last index matches that count.
    const QByteArray stray = datagram(PacketCommand::Data, 1, 3, "zz", PacketChecksum("ab"));
    const QByteArray first = datagram(PacketCommand::Data, 1, 0, "a", PacketChecksum("ab"));
    // All three carry the checksum of "ab", which "a" + "b" would match, so only the stray index
    // keeps the packet from completing. 128 + 1 marks index 1 as the last.
    const QByteArray last = datagram(PacketCommand::Data, 1, 128 + 1, "b", PacketChecksum("ab"));
    QTest::newRow("stray fragment beyond the last") << QList<QByteArray>{stray, first, last} << QList<QByteArray>{}
                                                    << 0 << 0 << 0;

    // A new reassembly counts the start at 7 as one loss, a single jump rather than six missing
    // numbers, and 8 then follows in order.
    QTest::newRow("server starting at another number")
        << fragmentsOf(7, b, 1000) + fragmentsOf(8, a, 1000) << QList<QByteArray>{b, a} << 1 << 0 << 0;
    // A hello with only a header yields one packet with an empty payload, not nothing.
    QTest::newRow("empty payload") << QList<QByteArray>{fragmentPacket(PacketCommand::Hello, 1, {})}
                                   << QList<QByteArray>{QByteArray()} << 0 << 0 << 0;
}

void TestAudioProtocol::reassembly()
{
    QFETCH(QList<QByteArray>, blocks);
    QFETCH(QList<QByteArray>, payloads);
    QFETCH(int, lost);
    QFETCH(int, duplicates);
    QFETCH(int, checksumErrors);

    PacketReassembly reassembly;
    const QList<Packet> complete = feedAll(reassembly, blocks);
    QList<QByteArray> got;
    for (const Packet &packet : complete)
        got.append(packet.payload);
    QCOMPARE(got, payloads);
    QCOMPARE(int(reassembly.counters().lost), lost);
    QCOMPARE(int(reassembly.counters().duplicates), duplicates);
    QCOMPARE(int(reassembly.counters().checksumErrors), checksumErrors);
    // After each row, no partial bytes may be left over.
    QCOMPARE(reassembly.leftoverSize(), 0);
}

void TestAudioProtocol::reassemblyExpectsNumberZeroAfter65535()
{
    PacketReassembly reassembly;
    const QList<Packet> complete = feedAll(
        reassembly, fragmentsOf(65535, "x", 10) + fragmentsOf(0, "y", 10) + fragmentsOf(1, "z", 10));
    QCOMPARE(complete.size(), 3);
    QCOMPARE(complete[1].number, quint16(0));
    QCOMPARE(reassembly.counters().lost, 1u); // only the jump from 1 to 65535
    // reset clears the counters and the expected number, so packet 1 afterwards is not a loss.
    reassembly.reset();
    QCOMPARE(reassembly.counters().lost, 0u);
    QCOMPARE(feedAll(reassembly, fragmentsOf(1, "w", 10)).size(), 1);
    QCOMPARE(reassembly.counters().lost, 0u);
}

void TestAudioProtocol::reassemblyStaysBoundedOnGarbage()
{
    // The fixed seed makes a failing round reproducible.
    QRandomGenerator random(6);
    PacketReassembly reassembly;
    QList<Packet> complete;
    for (int round = 0; round < 3000; ++round) {
        QByteArray block(random.bounded(1, 2000), Qt::Uninitialized);
        for (char &c : block)
            c = char(random.bounded(256));
        reassembly.feed(block, complete);
        // Whatever arrives, the bytes kept between feeds stay under one header plus the largest
        // payload.
        QVERIFY(reassembly.leftoverSize() < PacketHeader::Size + PacketHeader::MaxPayload);
    }
    // Random bytes may happen to parse as packets. If they do, none may carry more than MaxPayload
    // bytes.
    for (const Packet &packet : complete)
        QVERIFY(packet.payload.size() <= PacketHeader::MaxPayload);
}

// Fragments far larger than the stream's own, in every slot: the memory held
// stays near what a regular stream keeps, and regular streaming goes on.
void TestAudioProtocol::reassemblyGivesBackLargeFragments()
{
    QRandomGenerator random(12);
    PacketReassembly reassembly;
    QList<Packet> complete;
    qsizetype mostHeld = 0;
    for (int round = 0; round < 2000; ++round) {
        // Each fragment is 20000 to 59999 bytes, far above the 7992-byte default share.
        const QByteArray fragment(random.bounded(20000, 60000), 'f');
        // bounded gives 0 up to IndexMask, so every index slot gets used.
        const auto index = quint8(random.bounded(PacketHeader::IndexMask + 1));
        // The packet number changes every three rounds, so fragments of one number are dropped
        // when the next begins. With checksum 0, no packet completes here.
        reassembly.feed(datagram(PacketCommand::Data, quint16(1 + round / 3), index, fragment, 0), complete);
        // Tracks the peak, to show below that large fragments really were held.
        mostHeld = std::max(mostHeld, reassembly.heldBytes());
        QVERIFY2(reassembly.heldBytes() <= PacketReassembly::MaxHeldBytes, qPrintable(QString::number(round)));
    }
    // A peak above KeptSlotBytes proves the per-round bound was met while large fragments were
    // stored, not because nothing was kept.
    QVERIFY(mostHeld > PacketReassembly::KeptSlotBytes);
    QVERIFY(complete.isEmpty());

    const QByteArray payload = patternPayload(30000);
    reassembly.reset();
    // After reset, a 30000-byte payload in shares of KeptSlotBytes must still reassemble whole.
    const QList<Packet> packets = feedAll(reassembly, fragmentsOf(1, payload, PacketReassembly::KeptSlotBytes));
    QCOMPARE(packets.size(), 1);
    QCOMPARE(packets.first().payload, payload);
    QVERIFY(reassembly.heldBytes() <= PacketReassembly::MaxHeldBytes);
}

void TestAudioProtocol::formatRecord_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("hasDriver");
    // Below 20 bytes, the length of the short record, a record is refused. 154 = 24 + 128 + 2 is
    // the first length that covers the two bytes at 24 + 128, and the rows expect the driver
    // fields from there on.
    QTest::newRow("19 bytes refused") << 19 << false << false;
    QTest::newRow("20 bytes") << 20 << true << false;
    QTest::newRow("153 bytes") << 153 << true << false;
    QTest::newRow("154 bytes") << 154 << true << true;
    QTest::newRow("longer") << 400 << true << true;
}

void TestAudioProtocol::formatRecord()
{
    QFETCH(int, size);
    QFETCH(bool, accepted);
    QFETCH(bool, hasDriver);
    WavePipeFormat sent;
    sent.formatTag = 49;
    sent.samplesPerSec = 8000;
    sent.bitsPerSample = 16;
    sent.numChannels = 1;
    sent.driverMode = WavePipeFormat::Installable;
    sent.driverLibrary = QStringLiteral("codec.dll");
    QByteArray record = sent.longRecord();
    // resize either cuts the long record or pads it past its end with 0x55 bytes.
    record.resize(size, '\x55');
    const std::optional<WavePipeFormat> got = WavePipeFormat::parse(record);
    QCOMPARE(got.has_value(), accepted);
    if (!accepted)
        return;
    QCOMPARE(got->formatTag, 49u);
    QCOMPARE(got->samplesPerSec, 8000u);
    QCOMPARE(got->bitsPerSample, 16u);
    QCOMPARE(got->numChannels, 1u);
    QCOMPARE(got->hasDriver, hasDriver);
    QCOMPARE(got->driverLibrary, hasDriver ? QStringLiteral("codec.dll") : QString());
    // Without driver fields, the mode reads as Acm and the library as empty.
    QCOMPARE(got->driverMode, hasDriver ? quint32(WavePipeFormat::Installable) : quint32(WavePipeFormat::Acm));
}

void TestAudioProtocol::formatRecordRoundTrip()
{
    WavePipeFormat format;
    format.formatTag = 85;
    format.samplesPerSec = 22050;
    format.driverLibrary = QString(80, u'é'); // cut to 64 characters and a terminating zero
    const QByteArray record = format.longRecord();
    QCOMPARE(record.size(), WavePipeFormat::LongSize);
    QCOMPARE(record.first(8), QByteArray::fromHex("5500000022560000"));
    // The two bytes at offset 24 + 128, after the 64 characters, must be zero.
    QCOMPARE(record.sliced(24 + 128, 2), QByteArray(2, '\0'));
    QCOMPARE(WavePipeFormat::parse(record)->driverLibrary, QString(64, u'é'));
    // The short record is the first 20 bytes of the long one.
    QCOMPARE(format.shortRecord(), record.first(20));

    // A sender that fills the terminator's place too: the name still ends at 64.
    QByteArray unterminated = record;
    // Overwrites the first byte of the terminator.
    unterminated[24 + 128] = 'x';
    QCOMPARE(WavePipeFormat::parse(unterminated)->driverLibrary, QString(64, u'é'));
}

void TestAudioProtocol::chunkSize_data()
{
    QTest::addColumn<WaveFormat>("format");
    QTest::addColumn<bool>("pcmSourceSide");
    QTest::addColumn<int>("bytesPerSecond");
    QTest::addColumn<int>("chunksPerSecond");
    QTest::addColumn<int>("chunkBytes");
    // Here chunkBytes = bytesPerSecond / chunksPerSecond: 16000 / 25 = 640 bytes, 40 ms per chunk.
    QTest::newRow("8000 Hz 16 bits mono") << WaveFormat::pcm(8000, 16, 1) << true << 16000 << 25 << 640;
    // 16020 / 25 = 640.8 is not whole, and this row expects 20 chunks of 801 instead.
    QTest::newRow("16020 Hz 8 bits mono") << WaveFormat::pcm(16020, 8, 1) << true << 16020 << 20 << 801;
    // On the PCM side, the row expects 11115 bytes per second in 5 chunks of 2223 rather than
    // 11111.
    QTest::newRow("11111 Hz 8 bits mono") << WaveFormat::pcm(11111, 8, 1) << true << 11115 << 5 << 2223;
    // On the codec's side 11111 stays as it is with 25 chunks, and 11111 / 25 gives 444 with the
    // remainder dropped.
    QTest::newRow("11111 Hz on the codec's side") << WaveFormat::pcm(11111, 8, 1) << false << 11111 << 25 << 444;
    QTest::newRow("44100 Hz stereo") << WaveFormat::pcm(44100, 16, 2) << true << 176400 << 25 << 7056;
    // 1625 / 25 = 65, which is one GSM block.
    QTest::newRow("GSM at 8000 Hz") << *suggestedCompressedFormat(49, 8000, 16, 1) << false << 1625 << 25 << 65;
    // 4055 / 25 is not whole, and the row expects one 256-byte IMA block per chunk.
    QTest::newRow("IMA at 8000 Hz") << *suggestedCompressedFormat(17, 8000, 16, 1) << false << 4055 << 25 << 256;
    WaveFormat unknown = WaveFormat::pcm(8000, 8, 1);
    unknown.tag = 999;
    unknown.blockAlign = 0;
    unknown.avgBytesPerSec = 0;
    QTest::newRow("unknown block and rate") << unknown << false << 8000 << 25 << 512;
    // Even an all-zero format yields a usable layout: 1000 bytes per second and 512-byte chunks.
    QTest::newRow("nonsense format") << WaveFormat::pcm(0, 0, 0) << true << 1000 << 25 << 512;
}

void TestAudioProtocol::chunkSize()
{
    QFETCH(WaveFormat, format);
    QFETCH(bool, pcmSourceSide);
    QFETCH(int, bytesPerSecond);
    QFETCH(int, chunksPerSecond);
    QFETCH(int, chunkBytes);
    const ChunkLayout layout = chunkLayout(format, pcmSourceSide);
    QCOMPARE(layout.bytesPerSecond, bytesPerSecond);
    QCOMPARE(layout.chunksPerSecond, chunksPerSecond);
    QCOMPARE(layout.chunkBytes, chunkBytes);
}

void TestAudioProtocol::compressedFormat_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("blockAlign");
    QTest::addColumn<int>("samplesPerBlock");
    QTest::addColumn<int>("avgBytesPerSec");
    QTest::newRow("PCM") << 1 << 8000 << 1 << 2 << 0 << 16000;
    // For the block formats, avgBytesPerSec is rate / samplesPerBlock × blockAlign, rounded to
    // nearest. For example, 8000 / 505 × 256 = 4055.4 → 4055, 11025 / 500 × 256 = 5644.8 → 5645,
    // and 8000 / 320 × 65 = 1625.
    QTest::newRow("MS ADPCM") << 2 << 8000 << 1 << 256 << 500 << 4096;
    QTest::newRow("MS ADPCM 11025") << 2 << 11025 << 1 << 256 << 500 << 5645;
    QTest::newRow("MS ADPCM 16000") << 2 << 16000 << 1 << 512 << 1012 << 8095;
    QTest::newRow("MS ADPCM 22050") << 2 << 22050 << 1 << 512 << 1012 << 11156;
    QTest::newRow("MS ADPCM 44100 stereo") << 2 << 44100 << 2 << 2048 << 2036 << 44360;
    QTest::newRow("A-law") << 6 << 8000 << 1 << 1 << 1 << 8000;
    QTest::newRow("mu-law stereo") << 7 << 8000 << 2 << 2 << 1 << 16000;
    QTest::newRow("IMA ADPCM") << 17 << 8000 << 1 << 256 << 505 << 4055;
    QTest::newRow("IMA ADPCM 22050 stereo") << 17 << 22050 << 2 << 1024 << 1017 << 22202;
    QTest::newRow("IMA ADPCM 44100") << 17 << 44100 << 1 << 1024 << 2041 << 22126;
    QTest::newRow("TrueSpeech") << 34 << 8000 << 1 << 32 << 240 << 1067;
    QTest::newRow("GSM 6.10") << 49 << 8000 << 1 << 65 << 320 << 1625;
    QTest::newRow("GSM 6.10 at 16 kHz") << 49 << 16000 << 1 << 65 << 320 << 3250;
    QTest::newRow("G.723.1") << 66 << 8000 << 1 << 24 << 240 << 800;
    // For the MPEG and MP3 rows, blockAlign is 1 and the byte rate is not derived from a block.
    // The rows expect fixed rates by sample-rate band, and MP3 switches from 576 to 1152 samples
    // per block at 32000 Hz.
    QTest::newRow("MPEG layer 2 16000") << 80 << 16000 << 1 << 1 << 1152 << 4000;
    QTest::newRow("MPEG layer 2 24000") << 80 << 24000 << 1 << 1 << 1152 << 4000;
    QTest::newRow("MPEG layer 2 32000") << 80 << 32000 << 1 << 1 << 1152 << 8000;
    QTest::newRow("MPEG layer 2 48000 stereo") << 80 << 48000 << 2 << 1 << 1152 << 8000;
    QTest::newRow("MP3 8000") << 85 << 8000 << 1 << 1 << 576 << 1000;
    QTest::newRow("MP3 11025") << 85 << 11025 << 1 << 1 << 576 << 2000;
    QTest::newRow("MP3 12000") << 85 << 12000 << 1 << 1 << 576 << 2000;
    QTest::newRow("MP3 16000") << 85 << 16000 << 1 << 1 << 576 << 4000;
    QTest::newRow("MP3 24000") << 85 << 24000 << 1 << 1 << 576 << 4000;
    QTest::newRow("MP3 32000") << 85 << 32000 << 1 << 1 << 1152 << 8000;
    QTest::newRow("MP3 44100 stereo") << 85 << 44100 << 2 << 1 << 1152 << 8000;
}

void TestAudioProtocol::compressedFormat()
{
    QFETCH(int, tag);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, blockAlign);
    QFETCH(int, samplesPerBlock);
    QFETCH(int, avgBytesPerSec);
    // Every row asks for 16-bit source samples.
    const std::optional<WaveFormat> format = suggestedCompressedFormat(quint16(tag), rate, 16, channels);
    QVERIFY(format);
    QCOMPARE(int(format->tag), tag);
    QCOMPARE(format->samplesPerSec, rate);
    QCOMPARE(format->channels, channels);
    QCOMPARE(format->blockAlign, blockAlign);
    QCOMPARE(format->samplesPerBlock, samplesPerBlock);
    QCOMPARE(format->avgBytesPerSec, avgBytesPerSec);
}

void TestAudioProtocol::compressedFormatExtraData()
{
    // Microsoft ADPCM: 500 samples a block, 7 pairs of coefficients, the pairs
    // (as ffmpeg's encoder writes them too).
    QCOMPARE(suggestedCompressedFormat(WaveTag::MsAdpcm, 8000, 16, 1)->extraData,
             QByteArray::fromHex("f4010700" "00010000" "000200ff" "00000000" "c0004000"
                                 "f0000000" "cc0130ff" "880118ff"));
    QCOMPARE(suggestedCompressedFormat(WaveTag::MsAdpcm, 22050, 16, 2)->extraData.first(2),
             QByteArray::fromHex("f403"));
    // TrueSpeech: revision 1, 240 samples a block, 28 bytes reserved.
    QCOMPARE(suggestedCompressedFormat(WaveTag::TrueSpeech, 8000, 16, 1)->extraData,
             QByteArray::fromHex("0100f000") + QByteArray(28, '\0'));
    // GSM carries no extra bytes.
    QVERIFY(suggestedCompressedFormat(WaveTag::Gsm610, 8000, 16, 1)->extraData.isEmpty());
}

// The compressed bytes of one output chunk (640 bytes, 320 samples at 8 kHz
// mono), in whole blocks or frames.
void TestAudioProtocol::sourceChunk_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("bytes");
    // PCM needs no conversion, so its source chunk equals the 7056-byte output chunk from
    // chunkSize.
    QTest::newRow("PCM 44100 stereo") << 1 << 44100 << 2 << 7056;
    // A-law uses one byte per sample, so 320 samples take 320 bytes.
    QTest::newRow("A-law") << 6 << 8000 << 1 << 320;
    QTest::newRow("MS ADPCM: one block of 500 samples") << 2 << 8000 << 1 << 256;
    QTest::newRow("IMA ADPCM 22050 stereo: one block") << 17 << 22050 << 2 << 1024;
    QTest::newRow("TrueSpeech: two blocks of 240") << 34 << 8000 << 1 << 64;
    QTest::newRow("GSM: one block of 320") << 49 << 8000 << 1 << 65;
    QTest::newRow("G.723.1: two frames of 240") << 66 << 8000 << 1 << 48;
    QTest::newRow("MPEG layer 2 16000: one 288-byte frame") << 80 << 16000 << 1 << 288;
    QTest::newRow("MP3 8000: one 72-byte frame") << 85 << 8000 << 1 << 72;
    QTest::newRow("MP3 22050: two frames of 105") << 85 << 22050 << 1 << 210;
    QTest::newRow("MP3 44100: two frames of 209") << 85 << 44100 << 1 << 418;
}

void TestAudioProtocol::sourceChunk()
{
    QFETCH(int, tag);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, bytes);
    // The source format is the suggested compressed one. The output is 16-bit PCM at the same rate
    // and channel count.
    QCOMPARE(sourceChunkBytes(*suggestedCompressedFormat(quint16(tag), rate, 16, channels),
                              WaveFormat::pcm(rate, 16, channels)),
             bytes);
}

void TestAudioProtocol::level_data()
{
    QTest::addColumn<quint32>("volume");
    QTest::addColumn<int>("percent");
    QTest::addColumn<double>("bar");
    // Volumes of 32 and below read as 0, and one step above gives 1 percent.
    QTest::newRow("0") << 0u << 0 << 0.0;
    QTest::newRow("31") << 31u << 0 << 0.0;
    QTest::newRow("32") << 32u << 0 << 0.0;
    // In every row the bar is the percent times 0.4: 149 × 0.4 = 59.6, and 300 × 0.4 = 120.
    QTest::newRow("33") << 33u << 1 << 0.4;
    QTest::newRow("320") << 320u << 100 << 40.0;
    QTest::newRow("1000") << 1000u << 149 << 59.6;
    QTest::newRow("32767") << 32767u << 301 << 120.4;
    // The rows expect 301 at 32767, but 300 from 32768 up, including 2^31.
    QTest::newRow("32768") << 32768u << 300 << 120.0;
    QTest::newRow("2^31") << 0x80000000u << 300 << 120.0;
}

void TestAudioProtocol::level()
{
    QFETCH(quint32, volume);
    QFETCH(int, percent);
    QFETCH(double, bar);
    QCOMPARE(LevelPercent(volume), percent);
    QCOMPARE(levelBarValue(volume), bar);
}

void TestAudioProtocol::volumeMeasuresOneChannel()
{
    // Left all 1000, right loud and varied: channel 0 is 1000 whatever the right holds.
    QByteArray stereo;
    for (int i = 0; i < 320; ++i) {
        // Frames are interleaved 16-bit samples, left first and right second.
        const qint16 frame[2] = {1000, qint16(i % 2 ? 30000 : -12345)};
        stereo.append(reinterpret_cast<const char *>(frame), sizeof frame);
    }
    // Channel 0 of 2 reads only the left samples, which are all 1000.
    QCOMPARE(channelVolume(stereo, 16, 2, 0), 1000u);
    QCOMPARE(channelVolume(stereo, 16, 1, 0), 16236u); // sqrt((1000² + (12345² + 30000²) / 2) / 2)
    // 8-bit samples count 0x80 as silence, so 640 bytes of 0x80 give 0.
    QCOMPARE(channelVolume(QByteArray(640, '\x80'), 8, 1, 0), 0u);
    // 0xFF is 127 above the 8-bit middle, scaled by 256 to the 16-bit range: 32512.
    QCOMPARE(channelVolume(QByteArray(640, '\xFF'), 8, 1, 0), 127u * 256);
    const qint32 loud[2] = {-2000000000, 2000000000};
    // 32-bit samples of ±2000000000 give their magnitude.
    QCOMPARE(channelVolume(QByteArrayView(reinterpret_cast<const char *>(loud), sizeof loud), 32, 1, 0),
             2000000000u);
    // A channel index out of range, zero channels, 24-bit samples, no bytes, and less than a frame
    // each give 0.
    QCOMPARE(channelVolume(stereo, 16, 2, 2), 0u);
    QCOMPARE(channelVolume(stereo, 16, 0, 0), 0u);
    QCOMPARE(channelVolume(stereo, 24, 2, 0), 0u);
    QCOMPARE(channelVolume({}, 16, 2, 0), 0u);
    QCOMPARE(channelVolume(QByteArray(3, '\0'), 16, 2, 0), 0u); // less than one frame
}

void TestAudioProtocol::codecDescription_data()
{
    QTest::addColumn<WaveFormat>("format");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    // Each row fixes its locale, so the grouping mark is known: a comma for US English, a full
    // stop for German.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    QTest::newRow("GSM") << *suggestedCompressedFormat(49, 8000, 16, 1) << english
                         << QStringLiteral("GSM: 8,000 Hz; 0 Bit; Mono");
    QTest::newRow("grouping of the locale") << *suggestedCompressedFormat(85, 44100, 16, 2) << german
                                            << QStringLiteral("MP3: 44.100 Hz; 0 Bit; Stereo");
    // More than two channels are shown as a count.
    QTest::newRow("C locale groups with a comma") << WaveFormat::pcm(1000000, 16, 6) << QLocale::c()
                                                  << QStringLiteral("PCM: 1,000,000 Hz; 16 Bit; 6 channels");
    WaveFormat voxware = WaveFormat::pcm(800, 8, 1);
    voxware.tag = 113;
    QTest::newRow("range of tags") << voxware << english << QStringLiteral("VOXW: 800 Hz; 8 Bit; Mono");
    voxware.tag = 1234;
    // A tag with no name is shown as # followed by its number.
    QTest::newRow("unnamed tag") << voxware << english << QStringLiteral("#1234: 800 Hz; 8 Bit; Mono");
}

void TestAudioProtocol::codecDescription()
{
    QFETCH(WaveFormat, format);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QCOMPARE(::codecDescription(format, locale), text);
}

QTEST_GUILESS_MAIN(TestAudioProtocol)
#include "tst_audio_protocol.moc"
