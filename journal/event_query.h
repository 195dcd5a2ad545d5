#pragma once

#include "journal/event_filter.h"
#include "journal/journal_event.h"

#include <QList>
#include <QSqlError>
#include <QVariantList>

#include <optional>

class JournalReader;

// The events a filter selects, a page at a time, for a lazily fetching model.
// Pages are found by the last row of the previous page (keyset paging), so
// the thousandth page costs what the first does. Several kinds are read as
// one ordered run per kind, merged: each uses its index.
//
// Rows of a kind this version does not know (a newer panel's) are skipped
// by page() and still counted by count().
class EventQuery
{
public:
    EventQuery(const JournalReader &reader, EventFilter filter);

    // Up to `limit` events after `after` (from the first without it).
    QList<JournalEvent> page(int limit, std::optional<EventCursor> after = std::nullopt);
    // How many events the filter selects: a full count, slower than a page
    // when the text filter must read every row.
    qint64 count();

    QSqlError lastError() const { return m_error; }

    static EventCursor cursorAfter(const JournalEvent &event) { return {event.timeMs, event.id}; }

private:
    struct Clause
    {
        QString sql;
        QVariantList values;
    };

    Clause conditions(const std::optional<EventCursor> &after) const;
    QList<EventKind> selectedKinds() const;

    const JournalReader &m_reader;
    EventFilter m_filter;
    QSqlError m_error;
};
