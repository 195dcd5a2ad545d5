#pragma once

#include <QtGlobal>

// How much history the journal keeps. The application owns the settings and
// passes them in; the size cap wins over the retention.
struct StorageLimits
{
    static constexpr qint64 DayMs = 24 * 3600 * 1000LL;
    // Raw samples are kept this long, then only their minutes.
    static constexpr qint64 RawSamplesMs = 7 * DayMs;

    qint64 retentionMs = 365 * DayMs;      // events, minutes and transmitter changes
    qint64 maxBytes = 1024LL * 1024 * 1024; // the file's used pages

    bool operator==(const StorageLimits &) const = default;
};
