/*
 * Handlers for the voice-repeater messages, built on three internal helpers and the exported
 * reportLevel. Switch messages ignore their payload, because the code itself says on or off;
 * last-opening messages report a fixed 17-character text; standing-wave ratio and temperature read
 * a four-character decimal or the "N/A" marker; received levels read a four-character signed
 * integer. Only the measurement and level paths can return FieldNotConverted.
 */
#include "telemetry/repeater_messages.h"

#include "common/windows1252.h"
#include "site/site_state.h"
#include "telemetry/fields.h"

namespace RepeaterMessages {

namespace {

// Position 5 follows the four-character codes "4031" and "4032"; the text is reported as it
// stands, cut short when the payload ends sooner.
constexpr qsizetype lastOpeningPosition = 5;
constexpr qsizetype lastOpeningLength = 17;
// The reading codes "501" and "502" have three characters, so the value starts at 4: "5011.35"
// gives the field "1.35".
constexpr qsizetype readingPosition = 4;
constexpr qsizetype decimalLength = 4;
// The level codes "5211", "5212" and "5213" have four characters, so the level starts at 5:
// "5211-105" gives "-105", that is -105 dBm.
constexpr qsizetype levelPosition = 5;
constexpr qsizetype levelLength = 4;

MessageOutcome reportSwitch(SiteState &state, Reading reading, bool on)
{
    state.reportSwitch(reading, on);
    return MessageOutcome::Handled;
}

MessageOutcome reportLastOpening(SiteState &state, Reading reading, QByteArrayView payload)
{
    state.reportText(reading, fromWindows1252(PayloadFields::field(payload, lastOpeningPosition, lastOpeningLength)));
    return MessageOutcome::Handled;
}

// "N/A" for the whole rest means the site has no reading.
MessageOutcome reportMeasurement(SiteState &state, Reading reading, QByteArrayView payload)
{
    // The whole rest is compared, so "N/A" followed by anything, a blank for instance, is not the
    // marker and goes on to conversion, where 'N' fails it.
    if (PayloadFields::rest(payload, readingPosition) == QByteArrayView("N/A")) {
        state.reportMeasurement(reading, std::nullopt);
        return MessageOutcome::Handled;
    }
    // Only four characters are read and anything after them is ignored: "5011.350" reads as 1.35.
    const auto value = PayloadFields::toDecimal(PayloadFields::field(payload, readingPosition, decimalLength));
    // On failure nothing is reported for this reading.
    if (!value)
        return MessageOutcome::FieldNotConverted;
    state.reportMeasurement(reading, value);
    return MessageOutcome::Handled;
}

} // namespace

// The characters are reported as they came, even when they do not convert:
// the meter's caption shows them.
MessageOutcome reportLevel(SiteState &state, Reading reading, QByteArrayView payload)
{
    // A short payload such as "5211-8" gives "-8", which still converts; "5211" alone gives an
    // empty field, an empty caption and FieldNotConverted.
    const QByteArrayView level = PayloadFields::field(payload, levelPosition, levelLength);
    const std::optional<int> dBm = PayloadFields::toInteger(level);
    state.reportLevel(reading, fromWindows1252(level), dBm);
    // The level is reported before the outcome is chosen, so an unconvertible field still updates
    // the caption while being counted as a failure.
    return dBm ? MessageOutcome::Handled : MessageOutcome::FieldNotConverted;
}

MessageOutcome uhfRelayingOn(SiteState &state, QByteArrayView)
{
    // The payload is unused: the code "40211" alone tells the state.
    return reportSwitch(state, Reading::UhfRelaying, true);
}

MessageOutcome uhfRelayingOff(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::UhfRelaying, false);
}

MessageOutcome vhfRelayingOn(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::VhfRelaying, true);
}

MessageOutcome vhfRelayingOff(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::VhfRelaying, false);
}

MessageOutcome speechSynthesisOn(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::SpeechSynthesis, true);
}

MessageOutcome speechSynthesisOff(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::SpeechSynthesis, false);
}

MessageOutcome uhfLastOpening(SiteState &state, QByteArrayView payload)
{
    return reportLastOpening(state, Reading::UhfLastOpening, payload);
}

MessageOutcome vhfLastOpening(SiteState &state, QByteArrayView payload)
{
    return reportLastOpening(state, Reading::VhfLastOpening, payload);
}

MessageOutcome uhfStandingWaveRatio(SiteState &state, QByteArrayView payload)
{
    return reportMeasurement(state, Reading::UhfStandingWaveRatio, payload);
}

MessageOutcome uhfAmplifierTemperature(SiteState &state, QByteArrayView payload)
{
    return reportMeasurement(state, Reading::UhfAmplifierTemperature, payload);
}

MessageOutcome uhfReceivedLevel(SiteState &state, QByteArrayView payload)
{
    return reportLevel(state, Reading::UhfReceivedLevel, payload);
}

MessageOutcome vhfReceivedLevel(SiteState &state, QByteArrayView payload)
{
    return reportLevel(state, Reading::VhfReceivedLevel, payload);
}

MessageOutcome uhfReceiverOn(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::UhfReceiver, true);
}

MessageOutcome uhfReceiverOff(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::UhfReceiver, false);
}

MessageOutcome vhfReceiverOn(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::VhfReceiver, true);
}

MessageOutcome vhfReceiverOff(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::VhfReceiver, false);
}

MessageOutcome uhfTransmitterOn(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::UhfTransmitter, true);
}

MessageOutcome uhfTransmitterOff(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::UhfTransmitter, false);
}

MessageOutcome vhfTransmitterOn(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::VhfTransmitter, true);
}

MessageOutcome vhfTransmitterOff(SiteState &state, QByteArrayView)
{
    return reportSwitch(state, Reading::VhfTransmitter, false);
}

} // namespace RepeaterMessages
