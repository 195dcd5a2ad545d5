/*
 * Exposes an analogue instrument as a progress bar that also answers the value interface. It
 * reports the instrument's value and range, and it accepts no change from assistive tools.
 */
#include "widgets/accessible_instrument.h"

#include "widgets/analog_instrument.h"
#include "widgets/instrument_accessibility.h"

#include <cmath>

AccessibleInstrument::AccessibleInstrument(AnalogInstrument *instrument)
    : QAccessibleWidget(instrument, QAccessible::ProgressBar)
{
}

QString AccessibleInstrument::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return instrumentAccessibleName(*instrument(), instrument()->caption(), instrument()->groupCaption());
    case QAccessible::Value:
        return instrument()->valueText();
    default:
        return QAccessibleWidget::text(t);
    }
}

void *AccessibleInstrument::interface_cast(QAccessible::InterfaceType type)
{
    // The value interface is this object itself, so its pointer is handed out by a cast rather
    // than as a separate object.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant AccessibleInstrument::currentValue() const
{
    return instrument()->value();
}

void AccessibleInstrument::setCurrentValue(const QVariant &)
{
    // An instrument shows what the site reports; nobody sets it by hand.
}

QVariant AccessibleInstrument::maximumValue() const
{
    // The range ends are sorted: a scale from 100 down to 0 reports 0 as the minimum and 100 as
    // the maximum.
    return std::max(instrument()->valueFrom(), instrument()->valueTo());
}

QVariant AccessibleInstrument::minimumValue() const
{
    return std::min(instrument()->valueFrom(), instrument()->valueTo());
}

QVariant AccessibleInstrument::minimumStepSize() const
{
    // A step of zero: no fixed step is claimed.
    return 0.0;
}

AnalogInstrument *AccessibleInstrument::instrument() const
{
    return static_cast<AnalogInstrument *>(widget());
}
