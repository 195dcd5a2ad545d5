#include "telemetry/station_messages.h"

#include "telemetry/fields.h"
#include "telemetry/widget_writes.h"
#include "widgets/lamp.h"
#include "widgets/panel_colours.h"

#include <QLabel>
#include <QLineEdit>

namespace StationMessages {

namespace {

constexpr qsizetype textPosition = 4;

// One station of the list: 18 characters from position 4 + 18 (k - 1).
namespace StationRecord {
constexpr qsizetype firstPosition = 4;
constexpr qsizetype length = 18;
constexpr qsizetype highlightOffset = 0;
constexpr qsizetype voipOffset = 1;
constexpr qsizetype locatorOffset = 2;
constexpr qsizetype locatorLength = 6;
constexpr qsizetype callSignOffset = 8;
constexpr qsizetype callSignLength = 10;
} // namespace StationRecord

constexpr qsizetype recordPosition(int row)
{
    return StationRecord::firstPosition + StationRecord::length * row;
}

MessageOutcome showDetail(QLabel *label, QByteArrayView payload)
{
    WidgetWrites::showText(label, WidgetWrites::siteText(PayloadFields::rest(payload, textPosition)));
    return MessageOutcome::Handled;
}

} // namespace

// The whole list is rewritten in four passes: call signs, locators, highlights,
// then the voice-over-IP lamps. A record the payload does not reach empties its row.
MessageOutcome connectedStations(MessageContext &context, QByteArrayView payload)
{
    using namespace StationRecord;
    const auto &rows = context.view.stations;
    for (int k = 0; k < TelemetryView::StationRows; ++k) {
        const QByteArrayView callSign = PayloadFields::field(payload, recordPosition(k) + callSignOffset, callSignLength);
        WidgetWrites::showText(rows[k].callSign, WidgetWrites::siteText(callSign));
    }
    for (int k = 0; k < TelemetryView::StationRows; ++k) {
        const QByteArrayView locator = PayloadFields::field(payload, recordPosition(k) + locatorOffset, locatorLength);
        WidgetWrites::showText(rows[k].locator, WidgetWrites::siteText(locator));
    }
    for (int k = 0; k < TelemetryView::StationRows; ++k) {
        const bool highlighted = PayloadFields::flag(payload, recordPosition(k) + highlightOffset);
        WidgetWrites::showBackground(rows[k].callSign, highlighted ? PanelColours::lime : PanelColours::aqua);
    }
    for (int k = 0; k < TelemetryView::StationRows; ++k)
        rows[k].voip->setChecked(PayloadFields::flag(payload, recordPosition(k) + voipOffset));
    return MessageOutcome::Handled;
}

MessageOutcome panelVersion(MessageContext &context, QByteArrayView payload)
{
    return showDetail(context.view.Form3.StaticText1, payload);
}

MessageOutcome stationName(MessageContext &context, QByteArrayView payload)
{
    const QString title = QStringLiteral("Informations ") + WidgetWrites::siteText(PayloadFields::rest(payload, textPosition));
    context.view.Form3.window->setWindowTitle(title);
    return MessageOutcome::Handled;
}

MessageOutcome email(MessageContext &context, QByteArrayView payload)
{
    return showDetail(context.view.Form3.StaticText2, payload);
}

MessageOutcome publicAddress(MessageContext &context, QByteArrayView payload)
{
    return showDetail(context.view.Form3.StaticText3, payload);
}

MessageOutcome locator(MessageContext &context, QByteArrayView payload)
{
    return showDetail(context.view.Form3.StaticText4, payload);
}

MessageOutcome locality(MessageContext &context, QByteArrayView payload)
{
    return showDetail(context.view.Form3.StaticText5, payload);
}

MessageOutcome firstName(MessageContext &context, QByteArrayView payload)
{
    return showDetail(context.view.Form3.StaticText6, payload);
}

} // namespace StationMessages
