#pragma once

#include "telemetry/message_handler.h"

// The ATV repeater: switchings of the 1255 MHz transmitter and its power, the
// 438.5 MHz receiver's activity and level, the video matrix route and the
// selected local camera.
namespace AtvMessages {

MessageOutcome transmitterSwitched(SiteState &state, QByteArrayView payload);
MessageOutcome receiverLevel(SiteState &state, QByteArrayView payload);
MessageOutcome receiverActive(SiteState &state, QByteArrayView payload);
MessageOutcome receiverIdle(SiteState &state, QByteArrayView payload);
MessageOutcome transmitterPowerOn(SiteState &state, QByteArrayView payload);
MessageOutcome transmitterPowerOff(SiteState &state, QByteArrayView payload);
MessageOutcome matrixInput(SiteState &state, QByteArrayView payload);
MessageOutcome camera1Selected(SiteState &state, QByteArrayView payload);
MessageOutcome camera2Selected(SiteState &state, QByteArrayView payload);
MessageOutcome camera3Selected(SiteState &state, QByteArrayView payload);
MessageOutcome camera4Selected(SiteState &state, QByteArrayView payload);

} // namespace AtvMessages
