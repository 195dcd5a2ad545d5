#pragma once

#include <QDeadlineTimer>

#include <chrono>

class JournalReader;

// A limit on how long the reader's queries may run while it lives: past it,
// SQLite abandons the query under way, which then fails or returns what it
// had. The windows read on the window's thread; a search that would scan a
// whole large journal is stopped rather than freeze the panel.
class QueryDeadline
{
public:
    QueryDeadline(const JournalReader &reader, std::chrono::milliseconds limit);
    ~QueryDeadline();
    QueryDeadline(const QueryDeadline &) = delete;
    QueryDeadline &operator=(const QueryDeadline &) = delete;

    // True once a query was stopped by the limit.
    bool stoppedAQuery() const { return m_stopped; }

private:
    static int onProgress(void *self);

    void *m_handle = nullptr; // the connection's sqlite3
    QDeadlineTimer m_deadline;
    bool m_stopped = false;
};
