#include "telemetry/atv_messages.h"

#include "telemetry/fields.h"
#include "telemetry/widget_writes.h"
#include "widgets/arc_meter.h"
#include "widgets/lamp.h"
#include "widgets/panel_colours.h"
#include "widgets/shape_block.h"
#include "widgets/vertical_bar.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <array>
#include <utility>

namespace AtvMessages {

namespace {

constexpr double transmitPowerW = 12.0;

constexpr qsizetype selectorPosition = 4;
constexpr qsizetype actorPosition = 5;
constexpr qsizetype actorLength = 6;
constexpr qsizetype levelPosition = 5;
constexpr qsizetype levelLength = 4;

// Inputs 5 and 6 have no lamp: routing them puts every lamp out.
constexpr std::array<std::pair<char, Lamp *TelemetryView::*>, 6> matrixLamps{{
    {'1', &TelemetryView::AbLED11},
    {'2', &TelemetryView::AbLED12},
    {'3', &TelemetryView::AbLED13},
    {'4', &TelemetryView::AbLED14},
    {'7', &TelemetryView::AbLED17},
    {'8', &TelemetryView::AbLED18},
}};

constexpr std::array<Lamp *TelemetryView::LocalCameras::*, 4> cameraLamps{
    &TelemetryView::LocalCameras::AbDBLED1,
    &TelemetryView::LocalCameras::AbDBLED2,
    &TelemetryView::LocalCameras::AbDBLED3,
    &TelemetryView::LocalCameras::AbDBLED4,
};

MessageOutcome selectCamera(const TelemetryView &view, std::size_t selected)
{
    for (std::size_t camera = 0; camera < cameraLamps.size(); ++camera)
        (view.Form17.*cameraLamps[camera])->setChecked(camera == selected);
    return MessageOutcome::Handled;
}

} // namespace

// The selector tells the direction; any other selector only turns the line back to silver.
MessageOutcome transmitterSwitched(MessageContext &context, QByteArrayView payload)
{
    QLineEdit *eventLine = context.view.Edit2;
    WidgetWrites::showBackground(eventLine, PanelColours::silver);
    const char direction = PayloadFields::selector(payload, selectorPosition);
    QString line;
    if (direction == '1')
        line = QStringLiteral("Passage en Emission 1255 Mhz. Action ");
    else if (direction == '0')
        line = QStringLiteral("Passage en Réception 1255 Mhz. Action ");
    else
        return MessageOutcome::Handled;
    line += WidgetWrites::siteText(PayloadFields::field(payload, actorPosition, actorLength));
    WidgetWrites::showText(eventLine, line);
    return MessageOutcome::Handled;
}

// The large meter's caption shows the characters as they came, even when they do not convert.
MessageOutcome receiverLevel(MessageContext &context, QByteArrayView payload)
{
    const QByteArrayView level = PayloadFields::field(payload, levelPosition, levelLength);
    const QString levelText = WidgetWrites::siteText(level);
    ArcMeter *meter = context.view.Form9.Ab120Meter2;
    meter->setName1(levelText);
    const auto dBm = PayloadFields::toInteger(level);
    if (!dBm)
        return MessageOutcome::FieldNotConverted;
    meter->setValue(*dBm);
    WidgetWrites::showText(context.view.Label1, levelText + QStringLiteral(" dBm"));
    return MessageOutcome::Handled;
}

MessageOutcome receiverActive(MessageContext &context, QByteArrayView)
{
    context.view.Shape67->setBrushColor(PanelColours::red);
    return MessageOutcome::Handled;
}

MessageOutcome receiverIdle(MessageContext &context, QByteArrayView)
{
    context.view.Shape67->setBrushColor(PanelColours::white);
    return MessageOutcome::Handled;
}

MessageOutcome transmitterPowerOn(MessageContext &context, QByteArrayView)
{
    context.view.AbVBar1->setValue(transmitPowerW);
    return MessageOutcome::Handled;
}

MessageOutcome transmitterPowerOff(MessageContext &context, QByteArrayView)
{
    context.view.AbVBar1->setValue(0.0);
    return MessageOutcome::Handled;
}

// A known input lights its lamp alone; an input without a lamp puts them all out;
// anything else is not a route and changes nothing.
MessageOutcome matrixInput(MessageContext &context, QByteArrayView payload)
{
    const char input = PayloadFields::selector(payload, selectorPosition);
    if (input != '5' && input != '6') {
        const bool known = std::any_of(matrixLamps.begin(), matrixLamps.end(),
                                       [input](const auto &entry) { return entry.first == input; });
        if (!known)
            return MessageOutcome::Handled;
    }
    for (const auto &[lampInput, lamp] : matrixLamps)
        (context.view.*lamp)->setChecked(lampInput == input);
    return MessageOutcome::Handled;
}

MessageOutcome camera1Selected(MessageContext &context, QByteArrayView)
{
    return selectCamera(context.view, 0);
}

MessageOutcome camera2Selected(MessageContext &context, QByteArrayView)
{
    return selectCamera(context.view, 1);
}

MessageOutcome camera3Selected(MessageContext &context, QByteArrayView)
{
    return selectCamera(context.view, 2);
}

MessageOutcome camera4Selected(MessageContext &context, QByteArrayView)
{
    return selectCamera(context.view, 3);
}

} // namespace AtvMessages
