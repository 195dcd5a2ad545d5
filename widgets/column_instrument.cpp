/*
 * Provides part of ColumnInstrument: construction with its colours and the widest readout text,
 * colour setters, size hints, the pointer quantisation, and two drawing helpers. The helpers draw
 * a scale of five labelled steps with half-step ticks, and marks for the limits. They take the
 * tick position and a ScaleY function from the caller that maps a scale position to a y
 * coordinate. The pointer is quantised to one step per device pixel of the column's height.
 */
#include "widgets/column_instrument.h"

#include "widgets/instrument_painting.h"
#include "widgets/number_picture.h"
#include "widgets/panel_colours.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace ColumnLayout;
using namespace InstrumentPainting;

namespace {
// Five steps of two sub-steps give 11 tick positions, 6 of them major and labelled.
constexpr int scaleSteps = 5;
constexpr int subStepsPerStep = 2;
} // namespace

ColumnInstrument::ColumnInstrument(const QColor &valueText, const QColor &fill, const QString &widestReadout,
                                   QWidget *parent)
    : AnalogInstrument(parent)
    , m_valueTextColour(valueText)
    , m_fillColour(fill)
    , m_widestReadout(widestReadout)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ColumnInstrument::setValueTextColour(const QColor &colour)
{
    if (colour == m_valueTextColour)
        return;
    m_valueTextColour = colour;
    update();
}

void ColumnInstrument::setFillColour(const QColor &colour)
{
    if (colour == m_fillColour)
        return;
    m_fillColour = colour;
    update();
}

QSize ColumnInstrument::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int captionWidth = metrics.horizontalAdvance(caption()) + 2 * int(margin) + 2;
    const int readoutWidth = metrics.horizontalAdvance(m_widestReadout) + 2 * int(margin) + 6;
    // The width is the largest of 60, the caption and the widest readout, each padded by the
    // margins; the height hint is fixed at 150.
    return QSize(std::max({60, captionWidth, readoutWidth}), 150);
}

QSize ColumnInstrument::minimumSizeHint() const
{
    return QSize(44, 100);
}

int ColumnInstrument::pointerStep(double v) const
{
    // One step per device pixel: a 100 px column at a device pixel ratio of 2 has 200 steps.
    return int(std::lround(scalePosition(v) * columnRect().height() * devicePixelRatioF()));
}

void ColumnInstrument::paintScale(QPainter &painter, qreal tickLeft, qreal width, const ScaleY &yAt) const
{
    const QFont labelFont = scaleFont(font());
    const QFontMetricsF labelMetrics(labelFont);
    // The label picture is chosen from the value of one step; for a range of 0 to 100 that is 20.
    const QString labelPicture = scaleLabelPicture((valueTo() - valueFrom()) / scaleSteps);
    painter.setFont(labelFont);
    for (int t = 0; t <= scaleSteps * subStepsPerStep; ++t) {
        const double position = double(t) / (scaleSteps * subStepsPerStep);
        const qreal y = yAt(position);
        const bool major = t % subStepsPerStep == 0;
        painter.setPen(QPen(PanelColours::black, major ? 1.2 : 0.8));
        // Minor ticks are half the length of major ones.
        painter.drawLine(QPointF(tickLeft, y), QPointF(tickLeft + (major ? tickLength : tickLength / 2), y));
        if (major) {
            const QString label = formatByPicture(valueFrom() + (valueTo() - valueFrom()) * position, labelPicture);
            // Each label sits just right of its tick, centred on the tick's y, and may reach the
            // right-hand margin.
            painter.drawText(QRectF(tickLeft + tickLength + 2, y - labelMetrics.height() / 2,
                                    width - tickLeft - tickLength - 2 - margin, labelMetrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
        }
    }
}

void ColumnInstrument::paintLimitMarks(QPainter &painter, qreal markTipX, const ScaleY &yAt) const
{
    const auto markLimit = [&](double limit, const QColor &colour) {
        // A limit outside the range draws nothing; min and max let a reversed range work too.
        if (limit < std::min(valueFrom(), valueTo()) || limit > std::max(valueFrom(), valueTo()))
            return;
        // Every mark is drawn at the same x with direction 0, sized one less than markRoom.
        paintMark(painter, QPointF(markTipX, yAt(scalePosition(limit))), 0, markRoom - 1, colour);
    };
    markLimit(limitLower(), lowerLimitColour());
    markLimit(limitUpper(), upperLimitColour());
}
