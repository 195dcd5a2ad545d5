#include "telemetry/message_table.h"

#include "telemetry/atv_messages.h"
#include "telemetry/message_and_version_messages.h"
#include "telemetry/repeater_messages.h"
#include "telemetry/station_messages.h"

#include <array>

namespace {

constexpr const char *repeaters = "repeaters";
constexpr const char *atv = "ATV";
constexpr const char *stations = "stations";
constexpr const char *messagesAndVersions = "messages and versions";

namespace R = RepeaterMessages;
namespace A = AtvMessages;
namespace S = StationMessages;
namespace M = MessageAndVersionMessages;

constexpr std::array table{
    MessageEntry{"101", 3, &M::latestClientVersion, messagesAndVersions},
    MessageEntry{"102", 3, &M::serverVersion, messagesAndVersions},
    MessageEntry{"182", 3, &S::connectedStations, stations},
    MessageEntry{"201", 3, &M::ownPublicAddress, messagesAndVersions},
    MessageEntry{"202", 3, &S::panelVersion, stations},
    MessageEntry{"203", 3, &S::stationName, stations},
    MessageEntry{"204", 3, &S::email, stations},
    MessageEntry{"205", 3, &S::publicAddress, stations},
    MessageEntry{"206", 3, &S::locator, stations},
    MessageEntry{"207", 3, &S::locality, stations},
    MessageEntry{"208", 3, &S::firstName, stations},
    MessageEntry{"301", 3, &M::directMessage, messagesAndVersions},
    MessageEntry{"401", 3, &A::transmitterSwitched, atv},
    MessageEntry{"40211", 5, &R::uhfRelayingOn, repeaters},
    MessageEntry{"40210", 5, &R::uhfRelayingOff, repeaters},
    MessageEntry{"40221", 5, &R::vhfRelayingOn, repeaters},
    MessageEntry{"40220", 5, &R::vhfRelayingOff, repeaters},
    MessageEntry{"8011", 4, &R::speechSynthesisOn, repeaters},
    MessageEntry{"8010", 4, &R::speechSynthesisOff, repeaters},
    MessageEntry{"4031", 4, &R::uhfLastOpening, repeaters},
    MessageEntry{"4032", 4, &R::vhfLastOpening, repeaters},
    MessageEntry{"501", 3, &R::uhfStandingWaveRatio, repeaters},
    MessageEntry{"502", 3, &R::uhfAmplifierTemperature, repeaters},
    MessageEntry{"5211", 4, &R::uhfReceivedLevel, repeaters},
    MessageEntry{"5212", 4, &R::vhfReceivedLevel, repeaters},
    MessageEntry{"5213", 4, &A::receiverLevel, atv},
    MessageEntry{"70111", 5, &R::uhfReceiverOn, repeaters},
    MessageEntry{"70110", 5, &R::uhfReceiverOff, repeaters},
    MessageEntry{"70121", 5, &R::vhfReceiverOn, repeaters},
    MessageEntry{"70120", 5, &R::vhfReceiverOff, repeaters},
    MessageEntry{"70131", 5, &A::receiverActive, atv},
    MessageEntry{"70130", 5, &A::receiverIdle, atv},
    MessageEntry{"70211", 5, &R::uhfTransmitterOn, repeaters},
    MessageEntry{"70210", 5, &R::uhfTransmitterOff, repeaters},
    MessageEntry{"70221", 5, &R::vhfTransmitterOn, repeaters},
    MessageEntry{"70220", 5, &R::vhfTransmitterOff, repeaters},
    MessageEntry{"70241", 5, &A::transmitterPowerOn, atv},
    MessageEntry{"70240", 5, &A::transmitterPowerOff, atv},
    MessageEntry{"601", 3, &A::matrixInput, atv},
    MessageEntry{"6021", 4, &A::camera1Selected, atv},
    MessageEntry{"6022", 4, &A::camera2Selected, atv},
    MessageEntry{"6023", 4, &A::camera3Selected, atv},
    MessageEntry{"6024", 4, &A::camera4Selected, atv},
};

} // namespace

std::span<const MessageEntry> incomingMessages()
{
    return table;
}

const MessageEntry *findMessage(QByteArrayView payload)
{
    for (const MessageEntry &entry : table) {
        if (payload.size() >= entry.matchLength
            && payload.first(entry.matchLength) == QByteArrayView(entry.code, entry.matchLength))
            return &entry;
    }
    return nullptr;
}
