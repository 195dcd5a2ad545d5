/*
 * Holds the description and value of an analogue instrument and decides when a change needs a
 * repaint, a new layout or a screen-reader event. Description setters ignore unchanged or
 * non-finite input and funnel into applyDescriptionChange. That method drops the cached static
 * layer, lets the subclass clear its own caches, asks for a new layout and repaints. setValue
 * compares the printed text and the pointer step before and after the store, so only a visible
 * change repaints and only a change of text is announced.
 */
#include "widgets/analog_instrument.h"

#include "widgets/instrument_accessibility.h"
#include "widgets/number_picture.h"

#include <QAccessible>
#include <QEvent>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {
// The smallest lower limit: a limit at or below zero would mark nothing on a scale from zero.
constexpr double smallestLowerLimit = 0.0001;
// Steps of the default pointer position; fine enough that any visible move counts.
constexpr int defaultPointerSteps = 10000;

// Uses the locale's decimal point when it is a single character, and a full stop otherwise.
QChar desktopDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.size() == 1 ? point.front() : QChar(u'.');
}

} // namespace

AnalogInstrument::AnalogInstrument(QWidget *parent)
    : QWidget(parent)
    , m_decimalSeparator(desktopDecimalSeparator())
{
    installInstrumentAccessibility();
    // Every instrument paints its whole rectangle from its cached layer.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString AnalogInstrument::caption() const
{
    return m_caption;
}

void AnalogInstrument::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    // A caption drawn over the cached layer changes neither the scale nor the size
    // the widget asks for: a repaint is all it needs, never a new layout.
    if (captionInStaticLayer())
        applyDescriptionChange();
    else
        update();
    // Screen readers are told of the new name whether or not the caption is drawn into the cached
    // layer.
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

double AnalogInstrument::valueFrom() const
{
    return m_valueFrom;
}

void AnalogInstrument::setValueFrom(double v)
{
    setRange(v, m_valueTo);
}

double AnalogInstrument::valueTo() const
{
    return m_valueTo;
}

void AnalogInstrument::setValueTo(double v)
{
    setRange(m_valueFrom, v);
}

void AnalogInstrument::setRange(double from, double to)
{
    // Non-finite ends leave the range unchanged. From may exceed to, which gives a reversed scale.
    if (!std::isfinite(from) || !std::isfinite(to) || (from == m_valueFrom && to == m_valueTo))
        return;
    m_valueFrom = from;
    m_valueTo = to;
    applyDescriptionChange();
}

QString AnalogInstrument::valueUnit() const
{
    return m_valueUnit;
}

void AnalogInstrument::setValueUnit(const QString &unit)
{
    if (unit == m_valueUnit)
        return;
    m_valueUnit = unit;
    applyDescriptionChange();
}

QString AnalogInstrument::valueFormat() const
{
    return m_valueFormat;
}

void AnalogInstrument::setValueFormat(const QString &picture)
{
    if (picture == m_valueFormat)
        return;
    m_valueFormat = picture;
    applyDescriptionChange();
}

double AnalogInstrument::limitLower() const
{
    return m_limitLower;
}

void AnalogInstrument::setLimitLower(double v)
{
    if (!std::isfinite(v))
        return;
    // Zero or below becomes 0.0001, and the equality test runs after that conversion, so setting
    // −5 twice rebuilds the layer only once.
    v = v <= 0.0 ? smallestLowerLimit : v;
    if (v == m_limitLower)
        return;
    m_limitLower = v;
    applyDescriptionChange();
}

double AnalogInstrument::limitUpper() const
{
    return m_limitUpper;
}

void AnalogInstrument::setLimitUpper(double v)
{
    if (!std::isfinite(v) || v == m_limitUpper)
        return;
    m_limitUpper = v;
    applyDescriptionChange();
}

double AnalogInstrument::value() const
{
    return m_value;
}

void AnalogInstrument::setValue(double v)
{
    if (!std::isfinite(v) || v == m_value)
        return;
    // The text and the step are taken before the store, and comparing them afterwards decides
    // whether to repaint.
    const QString textBefore = valueText();
    const int stepBefore = pointerStep(m_value);
    m_value = v;
    const bool textChanged = valueText() != textBefore;
    if (textChanged || pointerStep(m_value) != stepBefore)
        update();
    // valueChanged fires for every accepted value, even one that changes nothing drawn.
    emit valueChanged(m_value);
    // A value that prints the same text is not announced.
    if (textChanged && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, m_value);
        QAccessible::updateAccessibility(&event);
    }
}

QString AnalogInstrument::valueText() const
{
    return formatValue(m_value);
}

QString AnalogInstrument::formatValue(double v) const
{
    const QString number = formatByPicture(v, m_valueFormat);
    return m_valueUnit.isEmpty() ? number : number + u' ' + m_valueUnit;
}

QString AnalogInstrument::formatByPicture(double v, const QString &picture) const
{
    return formatNumber(v, picture, m_decimalSeparator);
}

bool AnalogInstrument::isBelowRange() const
{
    // The value is compared to the smaller end, so the test stays correct on a reversed scale.
    return m_value < std::min(m_valueFrom, m_valueTo);
}

bool AnalogInstrument::isAboveRange() const
{
    return m_value > std::max(m_valueFrom, m_valueTo);
}

QString AnalogInstrument::groupCaption() const
{
    return enclosingGroupCaption(*this);
}

double AnalogInstrument::scalePosition(double v) const
{
    const double span = m_valueTo - m_valueFrom;
    // With a zero span, anything below the single point maps to 0 and everything else maps to 1.
    if (span == 0.0)
        return v < m_valueFrom ? 0.0 : 1.0;
    // Example: on a range from 0 to 100, v = 130 gives 1.3, pinned to 1; on a range from 100 to 0,
    // v = 25 gives (25 − 100) / −100 = 0.75.
    return std::clamp((v - m_valueFrom) / span, 0.0, 1.0);
}

int AnalogInstrument::pointerStep(double v) const
{
    // The default step is 1/10000 of the scale, so a position of 0.42 becomes step 4200.
    return int(std::lround(scalePosition(v) * defaultPointerSteps));
}

PaintCache &AnalogInstrument::staticLayer()
{
    return m_staticLayer;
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
        // Font, palette, style and enabled state all change how the scale is painted, so the
        // cached layer is rebuilt.
        applyDescriptionChange();
        break;
    default:
        break;
    }
    // The base handler still runs for every event type.
    QWidget::changeEvent(event);
}

void AnalogInstrument::applyDescriptionChange()
{
    m_staticLayer.invalidate();
    descriptionChanged();
    updateGeometry();
    update();
}
