#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QRandomGenerator>

#include <optional>

// The chance in percent of each fault, per datagram.
struct FaultChances
{
    double lose = 0;
    double duplicate = 0;
    double reorder = 0;
    double corrupt = 0;
};

// What the faults did to a listener's datagrams, for the drills' books.
struct FaultTally
{
    quint64 datagrams = 0; // offered, before the faults
    quint64 lost = 0;
    quint64 duplicated = 0;
    quint64 reordered = 0;
    quint64 corrupted = 0;
};

// What the simulator does to the datagrams it sends, to show how the panel
// copes with a bad network.
class StreamFaults
{
public:
    using Chances = FaultChances;

    StreamFaults() = default;
    StreamFaults(Chances chances, quint32 seed);

    // The datagrams to send in place of `datagram`, in order (none when lost;
    // a reordered one comes out after the next).
    QList<QByteArray> apply(const QByteArray &datagram);

    const FaultTally &tally() const { return m_tally; }

private:
    bool happens(double percent);

    Chances m_chances;
    QRandomGenerator m_random{1};
    std::optional<QByteArray> m_heldBack;
    FaultTally m_tally;
};
Q_DECLARE_METATYPE(FaultChances)
