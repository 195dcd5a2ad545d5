#include "tools/site_simulator/fault_drill.h"

#include "link/frame_codec.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// How often each drill strikes: per frame for the frame faults, per beat of
// the site for the connection faults. Rare enough that the panel spends most
// of its time working normally.
constexpr double GarbageChance = 0.05;
constexpr double CrcChance = 0.05;
constexpr double SplitChance = 0.2;
constexpr double CloseChance = 0.002;
constexpr double ResetChance = 0.002;

} // namespace

std::optional<FaultDrill::Kinds> FaultDrill::parseKinds(QStringView list)
{
    static constexpr std::array<std::pair<const char16_t *, Kind>, 5> names{{
        {u"garbage", Kind::Garbage},
        {u"crc", Kind::Crc},
        {u"split", Kind::Split},
        {u"close", Kind::Close},
        {u"reset", Kind::Reset},
    }};
    if (list.trimmed() == u"all")
        return Kinds(Kind::Garbage) | Kind::Crc | Kind::Split | Kind::Close | Kind::Reset;
    Kinds kinds;
    const auto parts = list.split(u',');
    for (const QStringView part : parts) {
        const QStringView name = part.trimmed();
        const auto found = std::find_if(names.begin(), names.end(),
                                        [name](const auto &entry) { return name == QStringView(entry.first); });
        if (found == names.end())
            return std::nullopt;
        kinds |= found->second;
    }
    return kinds;
}

FaultDrill::FaultDrill(Kinds kinds, quint32 seed)
    : m_kinds(kinds)
    , m_random(seed)
{
}

QList<QByteArray> FaultDrill::shape(QByteArray frame)
{
    QByteArray prefix;
    if (m_kinds.testFlag(Kind::Garbage) && chance(GarbageChance))
        prefix = garbage();
    if (m_kinds.testFlag(Kind::Crc) && chance(CrcChance))
        spoilChecksum(frame);
    QByteArray whole = prefix + frame;
    if (m_kinds.testFlag(Kind::Split) && chance(SplitChance))
        return cut(whole);
    return {whole};
}

FaultDrill::Disruption FaultDrill::nextDisruption()
{
    if (m_kinds.testFlag(Kind::Close) && chance(CloseChance))
        return Disruption::Close;
    if (m_kinds.testFlag(Kind::Reset) && chance(ResetChance))
        return Disruption::Reset;
    return Disruption::None;
}

FaultDrill::Disruption FaultDrill::scheduledDisruption()
{
    const bool close = m_kinds.testFlag(Kind::Close);
    const bool reset = m_kinds.testFlag(Kind::Reset);
    if (!close && !reset)
        return Disruption::None;
    const bool resetNow = reset && (!close || m_resetNext);
    m_resetNext = !resetNow;
    return resetNow ? Disruption::Reset : Disruption::Close;
}

int FaultDrill::pickConnection(int count)
{
    return count <= 1 ? 0 : std::uniform_int_distribution<int>(0, count - 1)(m_random);
}

bool FaultDrill::chance(double probability)
{
    return std::bernoulli_distribution(probability)(m_random);
}

QByteArray FaultDrill::garbage()
{
    // Any byte but a start marker: a false marker with a plausible length
    // would hold back the good frames behind it until that many bytes came,
    // which on a quiet site could be a long time.
    const auto length = std::uniform_int_distribution<qsizetype>(1, MaxGarbage)(m_random);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray out;
    out.reserve(length);
    while (out.size() < length) {
        const char value = char(byte(m_random));
        if (value != LinkFrame::StartMarker)
            out.append(value);
    }
    return out;
}

void FaultDrill::spoilChecksum(QByteArray &frame)
{
    // Still four upper-case hexadecimal digits, so it is the checksum that
    // fails and not the shape of the frame.
    if (frame.size() < LinkFrame::Overhead)
        return;
    const qsizetype digit = frame.size() - 2 - std::uniform_int_distribution<qsizetype>(0, 3)(m_random);
    static constexpr char hexDigits[] = "0123456789ABCDEF";
    const char original = frame[digit];
    char replacement = original;
    while (replacement == original)
        replacement = hexDigits[std::uniform_int_distribution<int>(0, 15)(m_random)];
    frame[digit] = replacement;
}

QList<QByteArray> FaultDrill::cut(const QByteArray &frame)
{
    if (frame.size() < 2)
        return {frame};
    const int pieces = std::uniform_int_distribution<int>(2, MaxPieces)(m_random);
    std::vector<qsizetype> cuts;
    std::uniform_int_distribution<qsizetype> place(1, frame.size() - 1);
    for (int i = 1; i < pieces; ++i)
        cuts.push_back(place(m_random));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    QList<QByteArray> out;
    qsizetype from = 0;
    for (const qsizetype at : cuts) {
        out << frame.mid(from, at - from);
        from = at;
    }
    out << frame.mid(from);
    return out;
}
