#pragma once

#include "journal/journal_event.h"

#include <QByteArray>
#include <QString>

// The journal as CSV, the same for the window's export and the command line:
// UTF-8, ";" between fields, CRLF after each record (RFC 4180), a field
// quoted when it holds ";", a quote, CR or LF, its quotes doubled. Columns:
// the local time in ISO 8601 with its offset, the kind's name, the call
// sign, the detail.
class JournalCsv
{
public:
    // The byte order mark that spreadsheets look for: the window writes it
    // first, the command line does not.
    static QByteArray byteOrderMark();
    static QByteArray header();
    static QByteArray row(const JournalEvent &event);

    // "2026-12-13T06:05:00+01:00": the local time of a UTC time, whole seconds.
    static QString localTime(qint64 utcMs);
    static QString field(const QString &text);
};
