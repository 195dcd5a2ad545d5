#include "widgets/analog_instrument.h"

#include "widgets/instrument_accessibility.h"
#include "widgets/number_picture.h"

#include <QAccessible>
#include <QEvent>

#include <algorithm>
#include <cmath>

namespace {
// The smallest lower limit: a limit at or below zero would mark nothing on a scale from zero.
constexpr double smallestLowerLimit = 0.0001;
// Steps of the default pointer position; fine enough that any visible move counts.
constexpr int defaultPointerSteps = 10000;
} // namespace

AnalogInstrument::AnalogInstrument(QWidget *parent)
    : QWidget(parent)
{
    installInstrumentAccessibility();
    // Every instrument paints its whole rectangle from its cached layer.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString AnalogInstrument::name1() const
{
    return name1_;
}

void AnalogInstrument::setName1(const QString &caption)
{
    if (caption == name1_)
        return;
    name1_ = caption;
    // A caption drawn over the cached layer changes neither the scale nor the size
    // the widget asks for: a repaint is all it needs, never a new layout.
    if (captionInStaticLayer())
        applyDescriptionChange();
    else
        update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

double AnalogInstrument::valueFrom() const
{
    return valueFrom_;
}

void AnalogInstrument::setValueFrom(double v)
{
    setRange(v, valueTo_);
}

double AnalogInstrument::valueTo() const
{
    return valueTo_;
}

void AnalogInstrument::setValueTo(double v)
{
    setRange(valueFrom_, v);
}

void AnalogInstrument::setRange(double from, double to)
{
    if (!std::isfinite(from) || !std::isfinite(to) || (from == valueFrom_ && to == valueTo_))
        return;
    valueFrom_ = from;
    valueTo_ = to;
    applyDescriptionChange();
}

QString AnalogInstrument::valueUnit() const
{
    return valueUnit_;
}

void AnalogInstrument::setValueUnit(const QString &unit)
{
    if (unit == valueUnit_)
        return;
    valueUnit_ = unit;
    applyDescriptionChange();
}

QString AnalogInstrument::valueFormat() const
{
    return valueFormat_;
}

void AnalogInstrument::setValueFormat(const QString &picture)
{
    if (picture == valueFormat_)
        return;
    valueFormat_ = picture;
    applyDescriptionChange();
}

double AnalogInstrument::limitLower() const
{
    return limitLower_;
}

void AnalogInstrument::setLimitLower(double v)
{
    if (!std::isfinite(v))
        return;
    v = v <= 0.0 ? smallestLowerLimit : v;
    if (v == limitLower_)
        return;
    limitLower_ = v;
    applyDescriptionChange();
}

double AnalogInstrument::limitUpper() const
{
    return limitUpper_;
}

void AnalogInstrument::setLimitUpper(double v)
{
    if (!std::isfinite(v) || v == limitUpper_)
        return;
    limitUpper_ = v;
    applyDescriptionChange();
}

double AnalogInstrument::value() const
{
    return value_;
}

void AnalogInstrument::setValue(double v)
{
    if (!std::isfinite(v) || v == value_)
        return;
    const QString textBefore = valueText();
    const int stepBefore = pointerStep(value_);
    value_ = v;
    const bool textChanged = valueText() != textBefore;
    if (textChanged || pointerStep(value_) != stepBefore)
        update();
    emit valueChanged(value_);
    if (textChanged && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, value_);
        QAccessible::updateAccessibility(&event);
    }
}

QString AnalogInstrument::valueText() const
{
    return formatValue(value_);
}

QString AnalogInstrument::formatValue(double v) const
{
    const QString number = formatNumber(v, valueFormat_);
    return valueUnit_.isEmpty() ? number : number + u' ' + valueUnit_;
}

bool AnalogInstrument::isBelowRange() const
{
    return value_ < std::min(valueFrom_, valueTo_);
}

bool AnalogInstrument::isAboveRange() const
{
    return value_ > std::max(valueFrom_, valueTo_);
}

QString AnalogInstrument::groupCaption() const
{
    return enclosingGroupCaption(*this);
}

double AnalogInstrument::scalePosition(double v) const
{
    const double span = valueTo_ - valueFrom_;
    if (span == 0.0)
        return v < valueFrom_ ? 0.0 : 1.0;
    return std::clamp((v - valueFrom_) / span, 0.0, 1.0);
}

int AnalogInstrument::pointerStep(double v) const
{
    return int(std::lround(scalePosition(v) * defaultPointerSteps));
}

PaintCache &AnalogInstrument::staticLayer()
{
    return staticLayer_;
}

void AnalogInstrument::descriptionChanged()
{
}

void AnalogInstrument::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
        applyDescriptionChange();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void AnalogInstrument::applyDescriptionChange()
{
    staticLayer_.invalidate();
    descriptionChanged();
    updateGeometry();
    update();
}
