#pragma once

#include "site/site_values.h"
#include "telemetry/message_handler.h"

// The VHF and UHF voice repeaters: receivers and their levels, transmitters
// and their power, relaying, last opening, the UHF standing-wave ratio and
// amplifier temperature, and the speech synthesis.
namespace RepeaterMessages {

// A received level, four characters from position 5; the ATV receiver's
// level message reads the same way.
MessageOutcome reportLevel(SiteState &state, Reading reading, QByteArrayView payload);

MessageOutcome uhfRelayingOn(SiteState &state, QByteArrayView payload);
MessageOutcome uhfRelayingOff(SiteState &state, QByteArrayView payload);
MessageOutcome vhfRelayingOn(SiteState &state, QByteArrayView payload);
MessageOutcome vhfRelayingOff(SiteState &state, QByteArrayView payload);
MessageOutcome speechSynthesisOn(SiteState &state, QByteArrayView payload);
MessageOutcome speechSynthesisOff(SiteState &state, QByteArrayView payload);
MessageOutcome uhfLastOpening(SiteState &state, QByteArrayView payload);
MessageOutcome vhfLastOpening(SiteState &state, QByteArrayView payload);
MessageOutcome uhfStandingWaveRatio(SiteState &state, QByteArrayView payload);
MessageOutcome uhfAmplifierTemperature(SiteState &state, QByteArrayView payload);
MessageOutcome uhfReceivedLevel(SiteState &state, QByteArrayView payload);
MessageOutcome vhfReceivedLevel(SiteState &state, QByteArrayView payload);
MessageOutcome uhfReceiverOn(SiteState &state, QByteArrayView payload);
MessageOutcome uhfReceiverOff(SiteState &state, QByteArrayView payload);
MessageOutcome vhfReceiverOn(SiteState &state, QByteArrayView payload);
MessageOutcome vhfReceiverOff(SiteState &state, QByteArrayView payload);
MessageOutcome uhfTransmitterOn(SiteState &state, QByteArrayView payload);
MessageOutcome uhfTransmitterOff(SiteState &state, QByteArrayView payload);
MessageOutcome vhfTransmitterOn(SiteState &state, QByteArrayView payload);
MessageOutcome vhfTransmitterOff(SiteState &state, QByteArrayView payload);

} // namespace RepeaterMessages
