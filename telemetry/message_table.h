#pragma once

#include "telemetry/message_handler.h"

#include <QByteArrayView>

#include <span>

// One incoming message code: a payload that begins with `code` (its first
// matchLength characters) is that message, whatever follows.
struct MessageEntry
{
    const char *code;
    qsizetype matchLength;
    MessageHandler handler;
};

// Every message code the site sends, in the order they are tested. No code is
// a prefix of another, so at most one entry applies to a payload.
std::span<const MessageEntry> incomingMessages();

// The entry whose code begins the payload, or null when none does.
const MessageEntry *findMessage(QByteArrayView payload);
