/*
 * Tests the site simulator's fault drill: how it reads a list of fault kinds, and whether the
 * frames it mangles, pads or splits can still be taken apart by a FrameReader. runFrameFaults
 * pushes a fixed number of frames through a seeded drill, one feed per piece, and tallies
 * payloads, checksum refusals, splits and added bytes. The checksum test checks those tallies and
 * that one seed always gives the same bytes. The other tests check that Close and Reset leave
 * frames alone, that nextDisruption yields only the chosen kinds, and that scheduledDisruption
 * takes turns when both are chosen.
 */
#include "link/frame_codec.h"
#include "link/frame_reader.h"
#include "tools/site_simulator/fault_drill.h"

#include <QTest>

using Kind = FaultDrill::Kind;
using Kinds = FaultDrill::Kinds;

namespace {

// Tally of one drill run: every piece written in order, every payload the reader emitted, and
// per-frame counts of checksum refusals, splits into several pieces, and pieces that together are
// longer than the frame.
struct DrillRun
{
    // With 3000 frames, the floors in the checksum test work out to more than 75 checksum errors,
    // more than 300 splits and more than 75 padded frames.
    static constexpr int Frames = 3000;
    // Runs with equal seeds are compared on these pieces to show that the seed fixes the whole
    // output.
    QList<QByteArray> written;
    QList<QByteArray> payloads;
    int checksumErrors = 0;
    int splitFrames = 0;
    // Counted when the joined pieces are longer than the frame, which means the drill added bytes
    // around or inside it.
    int framesWithExtraBytes = 0;
};

// Frames through the drill into a reader, one feed per piece written.
DrillRun runFrameFaults(quint32 seed)
{
    DrillRun run;
    // Only frame faults are enabled, so shape() is the drill's whole effect, and the seed fixes
    // every choice it makes.
    FaultDrill drill(Kinds(Kind::Garbage) | Kind::Crc | Kind::Split, seed);
    FrameReader reader;
    // Both lambdas capture run by reference; the reader is local to this function, so no emission
    // can outlive run.
    QObject::connect(&reader, &FrameReader::payloadReceived, [&run](const QByteArray &p) { run.payloads << p; });
    QObject::connect(&reader, &FrameReader::checksumError, [&run] { ++run.checksumErrors; });
    for (int i = 0; i < DrillRun::Frames; ++i) {
        // Sequence numbers wrap from 0 to 255, and payloads cycle from 5212-100 to 5212-124, so
        // every good payload starts with "5212-1".
        const QByteArray frame = *buildFrame(i % 256, "5212-" + QByteArray::number(100 + i % 25));
        const QList<QByteArray> pieces = drill.shape(frame);
        // The bool adds 0 or 1: a frame counts as split when shape returned more than one piece.
        run.splitFrames += pieces.size() > 1;
        run.framesWithExtraBytes += pieces.join().size() > frame.size();
        // Each piece is fed on its own, so the reader has to join frames across feeds.
        for (const QByteArray &piece : pieces)
            reader.feed(piece);
        run.written << pieces;
    }
    // This clean frame is not one of the Frames. Its payload 8010 is the one extra that the
    // checksum test subtracts.
    reader.feed(*buildFrame(0, "8010"));
    return run;
}

} // namespace

// Each slot builds its own drill with a fixed seed, so results do not depend on the order the
// slots run in.
class FaultDrillTest : public QObject
{
    Q_OBJECT

private slots:
    void readsTheKindsList_data();
    void readsTheKindsList();
    void everyFrameIsReadOrRefusedOnItsChecksum();
    void framesAreUntouchedWithoutFrameFaults();
    void disruptionsOnlyOfTheChosenKinds();
    void scheduledDisruptionsTakeTurns();
};

void FaultDrillTest::readsTheKindsList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("kinds");

    // The five kinds OR-ed together; "all" must mean exactly this mask.
    const int all = int(Kind::Garbage) | int(Kind::Crc) | int(Kind::Split) | int(Kind::Close) | int(Kind::Reset);
    QTest::newRow("all") << QStringLiteral("all") << true << all;
    QTest::newRow("one") << QStringLiteral("garbage") << true << int(Kind::Garbage);
    QTest::newRow("several") << QStringLiteral("crc,split") << true << (int(Kind::Crc) | int(Kind::Split));
    QTest::newRow("blanks around names") << QStringLiteral(" close , reset ") << true
                                         << (int(Kind::Close) | int(Kind::Reset));
    QTest::newRow("every name") << QStringLiteral("garbage,crc,split,close,reset") << true << all;
    // Refused rows expect no value, so their kinds column is never read.
    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("unknown name") << QStringLiteral("crc,bogus") << false << 0;
    QTest::newRow("empty name") << QStringLiteral("crc,,split") << false << 0;
    // "all" is accepted only on its own; mixed with names, the whole list is refused.
    QTest::newRow("all among others") << QStringLiteral("crc,all") << false << 0;
}

