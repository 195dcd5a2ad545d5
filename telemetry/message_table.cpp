/*
 * Holds the table of incoming message codes with their handlers, and finds a payload's entry by
 * comparing its leading characters. findMessage tests entries in the order written and returns the
 * first whose code begins the payload; incomingMessages exposes the same table. Codes are three,
 * four or five characters long, so the order and the rule that no code is a prefix of another
 * decide which handler a payload reaches.
 */
#include "telemetry/message_table.h"

#include "telemetry/atv_messages.h"
#include "telemetry/message_and_version_messages.h"
#include "telemetry/repeater_messages.h"
#include "telemetry/station_messages.h"

#include <array>

namespace {

// The handlers, by family: repeaters, ATV, stations, messages and versions.
namespace R = RepeaterMessages;
namespace A = AtvMessages;
namespace S = StationMessages;
namespace M = MessageAndVersionMessages;

// Each matchLength must equal its code's length, since the comparison reads that many characters
// of code. A code that began another one would take its payloads when placed earlier: a "402"
// entry before "40211" would receive every "40211" payload.
constexpr std::array table{
    MessageEntry{"101", 3, &M::latestClientVersion},
    MessageEntry{"102", 3, &M::serverVersion},
    MessageEntry{"182", 3, &S::connectedStations},
    MessageEntry{"201", 3, &M::ownPublicAddress},
    MessageEntry{"202", 3, &S::panelVersion},
    MessageEntry{"203", 3, &S::stationName},
    MessageEntry{"204", 3, &S::email},
    MessageEntry{"205", 3, &S::publicAddress},
    MessageEntry{"206", 3, &S::locator},
    MessageEntry{"207", 3, &S::locality},
    MessageEntry{"208", 3, &S::firstName},
    MessageEntry{"301", 3, &M::directMessage},
    MessageEntry{"401", 3, &A::transmitterSwitched},
    MessageEntry{"40211", 5, &R::uhfRelayingOn},
    MessageEntry{"40210", 5, &R::uhfRelayingOff},
    MessageEntry{"40221", 5, &R::vhfRelayingOn},
    MessageEntry{"40220", 5, &R::vhfRelayingOff},
    MessageEntry{"8011", 4, &R::speechSynthesisOn},
    MessageEntry{"8010", 4, &R::speechSynthesisOff},
    MessageEntry{"4031", 4, &R::uhfLastOpening},
    MessageEntry{"4032", 4, &R::vhfLastOpening},
    MessageEntry{"501", 3, &R::uhfStandingWaveRatio},
    MessageEntry{"502", 3, &R::uhfAmplifierTemperature},
    MessageEntry{"5211", 4, &R::uhfReceivedLevel},
    MessageEntry{"5212", 4, &R::vhfReceivedLevel},
    MessageEntry{"5213", 4, &A::receiverLevel},
    MessageEntry{"70111", 5, &R::uhfReceiverOn},
    MessageEntry{"70110", 5, &R::uhfReceiverOff},
    MessageEntry{"70121", 5, &R::vhfReceiverOn},
    MessageEntry{"70120", 5, &R::vhfReceiverOff},
    MessageEntry{"70131", 5, &A::receiverActive},
    MessageEntry{"70130", 5, &A::receiverIdle},
    MessageEntry{"70211", 5, &R::uhfTransmitterOn},
    MessageEntry{"70210", 5, &R::uhfTransmitterOff},
    MessageEntry{"70221", 5, &R::vhfTransmitterOn},
    MessageEntry{"70220", 5, &R::vhfTransmitterOff},
    MessageEntry{"70241", 5, &A::transmitterPowerOn},
    MessageEntry{"70240", 5, &A::transmitterPowerOff},
    MessageEntry{"601", 3, &A::matrixInput},
    MessageEntry{"6021", 4, &A::camera1Selected},
    MessageEntry{"6022", 4, &A::camera2Selected},
    MessageEntry{"6023", 4, &A::camera3Selected},
    MessageEntry{"6024", 4, &A::camera4Selected},
};

} // namespace

std::span<const MessageEntry> incomingMessages()
{
    // The array has static storage, so the span over it stays valid for the life of the program.
    return table;
}

const MessageEntry *findMessage(QByteArrayView payload)
{
    for (const MessageEntry &entry : table) {
        // The size test comes first so that first() never reaches past a payload shorter than the
        // code; a payload "40" matches nothing and gives null.
        if (payload.size() >= entry.matchLength
            && payload.first(entry.matchLength) == QByteArrayView(entry.code, entry.matchLength))
            return &entry;
    }
    return nullptr;
}
