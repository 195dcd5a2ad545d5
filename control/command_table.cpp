/*
 * Holds the commands as one constexpr array whose row position equals the CommandId value, checked
 * at compile time, so commandFor can index it directly. buildPayload looks up the request's row
 * and appends to the row's fixed head whatever its PayloadParameter names, taken from the request
 * itself or from the CommandInputs. asksTheOperator only tells whether a row's precondition puts a
 * question to the operator first.
 */
#include "control/command_table.h"

#include "common/line_breaks.h"
#include "control/callsign_field.h"

#include <array>

namespace {

using Id = CommandId;
using P = PayloadParameter;
using Pre = Precondition;
using E = LocalEffect;

// "1081" and "1080" ("Marche" and "Arrêt" of the audio listening) are sent by
// the listening controller itself, between its own steps, so they are not here.
constexpr std::array table{
    Command{Id::OpenVhfRelay, "VHF_OUVRERELAIS", P::None, Pre::None, E::None},
    Command{Id::CloseVhfRelay, "VHF_FERMERELAIS", P::None, Pre::OperatorConfirmsVhfClosing, E::None},
    Command{Id::OpenUhfRelay, "UHF_OUVRERELAIS", P::None, Pre::None, E::None},
    Command{Id::CloseUhfRelay, "UHF_FERMERELAIS", P::None, Pre::None, E::None},
    Command{Id::AtvToTransmission, "4011", P::CallSignField, Pre::None, E::None},
    Command{Id::AtvToReception, "4010", P::CallSignField, Pre::None, E::None},
    Command{Id::RouteMatrixInput, "Matric1", P::Digit, Pre::None, E::None},
    Command{Id::ShowLocalCamera, "Matric2", P::Digit, Pre::None, E::None},
    Command{Id::ShowRestrictedCamera, "Matric24", P::None, Pre::AccessCodeGiven, E::ResetAccessCode},
    Command{Id::PressQuadKey, "Quad", P::TwoDigits, Pre::None, E::None},
    Command{Id::ShowTestCard, "MIRE_", P::TwoDigits, Pre::None, E::CloseTestCardWindow},
    Command{Id::ShowCallSignCard, "MIRE_12", P::None, Pre::None, E::CloseTestCardWindow},
    Command{Id::ShowWeatherCard, "METEO", P::None, Pre::None, E::CloseTestCardWindow},
    Command{Id::StartEncoderReception, "DVIDE", P::None, Pre::None, E::None},
    Command{Id::StopEncoderReception, "FVIDE", P::None, Pre::None, E::None},
    Command{Id::SetEncoderAddress, "ADRIPmms://", P::EncoderAddress, Pre::None, E::None},
    Command{Id::SendDirectMessage, "301", P::OutgoingMessage, Pre::None, E::EmptyOutgoingMessage},
    Command{Id::RequestStationDetails, "101", P::TwoDigits, Pre::None, E::OpenStationDetails},
    Command{Id::AnnounceVersionUpdate, "990", P::PanelVersion, Pre::None, E::None},
};

// Compile-time check that row i holds the CommandId whose value is i. A row that is added out of
// order or left out makes the static_assert below fail, and that check is what lets commandFor
// index without searching.
constexpr bool rowsFollowTheIds()
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (std::size_t(table[i].id) != i)
            return false;
    return true;
}
static_assert(rowsFollowTheIds(), "one row per command, in the order of CommandId");

} // namespace

std::span<const Command> commandTable()
{
    return table;
}

const Command &commandFor(CommandId id)
{
    // There is no bounds check here; this relies on the static_assert above, which makes every
    // enumerator a valid index.
    return table[std::size_t(id)];
}

QString buildPayload(const CommandRequest &request, const CommandInputs &inputs)
{
    const Command &command = commandFor(request.id);
    const QString head = QString::fromLatin1(command.head);
    switch (command.parameter) {
    case PayloadParameter::None:
        return head;
    case PayloadParameter::CallSignField:
        return head + callSignField(inputs.callSign);
    case PayloadParameter::PanelVersion:
        return head + inputs.panelVersion;
    case PayloadParameter::OutgoingMessage:
        // Gives the head "301", then the call-sign field, one space, and the message passed
        // through withCrLfLineBreaks.
        return head + callSignField(inputs.callSign) + u' ' + withCrLfLineBreaks(request.text);
    case PayloadParameter::EncoderAddress:
        return head + request.text;
    case PayloadParameter::Digit:
        // QString::number writes as many digits as the number has, so the payload stays at one
        // digit only while number is 0 to 9. For example, matrix input 3 gives "Matric13".
        return head + QString::number(request.number);
    case PayloadParameter::TwoDigits:
        // The number is zero-padded to width 2, so quad key 7 gives "Quad07" and test card 11
        // gives "MIRE_11". A number above 99 is not cut short.
        return head + QStringLiteral("%1").arg(request.number, 2, 10, QLatin1Char('0'));
    }
    // Reached only when parameter holds a value outside the enumerators, since every enumerator
    // returns inside the switch.
    return head;
}

bool asksTheOperator(Precondition precondition)
{
    // Any precondition other than None counts, so both the VHF closing confirmation and the access
    // code put a question.
    return precondition != Precondition::None;
}
