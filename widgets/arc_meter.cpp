#include "widgets/arc_meter.h"

#include <QPainter>

ArcMeter::ArcMeter(QWidget *parent)
    : AnalogInstrument(parent)
{
}

QSize ArcMeter::sizeHint() const
{
    return QSize(160, 120);
}

QSize ArcMeter::minimumSizeHint() const
{
    return QSize(40, 30);
}

int ArcMeter::pointerStep(double v) const
{
    return AnalogInstrument::pointerStep(v);
}

void ArcMeter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter, valueText());
}

QString ArcMeter::scaleFormat() const { return scaleFormat_; }
void ArcMeter::setScaleFormat(const QString &picture) { scaleFormat_ = picture; }
int ArcMeter::scaleSteps() const { return scaleSteps_; }
void ArcMeter::setScaleSteps(int steps) { scaleSteps_ = steps; }
int ArcMeter::scaleSubSteps() const { return scaleSubSteps_; }
void ArcMeter::setScaleSubSteps(int subSteps) { scaleSubSteps_ = subSteps; }
QColor ArcMeter::pointerColour() const { return pointerColour_; }
void ArcMeter::setPointerColour(const QColor &colour) { pointerColour_ = colour; }
QColor ArcMeter::scaleBackground() const { return scaleBackground_; }
void ArcMeter::setScaleBackground(const QColor &colour) { scaleBackground_ = colour; }
void ArcMeter::paintDial(QPainter &, const QSize &) const {}
