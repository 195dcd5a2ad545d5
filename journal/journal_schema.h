#pragma once

#include <QSqlError>

class QSqlDatabase;

// The journal's tables, and the version that tells a file of ours from a
// newer panel's or another program's.
//
//   events               id INTEGER PRIMARY KEY, time_ms, kind (EventKind's code),
//                        call_sign ('' when none), detail
//                        indexes (time_ms), (kind, time_ms), (call_sign, time_ms)
//   samples              (series, time_ms) primary key, value (NULL: a gap); the
//                        time is the sample's whole second; kept 7 days
//   minutes              (series, minute_ms) primary key, low, high, mean (NULL
//                        when the minute held only gaps), last (the minute's
//                        last sample, NULL a gap), samples, gaps
//   transmitter_changes  (band, time_ms) primary key, on_air 0/1
//
// Every table is WITHOUT ROWID but events, whose id orders rows of the same
// millisecond. Times are UTC milliseconds since the epoch.
class JournalSchema
{
public:
    // PRAGMA user_version of the files this code writes. A file with a
    // larger number is a newer panel's: never touched.
    static constexpr int Version = 1;
    // PRAGMA application_id: "VmJl". A file with another non-zero id is not ours.
    static constexpr int ApplicationId = 0x566d4a6c;

    enum class Found { Empty, Current, Newer, Foreign };

    struct Check
    {
        Found found = Found::Empty;
        QSqlError error;  // set when the file could not be read
    };

    // Reads what the file holds without writing a byte.
    static Check check(QSqlDatabase &db);
    // Makes the tables of an empty file; inside the caller's transaction.
    static QSqlError create(QSqlDatabase &db);
};
