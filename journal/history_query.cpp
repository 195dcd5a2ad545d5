/*
 * Reads chart data from the journal. For each series it joins per-minute low/high rows and raw
 * samples at a split time, feeding both in time order into one MinMaxDecimation. For each band it
 * rebuilds the on periods from the stored on/off changes. read() stops at the first failing query
 * and returns an empty History, with the error kept for lastError().
 */
#include "journal/history_query.h"

#include "journal/journal_reader.h"
#include "journal/min_max_decimation.h"

#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 MinuteMs = 60000;
// Where in its minute a minute row's values are drawn: the one farther from
// its last reading at the start, the other half-way, a gap at the end.
constexpr qint64 HighOffsetMs = 30000;
// The gap point sits on the minute's last millisecond, after both of its values and before the
// next minute's first.
constexpr qint64 GapOffsetMs = MinuteMs - 1;

bool execute(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

std::optional<double> optionalDouble(const QVariant &value)
{
    // Only a NULL column is a gap; a stored 0 is a value.
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

} // namespace

HistoryQuery::HistoryQuery(const JournalReader &reader)
    : m_reader(reader)
{
}

History HistoryQuery::read(const HistoryRequest &request)
{
    m_error = QSqlError();
    History history;
    // A closed reader or a reversed range gives an empty History. A range with fromMs equal to
    // toMs is still read.
    if (!m_reader.isOpen() || request.toMs < request.fromMs)
        return history;
    for (const Series series : request.series) {
        QList<HistoryPoint> points;
        if (!readSeries(series, request, points))
            return {};
        history.points[series] = points;
    }
    for (const TransmitterBand band : request.bands) {
        if (!readPeriods(band, request, history.periods))
            return {};
    }
    return history;
}

bool HistoryQuery::readSeries(Series series, const HistoryRequest &request, QList<HistoryPoint> &points)
{
    QSqlQuery query(m_reader.database());
    if (!execute(query,
                 QStringLiteral("SELECT (SELECT min(time_ms) FROM samples WHERE series = ?),"
                                " (SELECT max(minute_ms) FROM minutes WHERE series = ?)"),
                 {int(series), int(series)})
        || !query.next()) {
        m_error = query.lastError();
        return false;
    }
    // The first query gives the oldest raw sample and the latest minute row for the series; either
    // is NULL when the series has none.
    const bool hasRaw = !query.value(0).isNull();
    const bool hasMinutes = !query.value(1).isNull();
    const qint64 firstRaw = query.value(0).toLongLong();
    const qint64 minutesEnd = query.value(1).toLongLong() + MinuteMs;
    // The range is coarse when each column spans at least a minute. For example, with 1000
    // columns, a span of 60,000,000 ms or more is coarse. std::max keeps a zero or negative column
    // count from making every range coarse.
    const bool coarse = request.toMs - request.fromMs >= MinuteMs * std::max(request.columns, 1);
    // Minute rows before `split`, raw samples from it.
    qint64 split = request.fromMs;
    // Coarse: minute rows up to the end of the last rolled-up minute, raw samples after it; with
    // no minute rows, all samples come from fromMs. Fine: raw samples from the oldest one kept;
    // with none, split is toMs + 1, so only minute rows are read.
    if (coarse)
        split = hasMinutes ? minutesEnd : request.fromMs;
    else
        split = hasRaw ? firstRaw : request.toMs + 1;

    // Drawn from the raw samples, the minutes end where the samples begin: a
    // minute that holds raw samples is never drawn twice.
    const qint64 minutesBefore = coarse ? std::min(split, request.toMs + 1) : split - MinuteMs + 1;
    MinMaxDecimation decimation(request.fromMs, request.toMs, request.columns);
    // Minute rows are read only when split lies after fromMs. The lower bound is rounded down to
    // its minute, so the minute holding fromMs is included. For example, in the fine case with
    // split 125,000, minutesBefore is 65,001: minute 60,000 is read, and minute 120,000, which
    // holds raw samples, is not.
    if (split > request.fromMs) {
        if (!execute(query,
                     QStringLiteral("SELECT minute_ms, low, high, gaps, last FROM minutes"
                                    " WHERE series = ? AND minute_ms >= ? AND minute_ms < ? ORDER BY minute_ms"),
                     {int(series), request.fromMs - request.fromMs % MinuteMs, minutesBefore})) {
            m_error = query.lastError();
            return false;
        }
        while (query.next()) {
            const qint64 minute = query.value(0).toLongLong();
            const std::optional<double> low = optionalDouble(query.value(1));
            const std::optional<double> high = optionalDouble(query.value(2));
            // Low and high in the order that ends the minute nearer its last
            // reading: a chart holds that value until the next minute.
            const std::optional<double> last = optionalDouble(query.value(4));
            // The last reading decides the order. For example, with low 2, high 8 and last 3, 8 is
            // drawn at the minute's start and 2 at 30 s. With no last reading, or a tie, low comes
            // first.
            const bool endsLow = last && low && high && std::abs(*last - *low) < std::abs(*last - *high);
            const std::optional<double> first = endsLow ? high : low;
            const std::optional<double> second = endsLow ? low : high;
            if (first)
                decimation.add(minute, first);
            // When low equals high, only one point is drawn.
            if (second && second != first)
                decimation.add(minute + HighOffsetMs, second);
            // Any gap inside the minute adds one gap point at its end.
            if (query.value(3).toLongLong() > 0)
                decimation.add(minute + GapOffsetMs, std::nullopt);
        }
    }
    // The bounds are inclusive at both ends and start no earlier than fromMs.
    if (split <= request.toMs) {
        if (!execute(query,
                     QStringLiteral("SELECT time_ms, value FROM samples"
                                    " WHERE series = ? AND time_ms >= ? AND time_ms <= ? ORDER BY time_ms"),
                     {int(series), std::max(split, request.fromMs), request.toMs})) {
            m_error = query.lastError();
            return false;
        }
        while (query.next())
            decimation.add(query.value(0).toLongLong(), optionalDouble(query.value(1)));
    }
    // An error met while stepping through the rows fails the series, though points is still
    // filled.
    m_error = query.lastError();
    points = decimation.finish();
    return !m_error.isValid();
}

bool HistoryQuery::readPeriods(TransmitterBand band, const HistoryRequest &request, QList<TransmitterPeriod> &periods)
{
    QSqlQuery query(m_reader.database());
    if (!execute(query,
                 QStringLiteral("SELECT on_air FROM transmitter_changes WHERE band = ? AND time_ms < ?"
                                " ORDER BY time_ms DESC LIMIT 1"),
                 {int(band), request.fromMs})) {
        m_error = query.lastError();
        return false;
    }
    // The state at fromMs is that of the latest change strictly before it; with no such change,
    // the transmitter is taken as off. A change exactly at fromMs is read by the next query
    // instead.
    bool on = query.next() && query.value(0).toBool();
    qint64 onSince = request.fromMs;
    if (!execute(query,
                 QStringLiteral("SELECT time_ms, on_air FROM transmitter_changes WHERE band = ? AND time_ms >= ?"
                                " AND time_ms <= ? ORDER BY time_ms"),
                 {int(band), request.fromMs, request.toMs})) {
        m_error = query.lastError();
        return false;
    }
    while (query.next()) {
        const qint64 time = query.value(0).toLongLong();
        const bool switchedOn = query.value(1).toBool();
        // A repeated "on" keeps the earliest onSince. For example, a range 0–100 with on at 10, on
        // at 20 and off at 50 gives one period, 10–50.
        if (switchedOn && !on)
            onSince = time;
        if (!switchedOn && on)
            periods.append({band, onSince, time});
        on = switchedOn;
    }
    // A transmitter still on at the end gets a period closed at toMs.
    if (on)
        periods.append({band, onSince, request.toMs});
    m_error = query.lastError();
    return !m_error.isValid();
}
