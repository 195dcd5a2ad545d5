/*
 * Keeps the connected stations in a vector in arrival order, looked up by key. It turns them into
 * the "182" list of exactly 22 fixed 18-byte records, filling rows beyond the last station with
 * blank records.
 */
#include "tools/site_simulator/station_table.h"

#include <algorithm>

namespace {

// Cuts, then pads with blanks: "F1AB" at width 10 becomes "F1AB" and six blanks.
QByteArray fitted(const QByteArray &text, int width)
{
    return text.left(width).leftJustified(width, ' ');
}

char flag(bool on)
{
    return on ? '1' : '0';
}

} // namespace

QByteArray StationTable::record(const StationRecord &station)
{
    QByteArray out;
    out.reserve(RecordLength);
    out.append(flag(station.highlight));
    out.append(flag(station.voip));
    out.append(fitted(station.locator, LocatorLength));
    out.append(fitted(station.callSign, CallSignLength));
    return out;
}

QByteArray StationTable::emptyRecord()
{
    // Both flags are "0", followed by sixteen blanks.
    return record(StationRecord{});
}

void StationTable::upsert(quint64 key, const StationRecord &station)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [key](const Entry &entry) { return entry.key == key; });
    // A linear search; since an existing key is overwritten, each key has at most one entry.
    if (found != m_entries.end())
        found->station = station;
    else
        m_entries.push_back({key, station});
}

bool StationTable::remove(quint64 key)
{
    // Every station after the removed one moves up a row.
    return std::erase_if(m_entries, [key](const Entry &entry) { return entry.key == key; }) > 0;
}

bool StationTable::contains(quint64 key) const
{
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [key](const Entry &entry) { return entry.key == key; });
}

const StationRecord *StationTable::atRow(int row) const
{
    if (row < 1 || row > Rows || row > size())
        return nullptr;
    // Rows are 1-based, so row 1 is the first entry.
    return &m_entries[std::size_t(row - 1)].station;
}

QByteArray StationTable::listPayload() const
{
    QByteArray out("182");
    out.reserve(ListPayloadLength);
    // Always 22 records: 3 + 22 × 18 = 399 bytes.
    for (int row = 1; row <= Rows; ++row) {
        const StationRecord *station = atRow(row);
        out.append(station ? record(*station) : emptyRecord());
    }
    return out;
}
