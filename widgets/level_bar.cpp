#include "widgets/level_bar.h"

#include <QPainter>

LevelBar::LevelBar(QWidget *parent)
    : AnalogInstrument(parent)
{
}

QSize LevelBar::sizeHint() const
{
    return QSize(160, 120);
}

QSize LevelBar::minimumSizeHint() const
{
    return QSize(40, 30);
}

int LevelBar::pointerStep(double v) const
{
    return AnalogInstrument::pointerStep(v);
}

void LevelBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawText(rect(), Qt::AlignCenter, valueText());
}

QColor LevelBar::barColour() const { return barColour_; }
void LevelBar::setBarColour(const QColor &colour) { barColour_ = colour; }
std::optional<double> LevelBar::minimumSeen() const { return minimum_; }
std::optional<double> LevelBar::maximumSeen() const { return maximum_; }
QDateTime LevelBar::minimumSeenAt() const { return minimumAt_; }
QDateTime LevelBar::maximumSeenAt() const { return maximumAt_; }
void LevelBar::resetExtremes() {}
void LevelBar::setTimeSource(TimeSource source) { now_ = std::move(source); }
void LevelBar::recordExtremes(double) {}
void LevelBar::refreshToolTip() {}
QString LevelBar::seenText(double, const QDateTime &) const { return {}; }
QRectF LevelBar::barRect() const { return rect(); }
