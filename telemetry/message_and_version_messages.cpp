/*
 * Turns version, address and direct-message payloads into texts for the site state, decoding the
 * site's Windows-1252 bytes. No field here is a number, so every handler reports once and returns
 * Handled.
 */
#include "telemetry/message_and_version_messages.h"

#include "common/windows1252.h"
#include "site/site_state.h"
#include "telemetry/fields.h"

namespace MessageAndVersionMessages {

namespace {

// Position 4 follows the three-character codes "101", "102" and "201".
constexpr qsizetype textPosition = 4;
constexpr qsizetype senderPosition = 4;
constexpr qsizetype senderLength = 6;
// The message text begins right after the six-character sender: 4 + 6 = 10.
constexpr qsizetype messagePosition = 10;

QString restAsText(QByteArrayView payload)
{
    return fromWindows1252(PayloadFields::rest(payload, textPosition));
}

} // namespace

MessageOutcome latestClientVersion(SiteState &state, QByteArrayView payload)
{
    state.reportLatestClientVersion(restAsText(payload));
    return MessageOutcome::Handled;
}

MessageOutcome serverVersion(SiteState &state, QByteArrayView payload)
{
    state.reportText(Reading::ServerVersion, restAsText(payload));
    return MessageOutcome::Handled;
}

MessageOutcome ownPublicAddress(SiteState &state, QByteArrayView payload)
{
    state.reportText(Reading::OwnPublicAddress, restAsText(payload));
    return MessageOutcome::Handled;
}

// The sender keeps its six characters, trailing blanks included.
MessageOutcome directMessage(SiteState &state, QByteArrayView payload)
{
    // A payload shorter than 10 characters gives an empty message text, and one of only the code
    // gives an empty sender too.
    state.reportDirectMessage(fromWindows1252(PayloadFields::field(payload, senderPosition, senderLength)),
                              fromWindows1252(PayloadFields::rest(payload, messagePosition)));
    return MessageOutcome::Handled;
}

} // namespace MessageAndVersionMessages