void FaultDrillTest::readsTheKindsList()
{
    QFETCH(QString, list);
    QFETCH(bool, valid);
    QFETCH(int, kinds);

    // An empty optional means the list was refused; otherwise the mask is compared as an int.
    const std::optional<Kinds> parsed = FaultDrill::parseKinds(list);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(parsed->toInt(), kinds);
}

void FaultDrillTest::everyFrameIsReadOrRefusedOnItsChecksum()
{
    const DrillRun run = runFrameFaults(5);
    // The extra frame at the end pushes out whatever the last one left pending.
    QCOMPARE(run.payloads.size() - 1 + run.checksumErrors, DrillRun::Frames);
    // These are floors, not exact counts, so they hold for seed 5 without fixing the drill's exact
    // choices.
    QVERIFY(run.checksumErrors > DrillRun::Frames / 40);
    QVERIFY(run.splitFrames > DrillRun::Frames / 10);
    QVERIFY(run.framesWithExtraBytes > DrillRun::Frames / 40);
    // Garbage and splits must never produce a spliced or altered payload that still passes its
    // checksum.
    for (const QByteArray &payload : run.payloads)
        QVERIFY(payload.startsWith("5212-1") || payload == "8010");
    // The same seed gives identical bytes; another seed gives different ones.
    QCOMPARE(runFrameFaults(5).written, run.written);
    QVERIFY(runFrameFaults(6).written != run.written);
}

void FaultDrillTest::framesAreUntouchedWithoutFrameFaults()
{
    // Close and Reset act on the connection, not on bytes, so shape must return the frame whole,
    // as a single piece.
    FaultDrill drill(Kinds(Kind::Close) | Kind::Reset, 9);
    for (int i = 0; i < 500; ++i) {
        const QByteArray frame = *buildFrame(i % 256, "40221");
        QCOMPARE(drill.shape(frame), QList<QByteArray>{frame});
    }
}

void FaultDrillTest::disruptionsOnlyOfTheChosenKinds()
{
    // Counts how often one disruption comes up in 20000 draws from a drill seeded with 3.
    const auto count = [](Kinds kinds, FaultDrill::Disruption which) {
        FaultDrill drill(kinds, 3);
        int seen = 0;
        for (int i = 0; i < 20000; ++i)
            seen += drill.nextDisruption() == which;
        return seen;
    };
    QVERIFY(count(Kind::Close, FaultDrill::Disruption::Close) > 0);
    QCOMPARE(count(Kind::Close, FaultDrill::Disruption::Reset), 0);
    QVERIFY(count(Kind::Reset, FaultDrill::Disruption::Reset) > 0);
    // With only frame faults chosen, every one of the 20000 draws must be None.
    QCOMPARE(count(Kinds(Kind::Garbage) | Kind::Crc | Kind::Split, FaultDrill::Disruption::None), 20000);
}

void FaultDrillTest::scheduledDisruptionsTakeTurns()
{
    using D = FaultDrill::Disruption;
    // Takes the first four scheduled disruptions for a set of kinds.
    const auto schedule = [](Kinds kinds) {
        FaultDrill drill(kinds, 3);
        QList<D> drops;
        for (int i = 0; i < 4; ++i)
            drops << drill.scheduledDisruption();
        return drops;
    };
    // With both kinds, they alternate starting with Close; a single kind repeats; with no
    // connection kinds, the result is None each time.
    QCOMPARE(schedule(Kinds(Kind::Close) | Kind::Reset), (QList<D>{D::Close, D::Reset, D::Close, D::Reset}));
    QCOMPARE(schedule(Kind::Reset), (QList<D>{D::Reset, D::Reset, D::Reset, D::Reset}));
    QCOMPARE(schedule(Kind::Close), (QList<D>{D::Close, D::Close, D::Close, D::Close}));
    QCOMPARE(schedule(Kind::Garbage), (QList<D>{D::None, D::None, D::None, D::None}));
}

// No application object is created; the reader's signals reach the lambdas directly on this one
// thread.
QTEST_APPLESS_MAIN(FaultDrillTest)
#include "tst_fault_drill.moc"
