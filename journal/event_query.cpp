/*
 * Builds and runs the SQL behind EventQuery. The call sign, text, time range and cursor become one
 * parameterised AND clause. The kind filter becomes either a single equality, or one ordered,
 * limited sub-select per kind joined by UNION ALL and then ordered and limited again. Values are
 * bound by position, so each piece of SQL and its values are appended in the same order. page()
 * and count() both clear the last error first and keep the error of a failed query.
 */
#include "journal/event_query.h"

#include "journal/journal_reader.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

const QString Columns = QStringLiteral("id, time_ms, kind, call_sign, detail");

// Backslashes are escaped first so the escapes added for % and _ are not doubled again. For
// example, "50%_x" becomes "%50\%\_x%", which LIKE ... ESCAPE '\' matches as a literal piece
// anywhere in the column.
QString likePattern(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

bool execute(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    // Forward-only, since each result is read once, in order. A failed prepare or exec returns
    // false and leaves the error on the query for the caller.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

} // namespace

EventQuery::EventQuery(const JournalReader &reader, EventFilter filter)
    : m_reader(reader)
    , m_filter(std::move(filter))
{
    // The call sign is trimmed and upper-cased once, here, so conditions() binds the normalised
    // form for a plain equality.
    m_filter.callSign = m_filter.callSign.trimmed().toUpper();
}

// Walking eventKinds() rather than the filter's list returns the kinds in the enum's order with
// duplicates dropped. For example, [Transmitter, Relaying, Transmitter] gives [Relaying,
// Transmitter].
QList<EventKind> EventQuery::selectedKinds() const
{
    QList<EventKind> kinds;
    for (const EventKindInfo &info : eventKinds()) {
        if (m_filter.kinds.contains(info.kind))
            kinds.append(info.kind);
    }
    // All of them is no filter at all.
    return kinds.size() == qsizetype(eventKinds().size()) ? QList<EventKind>() : kinds;
}

// The text pattern is bound twice, once for each LIKE. The cursor compares (time_ms, id) as a row
// value, so rows sharing a time are told apart by id. For example, with NewestFirst after (1000,
// 7), the rows (1000, 6) and (999, 9) follow, but (1000, 8) does not.
EventQuery::Clause EventQuery::conditions(const std::optional<EventCursor> &after) const
{
    QStringList sql;
    Clause clause;
    if (!m_filter.callSign.isEmpty()) {
        sql << QStringLiteral("call_sign = ?");
        clause.values << m_filter.callSign;
    }
    if (!m_filter.text.isEmpty()) {
        sql << QStringLiteral("(detail LIKE ? ESCAPE '\\' OR call_sign LIKE ? ESCAPE '\\')");
        clause.values << likePattern(m_filter.text) << likePattern(m_filter.text);
    }
    if (m_filter.fromMs) {
        sql << QStringLiteral("time_ms >= ?");
        clause.values << *m_filter.fromMs;
    }
    if (m_filter.toMs) {
        sql << QStringLiteral("time_ms < ?");
        clause.values << *m_filter.toMs;
    }
    if (after) {
        const bool newestFirst = m_filter.order == EventFilter::Order::NewestFirst;
        sql << (newestFirst ? QStringLiteral("(time_ms, id) < (?, ?)") : QStringLiteral("(time_ms, id) > (?, ?)"));
        clause.values << after->timeMs << after->id;
    }
    clause.sql = sql.join(QLatin1String(" AND "));
    return clause;
}

QList<JournalEvent> EventQuery::page(int limit, std::optional<EventCursor> after)
{
    m_error = QSqlError();
    // A closed reader or a limit of zero or less gives an empty page and no error.
    if (!m_reader.isOpen() || limit <= 0)
        return {};
    // The same ORDER BY and LIMIT are used in every per-kind sub-select and on the merged result.
    // Each run gives at most limit rows, and the outer query keeps the first limit of them. Ties
    // are broken by id, as the cursor expects.
    const QString order = m_filter.order == EventFilter::Order::NewestFirst
                              ? QStringLiteral(" ORDER BY time_ms DESC, id DESC LIMIT %1").arg(limit)
                              : QStringLiteral(" ORDER BY time_ms, id LIMIT %1").arg(limit);
    const Clause rest = conditions(after);
    const auto select = [&](const QString &kindCondition) {
        QStringList where;
        if (!kindCondition.isEmpty())
            where << kindCondition;
        if (!rest.sql.isEmpty())
            where << rest.sql;
        return QStringLiteral("SELECT %1 FROM events%2%3")
            .arg(Columns, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QLatin1String(" AND ")),
                 order);
    };
    const QList<EventKind> kinds = selectedKinds();
    QString sql;
    QVariantList values;
    // With no kind or one kind, a single SELECT is used. The kind's value is bound first because
    // "kind = ?" comes first in its WHERE.
    if (kinds.size() <= 1) {
        sql = select(kinds.isEmpty() ? QString() : QStringLiteral("kind = ?"));
        if (!kinds.isEmpty())
            values << eventKindCode(kinds.first());
        values << rest.values;
    } else {
        QStringList parts;
        for (const EventKind kind : kinds) {
            parts << QStringLiteral("SELECT * FROM (%1)").arg(select(QStringLiteral("kind = ?")));
            // The shared values are repeated for each sub-select after its kind, matching the
            // marks. For example, three kinds and a call sign bind kind1, call, kind2, call,
            // kind3, call.
            values << eventKindCode(kind) << rest.values;
        }
        sql = QStringLiteral("SELECT * FROM (%1)%2").arg(parts.join(QLatin1String(" UNION ALL ")), order);
    }
    QSqlQuery query(m_reader.database());
    if (!execute(query, sql, values)) {
        m_error = query.lastError();
        return {};
    }
    QList<JournalEvent> events;
    events.reserve(limit);
    while (query.next()) {
        const std::optional<EventKind> kind = eventKindFromCode(query.value(2).toString());
        // Rows of an unknown kind are dropped after the LIMIT, so a page may hold fewer than limit
        // events even when more rows follow.
        if (!kind)
            continue;
        JournalEvent event;
        event.id = query.value(0).toLongLong();
        event.timeMs = query.value(1).toLongLong();
        event.kind = *kind;
        event.callSign = query.value(3).toString();
        event.detail = query.value(4).toString();
        events.append(event);
    }
    // An error met while stepping through the rows is kept, and the events read before it are
    // still returned.
    m_error = query.lastError();
    return events;
}

qint64 EventQuery::count()
{
    m_error = QSqlError();
    if (!m_reader.isOpen())
        return 0;
    const Clause rest = conditions(std::nullopt);
    QStringList where;
    QVariantList values;
    const QList<EventKind> kinds = selectedKinds();
    // Counting needs no order or limit, so one IN list replaces the per-kind union. Rows of
    // unknown kinds are counted too.
    if (!kinds.isEmpty()) {
        QStringList marks;
        for (const EventKind kind : kinds) {
            marks << QStringLiteral("?");
            values << eventKindCode(kind);
        }
        where << QStringLiteral("kind IN (%1)").arg(marks.join(QLatin1Char(',')));
    }
    if (!rest.sql.isEmpty())
        where << rest.sql;
    values << rest.values;
    const QString sql = QStringLiteral("SELECT count(*) FROM events")
                        + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QLatin1String(" AND ")));
    QSqlQuery query(m_reader.database());
    // A count that yields no row is treated as a failure and returns 0.
    if (!execute(query, sql, values) || !query.next()) {
        m_error = query.lastError();
        return 0;
    }
    return query.value(0).toLongLong();
}
