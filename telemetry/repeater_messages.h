#pragma once

#include "telemetry/message_handler.h"

// The VHF and UHF voice repeaters: receivers and their levels, transmitters
// and their power, relaying, last opening, the UHF standing-wave ratio and
// amplifier temperature, and the speech synthesis.
namespace RepeaterMessages {

MessageOutcome uhfRelayingOn(MessageContext &context, QByteArrayView payload);
MessageOutcome uhfRelayingOff(MessageContext &context, QByteArrayView payload);
MessageOutcome vhfRelayingOn(MessageContext &context, QByteArrayView payload);
MessageOutcome vhfRelayingOff(MessageContext &context, QByteArrayView payload);
MessageOutcome speechSynthesisOn(MessageContext &context, QByteArrayView payload);
MessageOutcome speechSynthesisOff(MessageContext &context, QByteArrayView payload);
MessageOutcome uhfLastOpening(MessageContext &context, QByteArrayView payload);
MessageOutcome vhfLastOpening(MessageContext &context, QByteArrayView payload);
MessageOutcome uhfStandingWaveRatio(MessageContext &context, QByteArrayView payload);
MessageOutcome uhfAmplifierTemperature(MessageContext &context, QByteArrayView payload);
MessageOutcome uhfReceivedLevel(MessageContext &context, QByteArrayView payload);
MessageOutcome vhfReceivedLevel(MessageContext &context, QByteArrayView payload);
MessageOutcome uhfReceiverOn(MessageContext &context, QByteArrayView payload);
MessageOutcome uhfReceiverOff(MessageContext &context, QByteArrayView payload);
MessageOutcome vhfReceiverOn(MessageContext &context, QByteArrayView payload);
MessageOutcome vhfReceiverOff(MessageContext &context, QByteArrayView payload);
MessageOutcome uhfTransmitterOn(MessageContext &context, QByteArrayView payload);
MessageOutcome uhfTransmitterOff(MessageContext &context, QByteArrayView payload);
MessageOutcome vhfTransmitterOn(MessageContext &context, QByteArrayView payload);
MessageOutcome vhfTransmitterOff(MessageContext &context, QByteArrayView payload);

} // namespace RepeaterMessages
