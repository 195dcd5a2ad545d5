#pragma once

#include <QSqlDatabase>
#include <QString>

// A read-only connection to the journal, for the queries of the windows and
// the CSV export. It reads while the writer writes (WAL) and never creates
// the file: open() fails on a journal that does not exist yet. Use it on the
// thread that made it.
class JournalReader
{
public:
    enum class Result { Opened, Missing, NewerSchema, NotAJournal, Failed };

    JournalReader();
    ~JournalReader();
    JournalReader(const JournalReader &) = delete;
    JournalReader &operator=(const JournalReader &) = delete;

    Result open(const QString &path);
    bool isOpen() const { return m_open; }
    QString errorText() const { return m_errorText; }

    QSqlDatabase database() const { return m_db; }

private:
    void close();

    QString m_connectionName;
    QSqlDatabase m_db;
    QString m_errorText;
    bool m_open = false;
};
