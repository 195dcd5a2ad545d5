#pragma once

#include "journal/event_kind.h"

#include <QList>
#include <QString>

#include <optional>

// Which events a journal query returns, and in which order. Every part left
// empty lets everything through.
struct EventFilter
{
    enum class Order { NewestFirst, OldestFirst };

    QList<EventKind> kinds;
    // The call sign exactly, blanks and case aside ("f1abc " finds F1ABC).
    QString callSign;
    // A piece of the detail or of the call sign; ASCII letters match in
    // either case (SQLite's LIKE), accented ones only as written.
    QString text;
    std::optional<qint64> fromMs;  // UTC, included
    std::optional<qint64> toMs;    // UTC, excluded
    Order order = Order::NewestFirst;
};

// Where a page ended: the next page starts after this row.
struct EventCursor
{
    qint64 timeMs = 0;
    qint64 id = 0;
};
