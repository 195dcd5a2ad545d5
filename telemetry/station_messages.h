#pragma once

#include "telemetry/message_handler.h"

// The stations connected to the site: the list of up to 22 of them, and the
// details of one station in the station details window.
namespace StationMessages {

MessageOutcome connectedStations(SiteState &state, QByteArrayView payload);
MessageOutcome panelVersion(SiteState &state, QByteArrayView payload);
MessageOutcome stationName(SiteState &state, QByteArrayView payload);
MessageOutcome email(SiteState &state, QByteArrayView payload);
MessageOutcome publicAddress(SiteState &state, QByteArrayView payload);
MessageOutcome locator(SiteState &state, QByteArrayView payload);
MessageOutcome locality(SiteState &state, QByteArrayView payload);
MessageOutcome firstName(SiteState &state, QByteArrayView payload);

} // namespace StationMessages
