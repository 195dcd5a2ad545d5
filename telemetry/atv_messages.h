#pragma once

#include "telemetry/message_handler.h"

// The ATV repeater: switchings of the 1255 MHz transmitter and its power, the
// 438.5 MHz receiver's activity and level, the video matrix route and the
// selected local camera.
namespace AtvMessages {

MessageOutcome transmitterSwitched(MessageContext &context, QByteArrayView payload);
MessageOutcome receiverLevel(MessageContext &context, QByteArrayView payload);
MessageOutcome receiverActive(MessageContext &context, QByteArrayView payload);
MessageOutcome receiverIdle(MessageContext &context, QByteArrayView payload);
MessageOutcome transmitterPowerOn(MessageContext &context, QByteArrayView payload);
MessageOutcome transmitterPowerOff(MessageContext &context, QByteArrayView payload);
MessageOutcome matrixInput(MessageContext &context, QByteArrayView payload);
MessageOutcome camera1Selected(MessageContext &context, QByteArrayView payload);
MessageOutcome camera2Selected(MessageContext &context, QByteArrayView payload);
MessageOutcome camera3Selected(MessageContext &context, QByteArrayView payload);
MessageOutcome camera4Selected(MessageContext &context, QByteArrayView payload);

} // namespace AtvMessages
