#include "widgets/vertical_bar.h"

#include <QPainter>

VerticalBar::VerticalBar(QWidget *parent)
    : AnalogInstrument(parent)
{
}

QSize VerticalBar::sizeHint() const
{
    return QSize(160, 120);
}

QSize VerticalBar::minimumSizeHint() const
{
    return QSize(40, 30);
}

int VerticalBar::pointerStep(double v) const
{
    return AnalogInstrument::pointerStep(v);
}

void VerticalBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter, valueText());
}

QColor VerticalBar::valueTextColour() const { return valueTextColour_; }
void VerticalBar::setValueTextColour(const QColor &colour) { valueTextColour_ = colour; }
QColor VerticalBar::barColour() const { return barColour_; }
void VerticalBar::setBarColour(const QColor &colour) { barColour_ = colour; }
QRectF VerticalBar::barRect() const { return rect(); }
void VerticalBar::paintFrame(QPainter &, const QSize &) const {}
