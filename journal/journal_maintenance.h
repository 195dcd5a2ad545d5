#pragma once

#include "journal/storage_limits.h"

#include <QSqlDatabase>
#include <QSqlError>

#include <functional>

// The journal's housekeeping on the writer's connection: minutes rolled up
// from raw samples, and old rows pruned for the retention and the size cap,
// oldest first. Deletions go in bounded chunks, each its own transaction,
// and `between` runs after each one so that the writer can store what came
// in meanwhile: a long prune never holds the records back for long.
class JournalMaintenance
{
public:
    // The most rows one chunk deletes.
    static constexpr int ChunkRows = 20000;

    using Between = std::function<QSqlError()>;

    JournalMaintenance(QSqlDatabase db, Between between);

    // Recomputes the minute rows of [fromMs, toMs) from the raw samples there:
    // min, max and mean of the values, and how many samples were gaps.
    QSqlError rollUpMinutes(qint64 fromMs, qint64 toMs);

    // Raw samples older than 7 days rolled up and deleted; what is older than
    // the retention deleted; then, while the used pages exceed the cap, the
    // oldest rows of every table deleted; then free pages given back.
    QSqlError prune(qint64 nowMs, const StorageLimits &limits);

    // The bytes of the pages in use (the file minus its free pages).
    qint64 usedBytes(QSqlError &error);

private:
    QSqlError deleteOlderThan(qint64 cutoffMs, bool samplesOnly = false);
    QSqlError deleteChunked(const QString &table, const QString &key, const QString &where,
                            const QVariantList &values);
    QSqlError enforceCap(qint64 nowMs, qint64 maxBytes);
    qint64 oldestTime(QSqlError &error);
    QSqlError giveBackFreePages();
    QSqlError inTransaction(const std::function<QSqlError()> &work);

    QSqlDatabase m_db;
    Between m_between;
};
