/*
 * Turns each ATV repeater message into one SiteState report: the switching and matrix messages
 * read a character or field at a fixed offset in the payload, the level goes through
 * RepeaterMessages, and the others carry their meaning in which handler is called. Each handler
 * returns Handled, even when the payload leads to no report.
 */
#include "telemetry/atv_messages.h"

#include "common/windows1252.h"
#include "site/site_state.h"
#include "telemetry/fields.h"
#include "telemetry/repeater_messages.h"

namespace AtvMessages {

namespace {

// Offsets in the payload: the one selector character at 4, then the actor's six characters from 5.
constexpr qsizetype selectorPosition = 4;
constexpr qsizetype actorPosition = 5;
constexpr qsizetype actorLength = 6;

MessageOutcome reportCamera(SiteState &state, int camera)
{
    state.reportLocalCamera(camera);
    return MessageOutcome::Handled;
}

} // namespace

// The selector tells the direction; any other selector only turns the event
// line back to its plain look.
MessageOutcome transmitterSwitched(SiteState &state, QByteArrayView payload)
{
    std::optional<AtvDirection> direction;
    // '1' means towards transmission and '0' towards reception; any other character leaves the
    // direction empty.
    switch (PayloadFields::selector(payload, selectorPosition)) {
    case '1':
        direction = AtvDirection::ToTransmission;
        break;
    case '0':
        direction = AtvDirection::ToReception;
        break;
    default:
        break;
    }
    // The actor is read only with a direction, decoded from Windows-1252 with its blanks kept;
    // without one an empty string is passed, which reportAtvSwitching() does not store.
    state.reportAtvSwitching(direction,
                             direction ? fromWindows1252(PayloadFields::field(payload, actorPosition, actorLength))
                                       : QString());
    return MessageOutcome::Handled;
}

MessageOutcome receiverLevel(SiteState &state, QByteArrayView payload)
{
    return RepeaterMessages::reportLevel(state, Reading::AtvReceivedLevel, payload);
}

MessageOutcome receiverActive(SiteState &state, QByteArrayView)
{
    state.reportSwitch(Reading::AtvReceiver, true);
    return MessageOutcome::Handled;
}

MessageOutcome receiverIdle(SiteState &state, QByteArrayView)
{
    state.reportSwitch(Reading::AtvReceiver, false);
    return MessageOutcome::Handled;
}

MessageOutcome transmitterPowerOn(SiteState &state, QByteArrayView)
{
    state.reportSwitch(Reading::AtvTransmitterPower, true);
    return MessageOutcome::Handled;
}

MessageOutcome transmitterPowerOff(SiteState &state, QByteArrayView)
{
    state.reportSwitch(Reading::AtvTransmitterPower, false);
    return MessageOutcome::Handled;
}

// Inputs 1 to 8 are routes (5 and 6 have no source on the panel); anything
// else is not a route and changes nothing.
MessageOutcome matrixInput(SiteState &state, QByteArrayView payload)
{
    const char input = PayloadFields::selector(payload, selectorPosition);
    // A digit becomes its number, '7' giving 7, within the 1 to 8 that reportMatrixInput()
    // asserts.
    if (input >= '1' && input <= '8')
        state.reportMatrixInput(input - '0');
    // Still Handled when the selector is out of range: the message is known, though it changes
    // nothing.
    return MessageOutcome::Handled;
}

// The camera messages carry no field: the number comes from which handler is called.
MessageOutcome camera1Selected(SiteState &state, QByteArrayView)
{
    return reportCamera(state, 1);
}

MessageOutcome camera2Selected(SiteState &state, QByteArrayView)
{
    return reportCamera(state, 2);
}

MessageOutcome camera3Selected(SiteState &state, QByteArrayView)
{
    return reportCamera(state, 3);
}

MessageOutcome camera4Selected(SiteState &state, QByteArrayView)
{
    return reportCamera(state, 4);
}

} // namespace AtvMessages
