#pragma once

#include "tools/site_simulator/station_record.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// The connected stations in order of arrival, and the "182" list every panel
// shows. Only the first 22 fit the list; a station further down shows up as
// soon as one above it leaves.
class StationTable
{
public:
    static constexpr int Rows = 22;
    static constexpr int RecordLength = 18;
    static constexpr int LocatorLength = 6;
    static constexpr int CallSignLength = 10;
    // "182" and 22 records: 399 bytes, whatever the number of stations.
    static constexpr int ListPayloadLength = 3 + Rows * RecordLength;

    // One 18-byte record: highlight flag, VoIP flag, locator and call sign,
    // each text cut or filled with blanks to its width.
    static QByteArray record(const StationRecord &station);
    static QByteArray emptyRecord();

    // Adds the station at the end, or updates it in place when already there.
    void upsert(quint64 key, const StationRecord &station);
    bool remove(quint64 key);
    bool contains(quint64 key) const;
    int size() const { return int(m_entries.size()); }

    // Row 1 to 22 of the list; nothing for an empty or out-of-range row.
    const StationRecord *atRow(int row) const;

    QByteArray listPayload() const;

private:
    struct Entry
    {
        quint64 key;
        StationRecord station;
    };

    std::vector<Entry> m_entries;
};
