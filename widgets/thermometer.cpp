#include "widgets/thermometer.h"

#include <QPainter>

Thermometer::Thermometer(QWidget *parent)
    : AnalogInstrument(parent)
{
}

QSize Thermometer::sizeHint() const
{
    return QSize(160, 120);
}

QSize Thermometer::minimumSizeHint() const
{
    return QSize(40, 30);
}

int Thermometer::pointerStep(double v) const
{
    return AnalogInstrument::pointerStep(v);
}

void Thermometer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter, valueText());
}

QColor Thermometer::valueTextColour() const { return valueTextColour_; }
void Thermometer::setValueTextColour(const QColor &colour) { valueTextColour_ = colour; }
QColor Thermometer::liquidColour() const { return liquidColour_; }
void Thermometer::setLiquidColour(const QColor &colour) { liquidColour_ = colour; }
QRectF Thermometer::tubeRect() const { return rect(); }
void Thermometer::paintGlass(QPainter &, const QSize &) const {}
