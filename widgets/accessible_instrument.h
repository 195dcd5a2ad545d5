#pragma once

#include <QAccessibleWidget>

class AnalogInstrument;

// What a screen reader learns of an analogue instrument: its caption and group as the name,
// the printed value with its unit as the value text, and the number itself with its range.
class AccessibleInstrument : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit AccessibleInstrument(AnalogInstrument *instrument);

    QString text(QAccessible::Text t) const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    AnalogInstrument *instrument() const;
};
