#pragma once

#include "journal/event_kind.h"

#include <QString>
#include <QtGlobal>

// One line of the site's journal.
struct JournalEvent
{
    // The longest texts kept: longer ones are cut. Far above anything the
    // site sends (a payload is at most 999 bytes), they only bound memory.
    static constexpr qsizetype MaxCallSignLength = 16;
    static constexpr qsizetype MaxDetailLength = 2000;

    qint64 timeMs = 0;  // time of reception, UTC milliseconds since the epoch
    EventKind kind = EventKind::CommandSent;
    QString callSign;   // may be empty
    QString detail;
    qint64 id = 0;      // the row's number once stored, 0 before

    // As the journal keeps it: the call sign without blanks and in capitals
    // (the site pads them to six or ten characters), both texts cut to their
    // maximum, and no detail for StationDetails, whatever the caller passed:
    // other stations' addresses and names are never stored.
    JournalEvent normalized() const;

    bool operator==(const JournalEvent &) const = default;
};

// The detail of a CommandNotSent event: the command, marked "non envoyée".
QString unsentCommandDetail(const QString &command);
