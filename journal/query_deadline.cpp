/*
 * Installs an SQLite progress handler on the reader's open connection for this object's lifetime.
 * Every stepsBetweenLooks steps, onProgress() checks the timer; once it has expired it returns
 * nonzero, which makes SQLite interrupt the running statement, and it records the stop. The
 * destructor removes the handler, which points at this object.
 */
#include "journal/query_deadline.h"

#include "journal/journal_reader.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

// SQLite calls the handler every this many steps of its virtual machine: a
// few hundred microseconds of work.
constexpr int stepsBetweenLooks = 10000;

sqlite3 *handleOf(const JournalReader &reader)
{
    const QVariant handle = reader.database().driver()->handle();
    // Only a handle the driver reports as sqlite3* is used; any other driver leaves the deadline
    // inactive.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

QueryDeadline::QueryDeadline(const JournalReader &reader, std::chrono::milliseconds limit)
    : m_handle(reader.isOpen() ? handleOf(reader) : nullptr)
    , m_deadline(limit)
{
    if (m_handle)
        sqlite3_progress_handler(static_cast<sqlite3 *>(m_handle), stepsBetweenLooks, &QueryDeadline::onProgress, this);
}

QueryDeadline::~QueryDeadline()
{
    if (m_handle)
        sqlite3_progress_handler(static_cast<sqlite3 *>(m_handle), 0, nullptr, nullptr);
}

int QueryDeadline::onProgress(void *self)
{
    auto *deadline = static_cast<QueryDeadline *>(self);
    if (!deadline->m_deadline.hasExpired())
        return 0;
    deadline->m_stopped = true;
    return 1;
}
