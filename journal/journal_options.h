#pragma once

#include "journal/storage_limits.h"

#include <QString>

#include <chrono>
#include <functional>

// How a JournalStore runs. The defaults are the panel's; tests shorten the
// waits and choose the clock.
struct JournalOptions
{
    using Clock = std::function<qint64()>;  // UTC milliseconds since the epoch

    QString path;          // empty: DatabaseFile::defaultPath()
    StorageLimits limits;
    Clock clock;           // empty: the system clock. Drives retention and the maintenance days
    // The writer commits what waits at least this often (and sooner when a
    // quarter of the queue is full).
    std::chrono::milliseconds commitInterval{800}; // within a second, with room for the commit itself
    // Records waiting for the writer; beyond, dropped and counted. 16,384
    // records are a third of a second of a flood at 50,000 a second, and at
    // most about 70 MB with every text at its longest (2,000 characters), a
    // few MB in practice. The writer holds one more batch of the same bound.
    qsizetype queueCapacity = 16384;
    // Maintenance (roll-up, retention, cap) this long after opening, then at
    // this interval, both on `clock`.
    std::chrono::milliseconds firstMaintenanceDelay{std::chrono::seconds(30)};
    std::chrono::milliseconds maintenanceInterval{std::chrono::hours(24)};
    // How long a file locked by another program is tried before giving up.
    std::chrono::milliseconds lockedWait{std::chrono::seconds(5)};
    // How long a paused journal waits before trying to write again.
    std::chrono::milliseconds pausedRetry{std::chrono::seconds(60)};
    // How long stop() lets the writer store what it holds and close.
    std::chrono::milliseconds stopWait{std::chrono::seconds(3)};
    // Tests only: PRAGMA max_page_count on the writer's connection, which makes
    // SQLite report a full disk past that many pages. 0: no limit.
    qint64 maxPageCount = 0;
};
