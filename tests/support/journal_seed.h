#pragma once

#include "journal/journal_store.h"

#include <QList>
#include <QTest>

#include <variant>

// A journal file written with what a test gives, through the store the
// panel uses, and closed: every record stored before it returns.
namespace JournalSeed {

using Record = std::variant<JournalEvent, Sample, TransmitterChange>;

inline bool write(const QString &path, const QList<Record> &records)
{
    JournalOptions options;
    options.path = path;
    options.queueCapacity = std::max<qsizetype>(16384, records.size() + 1);
    JournalStore store(options);
    store.open();
    if (!QTest::qWaitFor([&store] { return store.status().state == JournalStatus::State::Open; }, 10000))
        return false;
    for (const Record &record : records) {
        const bool queued = std::visit(
            [&store](const auto &one) {
                using T = std::decay_t<decltype(one)>;
                if constexpr (std::is_same_v<T, JournalEvent>)
                    return store.record(one);
                else if constexpr (std::is_same_v<T, Sample>)
                    return store.recordSample(one);
                else
                    return store.recordTransmitter(one);
            },
            record);
        if (!queued)
            return false;
    }
    store.stop();
    return store.droppedRecords() == 0;
}

} // namespace JournalSeed
