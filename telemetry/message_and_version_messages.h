#pragma once

#include "telemetry/message_handler.h"

// What the site tells the operator besides the equipment: direct messages
// from other stations, the site server's version, the latest panel version
// with its update notice, and the public address this panel is seen from.
namespace MessageAndVersionMessages {

MessageOutcome latestClientVersion(MessageContext &context, QByteArrayView payload);
MessageOutcome serverVersion(MessageContext &context, QByteArrayView payload);
MessageOutcome ownPublicAddress(MessageContext &context, QByteArrayView payload);
MessageOutcome directMessage(MessageContext &context, QByteArrayView payload);

} // namespace MessageAndVersionMessages
