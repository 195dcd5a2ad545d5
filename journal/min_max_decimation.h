#pragma once

#include "journal/history_point.h"

#include <QList>

#include <array>

// Thins a series for a chart of `columns` pixel columns over [fromMs, toMs]:
// a column that holds at most two points keeps them as they are; a busier
// one keeps its lowest and its highest value, at their own times and in
// their order, so peaks survive. A column that holds a gap keeps one (its
// last), in its place among the two, so the line still breaks: at most two
// drawn points a column, and a gap marker where there was a gap.
//
// Points come in time order through add(); those outside the range are left out.
class MinMaxDecimation
{
public:
    MinMaxDecimation(qint64 fromMs, qint64 toMs, int columns);

    void add(qint64 timeMs, std::optional<double> value);
    QList<HistoryPoint> finish();

    static QList<HistoryPoint> decimate(const QList<HistoryPoint> &points, qint64 fromMs, qint64 toMs, int columns);

private:
    int columnOf(qint64 timeMs) const;
    void flush();

    qint64 m_fromMs;
    qint64 m_toMs;
    int m_columns;
    int m_column = -1;
    int m_count = 0;
    std::array<HistoryPoint, 2> m_firstTwo{};
    std::optional<HistoryPoint> m_lowest;
    std::optional<HistoryPoint> m_highest;
    std::optional<HistoryPoint> m_lastGap;
    QList<HistoryPoint> m_points;
};
