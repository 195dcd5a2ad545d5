#pragma once

#include "journal/history_values.h"

#include <QList>
#include <QtGlobal>

#include <map>
#include <optional>

// A point of a chart: no value is a gap, where the line breaks.
struct HistoryPoint
{
    qint64 timeMs = 0;
    std::optional<double> value;

    bool operator==(const HistoryPoint &) const = default;
};

// A transmitter on from startMs to endMs, cut to the range asked.
struct TransmitterPeriod
{
    TransmitterBand band = TransmitterBand::Vhf;
    qint64 startMs = 0;
    qint64 endMs = 0;

    bool operator==(const TransmitterPeriod &) const = default;
};

// What a chart asks for: some series and transmitters over [fromMs, toMs],
// drawn on `columns` pixel columns.
struct HistoryRequest
{
    QList<Series> series;
    QList<TransmitterBand> bands;
    qint64 fromMs = 0;
    qint64 toMs = 0;
    int columns = 1000;
};

struct History
{
    std::map<Series, QList<HistoryPoint>> points;  // decimated, in time order
    QList<TransmitterPeriod> periods;             // by band, in time order
};
