#pragma once

#include "control/control_events.h"

#include <QString>

#include <vector>

// Every payload the operator sends to the site, the control and event that
// send it, what must hold first and what the panel does at once, as data:
// the wiring connects each row and the tests walk the same rows.

// What is appended to the row's fixed text to make the payload.
enum class PayloadParameter {
    None,
    CallSignField,    // the call sign on six characters
    PanelVersion,
    OutgoingMessage,  // call-sign field, a space, the message being written
    EncoderAddress,   // the video encoder's address, as typed
};

enum class Precondition {
    None,
    OperatorConfirmsVhfClosing,  // the operator answers OK to "Es tu certain de fermer le relais ?"
    AccessCodeGiven,             // the code window ends holding the access code
    CallSignCellFilled,          // the double-clicked cell holds more than blanks
    MessageHoldsLineBreak,       // the message being written holds a line break
};

enum class LocalEffect {
    None,
    EmptyOutgoingMessage,
    CloseWindow,          // the window holding the control
    OpenStationDetails,
    ResetAccessCode,
};

struct Command
{
    QString text;                // the payload, or its fixed head
    PayloadParameter parameter;
    QString window;              // object name of the window holding the control
    QString control;             // object name of the control within that window
    ControlEvent event;
    Precondition precondition;
    LocalEffect effect;
};

// The values a payload may take in.
struct CommandInputs
{
    QString callSign;
    QString panelVersion;
    QString outgoingMessage;  // as the memo holds it, line breaks included
    QString encoderAddress;
};

// The complete table, in the order the panel shows the controls.
const std::vector<Command> &commandTable();

QString buildPayload(const Command &command, const CommandInputs &inputs);

// Line breaks travel as CR LF, however the editor holds them.
QString withCrLfLineBreaks(const QString &text);
bool holdsLineBreak(const QString &text);

// Preconditions that put a question to the operator.
bool asksTheOperator(Precondition precondition);
