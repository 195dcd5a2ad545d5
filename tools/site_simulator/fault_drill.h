#pragma once

#include <QByteArray>
#include <QFlags>
#include <QList>
#include <QStringView>

#include <optional>
#include <random>

// Deliberate link faults for soak tests of the panel: each kind can be
// chosen on its own and all of them follow one seeded generator.
class FaultDrill
{
public:
    enum class Kind {
        Garbage = 0x01, // stray bytes between frames
        Crc = 0x02,     // a frame whose checksum does not match
        Split = 0x04,   // a frame delivered in several pieces
        Close = 0x08,   // a clean close of a connection
        Reset = 0x10,   // a connection aborted with a reset
    };
    Q_DECLARE_FLAGS(Kinds, Kind)

    enum class Disruption { None, Close, Reset };

    static constexpr qsizetype MaxGarbage = 40;
    static constexpr int MaxPieces = 4;

    // "all" or a comma-separated list of garbage, crc, split, close, reset;
    // nothing when a name is unknown or the list is empty.
    static std::optional<Kinds> parseKinds(QStringView list);

    FaultDrill(Kinds kinds, quint32 seed);

    Kinds kinds() const { return m_kinds; }
    bool splitsFrames() const { return m_kinds.testFlag(Kind::Split); }

    // The pieces to write for one frame, in order: the frame itself, or the
    // frame spoilt, preceded by garbage or cut at random places.
    QList<QByteArray> shape(QByteArray frame);

    // Asked once per beat of the live site: whether to drop a connection now.
    Disruption nextDisruption();
    // For drops on a schedule: the chosen kinds by turns, close first.
    Disruption scheduledDisruption();
    // Which of `count` connections to drop.
    int pickConnection(int count);

private:
    bool chance(double probability);
    QByteArray garbage();
    void spoilChecksum(QByteArray &frame);
    QList<QByteArray> cut(const QByteArray &frame);

    Kinds m_kinds;
    std::mt19937 m_random;
    bool m_resetNext = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FaultDrill::Kinds)
