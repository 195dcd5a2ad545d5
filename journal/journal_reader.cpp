/*
 * Opens the journal read-only under a connection name unique to each object and checks its schema.
 * On any result but Opened it closes again, so isOpen() is true only for a current journal.
 */
#include "journal/journal_reader.h"

#include "journal/journal_schema.h"

#include <QFileInfo>
#include <QSqlError>

namespace {

// A reader waits this long for the moment a checkpoint holds the file.
constexpr int ReaderBusyTimeoutMs = 1000;

} // namespace

// The object's address in hex names the Qt connection, so two live readers never share one.
JournalReader::JournalReader()
    : m_connectionName(QStringLiteral("journal-reader-%1").arg(quintptr(this), 0, 16))
{
}

JournalReader::~JournalReader()
{
    close();
}

JournalReader::Result JournalReader::open(const QString &path)
{
    // Reopening first drops any earlier connection. The isFile test reports Missing without asking
    // SQLite to open a file that is not there.
    close();
    if (!QFileInfo(path).isFile())
        return Result::Missing;
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(path);
    m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(ReaderBusyTimeoutMs));
    if (!m_db.open()) {
        m_errorText = m_db.lastError().text();
        close();
        return Result::Failed;
    }
    const JournalSchema::Check check = JournalSchema::check(m_db);
    Result result = Result::Opened;
    if (check.error.isValid()) {
        m_errorText = check.error.text();
        result = Result::Failed;
    } else if (check.found == JournalSchema::Found::Newer) {
        result = Result::NewerSchema;
    } else if (check.found != JournalSchema::Found::Current) {
        // An empty file is one the writer is about to make: nothing to read yet.
        result = check.found == JournalSchema::Found::Empty ? Result::Missing : Result::NotAJournal;
    }
    if (result != Result::Opened) {
        close();
        return result;
    }
    m_open = true;
    return result;
}

// The handle is reset before removeDatabase, so this object no longer holds a copy of the
// connection when Qt removes it.
void JournalReader::close()
{
    m_open = false;
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}
