#pragma once

#include <QString>

#include <optional>
#include <span>

// What a journal event tells. The database stores each kind as its short code,
// never as the enum's number, so that reordering or renaming the enum never
// changes what an old file means: a code, once used, keeps its meaning.
enum class EventKind {
    Relaying,              // a repeater opened or closed; detail: which and on/off
    Receiver,              // a receiver on or off; detail: which and on/off
    Transmitter,           // a transmitter on or off, the ATV power included
    LastOpening,           // the site's "last opening" text; detail: which and the text
    AtvSwitching,          // the 1255 MHz transmitter on/off the air; call sign: who acted
    MatrixInput,           // the video matrix input on the air
    LocalCamera,           // the local camera shown
    StationPresent,        // one per station of the first list after a connection
    StationArrived,
    StationLeft,
    MessageReceived,       // call sign: the sender; detail: the text
    MessageSent,           // detail: the text
    StationDetails,        // call sign only: the details themselves are never kept
    VersionAnnounced,
    LinkConnected,
    LinkDisconnected,      // detail: the reason
    ListeningStarted,      // detail: the codec
    ListeningStopped,
    TransferStarted,
    TransferFinished,
    TransferFailed,
    CommandSent,
    CommandNotSent,        // dropped while the link was down; see unsentCommandDetail()
};

struct EventKindInfo
{
    EventKind kind;
    const char *code;   // stored in the database and stable
    const char *label;  // French, for the window and the CSV: translated in context "EventKind"
};

// Every kind, in the enum's order.
std::span<const EventKindInfo> eventKinds();

QString eventKindCode(EventKind kind);
std::optional<EventKind> eventKindFromCode(const QString &code);
// The kind's name for the operator, through QCoreApplication::translate.
QString eventKindLabel(EventKind kind);
