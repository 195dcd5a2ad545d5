#pragma once

#include "journal/history_values.h"

#include <QtGlobal>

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
