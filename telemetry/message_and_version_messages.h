#pragma once

#include "telemetry/message_handler.h"

// What the site tells the operator besides the equipment: direct messages
// from other stations, the site server's version, the latest panel version
// with its update notice, and the public address this panel is seen from.
namespace MessageAndVersionMessages {

MessageOutcome latestClientVersion(SiteState &state, QByteArrayView payload);
MessageOutcome serverVersion(SiteState &state, QByteArrayView payload);
MessageOutcome ownPublicAddress(SiteState &state, QByteArrayView payload);
MessageOutcome directMessage(SiteState &state, QByteArrayView payload);

} // namespace MessageAndVersionMessages
