#pragma once

#include "journal/history_values.h"
#include "journal/journal_event.h"

#include <QList>

#include <variant>

// A day of a busy site as the journal would record it, for screenshots and
// benchmarks: the VHF repeater opening for contacts with its received level
// each second, the UHF transmitter warming its amplifier, the ATV transmitter
// switched by stations, stations coming and going, messages, and one short
// loss of the link. The same seed gives the same day.
namespace SimulatedDay {

using Record = std::variant<JournalEvent, Sample, TransmitterChange>;

// The records of the 24 hours before `endMs`, in time order.
QList<Record> records(qint64 endMs, unsigned seed = 7);

} // namespace SimulatedDay
