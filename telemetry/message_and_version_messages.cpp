#include "telemetry/message_and_version_messages.h"

#include "audio/beeper.h"
#include "telemetry/fields.h"
#include "telemetry/widget_writes.h"
#include "widgets/panel_colours.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace MessageAndVersionMessages {

namespace {

constexpr qsizetype textPosition = 4;
constexpr qsizetype senderPosition = 4;
constexpr qsizetype senderLength = 6;
constexpr qsizetype messagePosition = 10;

void beep(const TelemetryView &view)
{
    if (view.beeper)
        view.beeper->beep();
}

} // namespace

// Any difference from our own version is news, older or newer: the notice and
// its beep come with every announcement until the versions agree.
MessageOutcome latestClientVersion(MessageContext &context, QByteArrayView payload)
{
    const TelemetryView &view = context.view;
    const QString name = WidgetWrites::siteText(PayloadFields::rest(payload, textPosition));
    context.latestClientFile = name + QStringLiteral(".zip");
    WidgetWrites::showText(view.Label16, context.latestClientFile);
    if (name == view.ownVersion)
        return MessageOutcome::Handled;
    WidgetWrites::showText(view.Edit2, QStringLiteral("Une version plus récente de client est disponible : ")
                                           + context.latestClientFile);
    WidgetWrites::showBackground(view.Edit2, PanelColours::yellow);
    beep(view);
    return MessageOutcome::Handled;
}

MessageOutcome serverVersion(MessageContext &context, QByteArrayView payload)
{
    WidgetWrites::showText(context.view.Label15, WidgetWrites::siteText(PayloadFields::rest(payload, textPosition)));
    return MessageOutcome::Handled;
}

MessageOutcome ownPublicAddress(MessageContext &context, QByteArrayView payload)
{
    WidgetWrites::showText(context.view.Label7, WidgetWrites::siteText(PayloadFields::rest(payload, textPosition)));
    return MessageOutcome::Handled;
}

// The sender keeps its six characters, trailing blanks included, before the "-".
MessageOutcome directMessage(MessageContext &context, QByteArrayView payload)
{
    const TelemetryView &view = context.view;
    QString line = WidgetWrites::siteText(PayloadFields::field(payload, senderPosition, senderLength));
    line += u'-';
    line += WidgetWrites::siteText(PayloadFields::rest(payload, messagePosition));
    view.Memo6->appendPlainText(line);
    if (view.beepSetting && view.beepSetting())
        beep(view);
    return MessageOutcome::Handled;
}

} // namespace MessageAndVersionMessages
