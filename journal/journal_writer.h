#pragma once

#include "journal/journal_channel.h"
#include "journal/journal_options.h"
#include "journal/journal_schema.h"
#include "journal/journal_status.h"
#include "journal/sql_fault.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The journal's writer: runs in a thread of its own, with its own connection
// made, used and closed there. It opens the file (moving a damaged one
// aside, waiting for a locked one), then until stopped takes what the queue
// holds, writes it in one transaction at least once a commit interval, rolls
// recent samples up into minutes and, daily, prunes.
//
// Each fault leaves one line on standard error and one status report.
class JournalWriter
{
public:
    struct Reports
    {
        std::function<void(const JournalStatus &)> status;
        std::function<void(qint64 eventsCommitted)> committed;
        std::function<void()> cleared;
        std::function<void()> maintained;
    };

    JournalWriter(JournalOptions options, std::shared_ptr<JournalChannel> channel, Reports reports);
    ~JournalWriter();

    // Until the channel asks it to stop; then stores what the queue holds and closes.
    void run();

private:
    enum class Attempt { Opened, Busy, Newer, Damaged, CannotOpen, Full };

    void open();
    Attempt tryOpen(QSqlError &error);
    JournalSchema::Check probeReadOnly();
    void close();
    QSqlError prepareStatements();
    QSqlError readState();

    void serveRequests();
    QSqlError storeHeld();
    QSqlError writeHeld(qint64 &events);
    QSqlError writeRecord(const RecordQueue::Record &record, qint64 &events);
    void onWriteFault(const QSqlError &error);
    void recoverFromDamage(const QSqlError &error);
    void rollUpRecentMinutes();
    void maintainIfDue(bool now);

    void setStatus(JournalStatus::State state, JournalStatus::Issue issue = JournalStatus::Issue::None,
                   const QString &detail = {});
    bool waitBeforeRetry(std::chrono::milliseconds pause);
    qint64 now() const;

    JournalOptions m_options;
    std::shared_ptr<JournalChannel> m_channel;
    Reports m_reports;
    QString m_connectionName;
    QSqlDatabase m_db;
    std::optional<QSqlQuery> m_insertEvent;
    std::optional<QSqlQuery> m_insertSample;
    std::optional<QSqlQuery> m_insertChange;

    JournalStatus m_status;
    StorageLimits m_limits;
    std::vector<RecordQueue::Record> m_held;  // taken from the queue, not yet stored
    std::array<std::optional<bool>, 4> m_transmitterOn{};  // by band number
    qint64 m_committedEvents = 0;
    qint64 m_rolledUpTo = 0;
    qint64 m_nextMaintenance = 0;
    qint64 m_lateSampleFrom = 0;   // the earliest minute written to after its roll-up
    QDeadlineTimer m_resumeAt;     // while paused: when to try writing again
    std::optional<QDeadlineTimer> m_busySince;  // since a write first found the file locked
    bool m_fullWarned = false;     // one line per full disk, until writing works again
    bool m_writeFailureWarned = false;
    bool m_inMaintenance = false;
};
