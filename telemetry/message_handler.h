#pragma once

#include "telemetry/telemetry_view.h"

#include <QByteArrayView>
#include <QString>

// What a message handler did with its payload.
enum class MessageOutcome {
    Handled,
    // A number field did not convert: the effects before it stay, the rest of
    // the message's effects were skipped.
    FieldNotConverted,
};

// What a message handler works on: the panel's widgets and the one value the
// interpreter keeps between messages.
struct MessageContext
{
    const TelemetryView &view;
    QString &latestClientFile;
};

// One incoming message's effects. The payload is the site's raw bytes, code included.
using MessageHandler = MessageOutcome (*)(MessageContext &context, QByteArrayView payload);
