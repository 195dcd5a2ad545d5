#include "telemetry/repeater_messages.h"

#include "telemetry/fields.h"
#include "telemetry/widget_writes.h"
#include "widgets/arc_meter.h"
#include "widgets/lamp.h"
#include "widgets/thermometer.h"
#include "widgets/vertical_bar.h"

namespace RepeaterMessages {

namespace {

// The message carries only on or off; the bars show each transmitter's rated power.
constexpr double uhfTransmitPowerW = 20.0;
constexpr double vhfTransmitPowerW = 85.0;

constexpr qsizetype lastOpeningPosition = 5;
constexpr qsizetype lastOpeningLength = 17;
constexpr qsizetype readingPosition = 4;
constexpr qsizetype decimalLength = 4;
constexpr qsizetype levelPosition = 5;
constexpr qsizetype levelLength = 4;

MessageOutcome switchLamp(Lamp *lamp, bool on)
{
    lamp->setChecked(on);
    return MessageOutcome::Handled;
}

MessageOutcome showLastOpening(QLabel *label, QByteArrayView payload)
{
    WidgetWrites::showText(label, WidgetWrites::siteText(
                                      PayloadFields::field(payload, lastOpeningPosition, lastOpeningLength)));
    return MessageOutcome::Handled;
}

// "N/A" for the whole rest means the site has no reading: the instrument drops to 0.
MessageOutcome showDecimalReading(AnalogInstrument *instrument, QByteArrayView payload)
{
    if (PayloadFields::rest(payload, readingPosition) == QByteArrayView("N/A")) {
        instrument->setValue(0.0);
        return MessageOutcome::Handled;
    }
    const auto reading = PayloadFields::toDecimal(PayloadFields::field(payload, readingPosition, decimalLength));
    if (!reading)
        return MessageOutcome::FieldNotConverted;
    instrument->setValue(*reading);
    return MessageOutcome::Handled;
}

// The caption shows the four characters as they came, even when they do not convert.
MessageOutcome showLevel(ArcMeter *meter, QByteArrayView payload)
{
    const QByteArrayView level = PayloadFields::field(payload, levelPosition, levelLength);
    meter->setName1(WidgetWrites::siteText(level));
    const auto dBm = PayloadFields::toInteger(level);
    if (!dBm)
        return MessageOutcome::FieldNotConverted;
    meter->setValue(*dBm);
    return MessageOutcome::Handled;
}

MessageOutcome switchTransmitter(Lamp *lamp, VerticalBar *power, bool on, double ratedPowerW)
{
    lamp->setChecked(on);
    power->setValue(on ? ratedPowerW : 0.0);
    return MessageOutcome::Handled;
}

} // namespace

MessageOutcome uhfRelayingOn(MessageContext &context, QByteArrayView)
{
    return switchLamp(context.view.AbLED1, true);
}

MessageOutcome uhfRelayingOff(MessageContext &context, QByteArrayView)
{
    return switchLamp(context.view.AbLED1, false);
}

MessageOutcome vhfRelayingOn(MessageContext &context, QByteArrayView)
{
    return switchLamp(context.view.AbLED3, true);
}

MessageOutcome vhfRelayingOff(MessageContext &context, QByteArrayView)
{
    return switchLamp(context.view.AbLED3, false);
}

MessageOutcome speechSynthesisOn(MessageContext &context, QByteArrayView)
{
    return switchLamp(context.view.AbLED4, true);
}

MessageOutcome speechSynthesisOff(MessageContext &context, QByteArrayView)
{
    return switchLamp(context.view.AbLED4, false);
}

MessageOutcome uhfLastOpening(MessageContext &context, QByteArrayView payload)
{
    return showLastOpening(context.view.Label2, payload);
}

MessageOutcome vhfLastOpening(MessageContext &context, QByteArrayView payload)
{
    return showLastOpening(context.view.Label10, payload);
}

MessageOutcome uhfStandingWaveRatio(MessageContext &context, QByteArrayView payload)
{
    return showDecimalReading(context.view.AbVBar5, payload);
}

MessageOutcome uhfAmplifierTemperature(MessageContext &context, QByteArrayView payload)
{
    return showDecimalReading(context.view.AbThermometer1, payload);
}

MessageOutcome uhfReceivedLevel(MessageContext &context, QByteArrayView payload)
{
    return showLevel(context.view.Ab120Meter1, payload);
}

MessageOutcome vhfReceivedLevel(MessageContext &context, QByteArrayView payload)
{
    return showLevel(context.view.Ab120Meter2, payload);
}

MessageOutcome uhfReceiverOn(MessageContext &context, QByteArrayView)
{
    return switchLamp(context.view.AbLED7, true);
}

MessageOutcome uhfReceiverOff(MessageContext &context, QByteArrayView)
{
    return switchLamp(context.view.AbLED7, false);
}

MessageOutcome vhfReceiverOn(MessageContext &context, QByteArrayView)
{
    return switchLamp(context.view.AbLED9, true);
}

MessageOutcome vhfReceiverOff(MessageContext &context, QByteArrayView)
{
    return switchLamp(context.view.AbLED9, false);
}

MessageOutcome uhfTransmitterOn(MessageContext &context, QByteArrayView)
{
    return switchTransmitter(context.view.AbLED8, context.view.AbVBar3, true, uhfTransmitPowerW);
}

MessageOutcome uhfTransmitterOff(MessageContext &context, QByteArrayView)
{
    return switchTransmitter(context.view.AbLED8, context.view.AbVBar3, false, uhfTransmitPowerW);
}

MessageOutcome vhfTransmitterOn(MessageContext &context, QByteArrayView)
{
    return switchTransmitter(context.view.AbLED10, context.view.AbVBar4, true, vhfTransmitPowerW);
}

MessageOutcome vhfTransmitterOff(MessageContext &context, QByteArrayView)
{
    return switchTransmitter(context.view.AbLED10, context.view.AbVBar4, false, vhfTransmitPowerW);
}

} // namespace RepeaterMessages
