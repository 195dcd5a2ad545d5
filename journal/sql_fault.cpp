/*
 * Classifies a QSqlError by masking the driver's native code to its low byte and switching on the
 * primary SQLite result code; a code that is not a number gives Other.
 */
#include "journal/sql_fault.h"

#include <QSqlError>

namespace {

// SQLite's primary result codes; the driver reports extended codes, whose
// low byte is the primary one.
constexpr int SqlitePerm = 3;
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteNotADatabase = 26;

} // namespace

SqlFault sqlFault(const QSqlError &error)
{
    // Checked first, so an error-free result with no code is None rather than Other.
    if (error.type() == QSqlError::NoError)
        return SqlFault::None;
    bool isNumber = false;
    // An extended code such as 261 (5 | 1 << 8) masks to 5 and reads as Busy.
    const int code = error.nativeErrorCode().toInt(&isNumber) & 0xff;
    if (!isNumber)
        return SqlFault::Other;
    switch (code) {
    case SqliteBusy:
    case SqliteLocked:
        return SqlFault::Busy;
    case SqliteFull:
        return SqlFault::Full;
    case SqliteCorrupt:
    case SqliteNotADatabase:
        return SqlFault::Damaged;
    case SqlitePerm:
    case SqliteReadOnly:
    case SqliteCantOpen:
        return SqlFault::CannotOpen;
    default:
        return SqlFault::Other;
    }
}
