#pragma once

#include "journal/history_point.h"

#include <QSqlError>

class JournalReader;

// Reads a chart's points from the journal. Columns of a minute or more are
// drawn from the minute rows (min and max of each minute) and, for the
// minutes not rolled up yet, the raw samples; narrower columns from the raw
// samples where they are kept (7 days) and the minute rows before. Either way
// the points are thinned by MinMaxDecimation and gaps are kept.
//
// Gaps are what the recorder stores as such ("N/A", unreadable values, or
// a gap sample it writes when the link drops): a long silence between two
// samples is not one, since the site may report only changes.
class HistoryQuery
{
public:
    explicit HistoryQuery(const JournalReader &reader);

    History read(const HistoryRequest &request);
    QSqlError lastError() const { return m_error; }

private:
    bool readSeries(Series series, const HistoryRequest &request, QList<HistoryPoint> &points);
    bool readPeriods(TransmitterBand band, const HistoryRequest &request, QList<TransmitterPeriod> &periods);

    const JournalReader &m_reader;
    QSqlError m_error;
};
