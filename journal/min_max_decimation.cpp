/*
 * Thins a time-ordered series column by column. add() scales each in-range point to a column, and
 * a change of column makes flush() emit the finished one. A column of at most two points keeps
 * both, while a busier one keeps its lowest, its highest and its last gap, sorted by time.
 * finish() flushes the last column and hands back the result.
 */
#include "journal/min_max_decimation.h"

#include <algorithm>

MinMaxDecimation::MinMaxDecimation(qint64 fromMs, qint64 toMs, int columns)
    : m_fromMs(fromMs)
    , m_toMs(std::max(toMs, fromMs))
    , m_columns(std::max(columns, 1))
{
}

int MinMaxDecimation::columnOf(qint64 timeMs) const
{
    // The +1 makes the range inclusive: with from 0, to 999 and 10 columns the span is 1000, so
    // time 999 maps to column 9, never 10.
    const qint64 span = m_toMs - m_fromMs + 1;
    // (time - from) * columns fits: a century in ms times a million columns is under 2^63.
    return int((timeMs - m_fromMs) * m_columns / span);
}

void MinMaxDecimation::add(qint64 timeMs, std::optional<double> value)
{
    if (timeMs < m_fromMs || timeMs > m_toMs)
        return;
    const int column = columnOf(timeMs);
    if (column != m_column) {
        flush();
        m_column = column;
    }
    const HistoryPoint point{timeMs, value};
    // m_count keeps counting past two so that flush() knows to switch to the extremes; only the
    // first two points are stored.
    if (m_count < 2)
        m_firstTwo[std::size_t(m_count)] = point;
    ++m_count;
    if (!value) {
        m_lastGap = point;
        return;
    }
    if (!m_lowest || *value < *m_lowest->value)
        m_lowest = point;
    if (!m_highest || *value > *m_highest->value)
        m_highest = point;
}

void MinMaxDecimation::flush()
{
    if (m_count <= 2) {
        for (int i = 0; i < m_count; ++i)
            m_points.append(m_firstTwo[std::size_t(i)]);
    } else {
        std::array<HistoryPoint, 3> kept;
        std::size_t n = 0;
        if (m_lowest)
            kept[n++] = *m_lowest;
        // When the lowest and the highest point share a time, as with a single valued point, that
        // point is kept once.
        if (m_highest && !(m_lowest && m_highest->timeMs == m_lowest->timeMs))
            kept[n++] = *m_highest;
        if (m_lastGap)
            kept[n++] = *m_lastGap;
        std::stable_sort(kept.begin(), kept.begin() + n,
                         [](const HistoryPoint &a, const HistoryPoint &b) { return a.timeMs < b.timeMs; });
        for (std::size_t i = 0; i < n; ++i)
            m_points.append(kept[i]);
    }
    m_count = 0;
    m_lowest.reset();
    m_highest.reset();
    m_lastGap.reset();
}

QList<HistoryPoint> MinMaxDecimation::finish()
{
    flush();
    m_column = -1;
    return std::exchange(m_points, {});
}

QList<HistoryPoint> MinMaxDecimation::decimate(const QList<HistoryPoint> &points, qint64 fromMs, qint64 toMs,
                                               int columns)
{
    MinMaxDecimation decimation(fromMs, toMs, columns);
    for (const HistoryPoint &point : points)
        decimation.add(point.timeMs, point.value);
    return decimation.finish();
}
