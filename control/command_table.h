#pragma once

#include <QString>

#include <span>

// Every payload the operator sends to the site, as data: what the operator
// asked for, the payload it makes, what must hold first and what the panel
// does at once. The views say what the operator asked for; the application
// gives the command; the tests walk the same rows.

// What the operator asks of the site, whatever control was used.
enum class CommandId {
    OpenVhfRelay,
    CloseVhfRelay,
    OpenUhfRelay,
    CloseUhfRelay,
    AtvToTransmission,      // the 1255 MHz transmitter on the air
    AtvToReception,
    RouteMatrixInput,       // number: the video matrix input, 1 to 8
    ShowLocalCamera,        // number: the local camera, 1 to 3
    ShowRestrictedCamera,   // the outdoor camera, behind the access code
    PressQuadKey,           // number: the video quad's key, 1 to 12
    ShowTestCard,           // number: the test card, 1 to 11
    ShowCallSignCard,
    ShowWeatherCard,
    StartEncoderReception,  // the remote video encoder's picture on the air
    StopEncoderReception,
    SetEncoderAddress,      // text: the encoder's address, after "mms://"
    SendDirectMessage,      // text: the message as written, line breaks included
    RequestStationDetails,  // number: the row of the connected stations, 1 to 22
    AnnounceVersionUpdate,  // the maintainers' "MaJ Version"
};

// What is appended to the row's fixed head to make the payload.
enum class PayloadParameter {
    None,
    CallSignField,    // the call sign on six characters
    PanelVersion,
    OutgoingMessage,  // call-sign field, a space, the message with CR LF line breaks
    EncoderAddress,   // the text as typed
    Digit,            // the number, one digit
    TwoDigits,        // the number on two digits
};

enum class Precondition {
    None,
    OperatorConfirmsVhfClosing,  // the operator answers OK to "Es tu certain de fermer le relais ?"
    AccessCodeGiven,             // the code window ends holding the access code
};

// What the panel does at once once the payload is handed to the link.
enum class LocalEffect {
    None,
    EmptyOutgoingMessage,
    CloseTestCardWindow,
    OpenStationDetails,
    ResetAccessCode,
};

struct Command
{
    CommandId id;
    const char *head;  // the payload, or its fixed head
    PayloadParameter parameter;
    Precondition precondition;
    LocalEffect effect;
};

// One request of the operator: the command and its number or text.
struct CommandRequest
{
    CommandId id;
    int number = 0;
    QString text;
};

// The values a payload takes in besides the request's own.
struct CommandInputs
{
    QString callSign;
    QString panelVersion;
};

// The complete table, one row per command, in the order of CommandId.
std::span<const Command> commandTable();
const Command &commandFor(CommandId id);

QString buildPayload(const CommandRequest &request, const CommandInputs &inputs);

// Preconditions that put a question to the operator: never asked while the
// link is down, since the command would go nowhere.
bool asksTheOperator(Precondition precondition);
