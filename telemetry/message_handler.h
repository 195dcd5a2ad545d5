#pragma once

#include <QByteArrayView>

class SiteState;

// What a message handler did with its payload.
enum class MessageOutcome {
    Handled,
    // A number field did not convert: the reports before it stand, the rest of
    // the message's reports were skipped.
    FieldNotConverted,
};

// One incoming message's reports into the site's state. The payload is the
// site's raw bytes, code included.
using MessageHandler = MessageOutcome (*)(SiteState &state, QByteArrayView payload);
