#pragma once

#include "telemetry/message_handler.h"

// The stations connected to the site: the list of up to 22 of them, and the
// details of one station in the station details window.
namespace StationMessages {

MessageOutcome connectedStations(MessageContext &context, QByteArrayView payload);
MessageOutcome panelVersion(MessageContext &context, QByteArrayView payload);
MessageOutcome stationName(MessageContext &context, QByteArrayView payload);
MessageOutcome email(MessageContext &context, QByteArrayView payload);
MessageOutcome publicAddress(MessageContext &context, QByteArrayView payload);
MessageOutcome locator(MessageContext &context, QByteArrayView payload);
MessageOutcome locality(MessageContext &context, QByteArrayView payload);
MessageOutcome firstName(MessageContext &context, QByteArrayView payload);

} // namespace StationMessages
