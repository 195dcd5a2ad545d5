#pragma once

class QSqlError;

// What an SQLite error means for the journal, from its result code.
enum class SqlFault {
    None,
    Busy,        // another connection holds a lock (SQLITE_BUSY, SQLITE_LOCKED)
    Full,        // SQLITE_FULL: the disk, or the page limit a test sets
    Damaged,     // SQLITE_CORRUPT, SQLITE_NOTADB: the file is not a sound database
    CannotOpen,  // SQLITE_CANTOPEN, SQLITE_PERM, SQLITE_READONLY
    Other,
};

SqlFault sqlFault(const QSqlError &error);
