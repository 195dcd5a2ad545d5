/*
 * Draws a 120-degree arc meter in two passes that share one DialGeometry, rebuilt each time from
 * the widget size and font so the passes line up. paintDial paints the bezel, well, arc, ticks,
 * step labels and limit marks into the layer handed out by staticLayer(). paintEvent then draws
 * that layer and, over it, the caption, needle, pivot cap, glass highlight and readout. paintDial
 * also records where the labels landed, and the caption uses those rectangles to keep clear of
 * them. Setters that change anything in the layer invalidate it; the pointer colour only asks for
 * a repaint.
 */
#include "widgets/arc_meter.h"

#include "widgets/instrument_painting.h"
#include "widgets/number_picture.h"
#include "widgets/panel_colours.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

using namespace InstrumentPainting;

namespace {

constexpr qreal sweepDegrees = 120.0;
// With a 120-degree sweep this is 150 degrees, counted counterclockwise from the positive x axis;
// the scale runs clockwise from there down to 30 degrees on the right.
constexpr qreal startDegrees = 90.0 + sweepDegrees / 2.0;   // ValueFrom, on the left
// The pointer is quantised to tenths of a degree, which gives 1200 steps over the whole sweep.
constexpr int pointerStepsPerDegree = 10;
constexpr qreal bezelMargin = 5.0;
constexpr qreal majorTick = 8.0;
constexpr qreal minorTick = 4.0;
// paintCaption also uses this radius so the caption stays above the cap.
constexpr qreal pivotCapRadius = 4.5;
// The radius at which the dial's lettering has the widget's own font size; a larger
// meter prints larger, up to twice that.
constexpr qreal nominalRadius = 76.0;

QFont grownFont(const QFont &font, qreal radius)
{
    // The factor is radius / 76, held between 1 and 2: a radius of 114 gives 1.5, and any radius
    // under 76 keeps the widget's own size.
    return scaledFont(font, std::clamp(radius / nominalRadius, 1.0, 2.0));
}

// Where the parts of the meter go for a given size: a dial face with the arc, and a
// readout window under it.
struct DialGeometry
{
    QRectF face;
    QRectF readout;
    QPointF pivot;
    qreal radius = 0;

    // The readout is wide enough for "-888,8 dBm" plus 14 px and at least 70 px, but never wider
    // than the widget less 20 px. The face fills the space above it. The radius is the smaller of
    // the height above the pivot and the width the arc ends need at 60 degrees either side of
    // upright: for a face 150 px wide, (75 - 6) / sin 60 is about 79.7. The floor of 4 keeps a
    // tiny widget's radius positive.
    DialGeometry(const QSizeF &size, const QFontMetricsF &metrics)
    {
        const qreal readoutHeight = metrics.height() + 4;
        const qreal readoutWidth = std::min(size.width() - 4 * bezelMargin,
                                            std::max(70.0, metrics.horizontalAdvance(QStringLiteral("-888,8 dBm")) + 14));
        readout = QRectF((size.width() - readoutWidth) / 2, size.height() - bezelMargin - readoutHeight,
                         readoutWidth, readoutHeight);
        face = QRectF(bezelMargin, bezelMargin, size.width() - 2 * bezelMargin,
                      readout.top() - 3 - bezelMargin);
        pivot = QPointF(face.center().x(), face.bottom() - 8);
        const qreal byHeight = pivot.y() - face.top() - 6;
        const qreal byWidth = (face.width() / 2 - 6) / std::sin(qDegreesToRadians(sweepDegrees / 2));
        radius = std::max(4.0, std::min(byHeight, byWidth));
    }

    QPointF at(qreal angleDegrees, qreal distance) const
    {
        const qreal a = qDegreesToRadians(angleDegrees);
        // Widget y grows downward, so the sine is negated and 90 degrees points straight up from
        // the pivot.
        return pivot + QPointF(distance * std::cos(a), -distance * std::sin(a));
    }
};

// The caption sits low on the dial, under the labels of the two ends of the scale when
// there is room above the pivot, between them otherwise; a long caption then gets a
// smaller font rather than running over them.
void paintCaption(QPainter &painter, const QString &caption, QFont font, const QPointF &pivot, qreal radius,
                  const QRectF &face, const QList<QRectF> &labelRects, const QColor &colour)
{
    font.setBold(true);
    const qreal height = QFontMetricsF(font).height();
    // The caption's centre may go no lower than half its height above the pivot cap.
    const qreal lowest = pivot.y() - pivotCapRadius - 1 - height / 2;
    // It starts 0.3 of the radius above the pivot, unless that is already below the lowest allowed
    // line.
    qreal centreY = std::min(lowest, pivot.y() - radius * 0.3);
    for (const QRectF &label : labelRects) {
        if (label.bottom() > centreY - height / 2 && label.top() < centreY + height / 2)
            centreY = std::min(lowest, std::max(centreY, label.bottom() + height / 2));
    }
    const QRectF band(face.left(), centreY - height / 2, face.width(), height);

    // halfRoom is measured from the pivot's vertical line. Each label still overlapping the band
    // cuts it to that label's clearance less 3 px.
    qreal halfRoom = face.width() / 2 - 2;
    for (const QRectF &label : labelRects) {
        if (label.bottom() <= band.top() || label.top() >= band.bottom())
            continue;
        // A label left of the pivot is measured from its right edge and any other from its left
        // edge. A label across the pivot gives a negative clearance, so the room becomes 0.
        const qreal clearance = label.right() < pivot.x() ? pivot.x() - label.right() : label.left() - pivot.x();
        halfRoom = std::min(halfRoom, clearance - 3);
    }
    const qreal room = std::max(0.0, 2 * halfRoom);
    const qreal advance = QFontMetricsF(font).horizontalAdvance(caption);
    // The font shrinks only when the caption is too wide. Room 80 and advance 100 give a factor of
    // 0.776, and 0.6 is the floor, so a very long caption can still overrun. The advance > 0 test
    // avoids dividing by zero on an empty caption.
    if (advance > room && advance > 0)
        font = scaledFont(font, std::max(0.6, 0.97 * room / advance));

    painter.setFont(font);
    painter.setPen(colour);
    // TextDontClip lets an overrunning caption spill past this rectangle; the caller's clip to the
    // face still limits it.
    painter.drawText(QRectF(pivot.x() - room / 2, band.top(), room, band.height()),
                     Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, caption);
}

// Light ticks and labels on a dark dial, black ones on a light dial.
QColor scaleColourOn(const QColor &background)
{
    // The HSV value decides: below 128 the dial counts as dark.
    return background.value() < 128 ? QColor(0xE0, 0xE0, 0xE0) : PanelColours::black;
}

qreal angleOf(double scalePosition)
{
    // Position 0 maps to 150 degrees, 0.5 to 90 (upright) and 1 to 30.
    return startDegrees - sweepDegrees * scalePosition;
}

} // namespace

ArcMeter::ArcMeter(QWidget *parent)
    : AnalogInstrument(parent)
    , m_pointerColour(PanelColours::lime)
    , m_scaleBackground(PanelColours::black)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QString ArcMeter::scaleFormat() const
{
    return m_scaleFormat;
}

void ArcMeter::setScaleFormat(const QString &picture)
{
    if (picture == m_scaleFormat)
        return;
    m_scaleFormat = picture;
    // The labels are drawn in the cached layer, so a new picture must rebuild it.
    staticLayer().invalidate();
    update();
}

int ArcMeter::scaleSteps() const
{
    return m_scaleSteps;
}

void ArcMeter::setScaleSteps(int steps)
{
    // The range 1 to 50 keeps the tick and label divisors in paintDial above zero.
    steps = std::clamp(steps, 1, 50);
    if (steps == m_scaleSteps)
        return;
    m_scaleSteps = steps;
    staticLayer().invalidate();
    update();
}

int ArcMeter::scaleSubSteps() const
{
    return m_scaleSubSteps;
}

void ArcMeter::setScaleSubSteps(int subSteps)
{
    // Held to 1 to 20, so the modulo and the tick count in paintDial never see zero.
    subSteps = std::clamp(subSteps, 1, 20);
    if (subSteps == m_scaleSubSteps)
        return;
    m_scaleSubSteps = subSteps;
    staticLayer().invalidate();
    update();
}

QColor ArcMeter::pointerColour() const
{
    return m_pointerColour;
}

void ArcMeter::setPointerColour(const QColor &colour)
{
    if (colour == m_pointerColour)
        return;
    m_pointerColour = colour;
    // The needle is drawn in paintEvent, outside the cached layer, so no invalidation is needed.
    update();
}

QColor ArcMeter::scaleBackground() const
{
    return m_scaleBackground;
}

void ArcMeter::setScaleBackground(const QColor &colour)
{
    if (colour == m_scaleBackground)
        return;
    m_scaleBackground = colour;
    // The background fills the well and also decides the scale colour, both in the cached layer.
    staticLayer().invalidate();
    update();
}

QSize ArcMeter::sizeHint() const
{
    return QSize(160, 120);
}

QSize ArcMeter::minimumSizeHint() const
{
    return QSize(100, 80);
}

int ArcMeter::pointerStep(double v) const
{
    // The position counted in tenths of a degree: a value halfway up the scale gives 0.5 × 120 ×
    // 10 = 600.
    return int(std::lround(scalePosition(v) * sweepDegrees * pointerStepsPerDegree));
}

void ArcMeter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The layer is fetched first so that m_labelRects describes the current dial before the
    // caption uses it.
    painter.drawPixmap(0, 0, staticLayer().layer(*this, [this](QPainter &layer, const QSize &size) {
        paintDial(layer, size);
    }));
    painter.setRenderHint(QPainter::Antialiasing);

    // This is the same geometry paintDial builds, so the needle and caption sit on the cached arc.
    const DialGeometry dial(size(), QFontMetricsF(font()));
    const qreal angle = angleOf(scalePosition(value()));

    painter.save();
    // The clip keeps the caption, needle and glass off the bezel and the readout.
    painter.setClipRect(dial.face);
    const QColor scaleColour = scaleColourOn(m_scaleBackground);
    // captionInStaticLayer() returns false, so the caption is drawn here on every paint.
    paintCaption(painter, caption(), grownFont(font(), dial.radius), dial.pivot, dial.radius, dial.face, m_labelRects,
                 scaleColour);
    // A soft shadow under the needle lifts it off the dial.
    const QPointF tail = dial.at(angle + 180, std::min(8.0, dial.radius * 0.1));
    const QPointF tip = dial.at(angle, dial.radius - 2);
    painter.setPen(QPen(QColor(0, 0, 0, 120), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The shadow is drawn first, 1.5 px down and right, so the needle covers most of it.
    painter.drawLine(tail + QPointF(1.5, 1.5), tip + QPointF(1.5, 1.5));
    painter.setPen(QPen(m_pointerColour, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(tail, tip);

    // Offsetting the gradient's centre up and left puts the highlight on the cap's upper-left
    // side.
    QRadialGradient cap(dial.pivot - QPointF(1.5, 1.5), 6);
    cap.setColorAt(0.0, PanelColours::white);
    cap.setColorAt(1.0, QColor(0x60, 0x60, 0x60));
    painter.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
    painter.setBrush(cap);
    painter.drawEllipse(dial.pivot, pivotCapRadius, pivotCapRadius);

    // The glass over the dial catches a little light at the top.
    QLinearGradient glass(dial.face.topLeft(), QPointF(dial.face.left(), dial.face.center().y()));
    glass.setColorAt(0.0, QColor(255, 255, 255, 40));
    glass.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glass);
    // The highlight covers only the top half of the face, inset by 1 px.
    painter.drawRoundedRect(dial.face.adjusted(1, 1, -1, -dial.face.height() / 2), 3, 3);
    painter.restore();

    // The readout lies below the face, so it is drawn after the clip is restored.
    paintReadout(painter, dial.readout, valueText(), m_pointerColour, PanelColours::black, font());
}

void ArcMeter::paintDial(QPainter &painter, const QSize &size) const
{
    const DialGeometry dial(size, QFontMetricsF(font()));
    paintBezel(painter, QRectF(QPointF(0, 0), size));
    paintWell(painter, dial.face, m_scaleBackground);

    const QColor scaleColour = scaleColourOn(m_scaleBackground);
    painter.save();
    painter.setClipRect(dial.face);

    // The arc and its ticks.
    const QRectF arcBox(dial.pivot.x() - dial.radius, dial.pivot.y() - dial.radius, 2 * dial.radius, 2 * dial.radius);
    painter.setPen(QPen(scaleColour, 1.2));
    painter.setBrush(Qt::NoBrush);
    // drawArc takes sixteenths of a degree; the arc starts at 30 degrees and spans 120
    // counterclockwise to 150.
    painter.drawArc(arcBox, int((startDegrees - sweepDegrees) * 16), int(sweepDegrees * 16));

    // With 5 steps and 2 sub-steps there are 10 intervals, so 11 ticks are drawn, and every even
    // one is major.
    const int ticks = m_scaleSteps * m_scaleSubSteps;
    for (int t = 0; t <= ticks; ++t) {
        const bool major = t % m_scaleSubSteps == 0;
        const qreal angle = angleOf(double(t) / ticks);
        painter.setPen(QPen(scaleColour, major ? 1.6 : 1.0, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(dial.at(angle, dial.radius - (major ? majorTick : minorTick)), dial.at(angle, dial.radius));
    }

    // Labels inside the arc, one per step.
    const QFont labelFont = scaleFont(grownFont(font(), dial.radius));
    const QFontMetricsF labelMetrics(labelFont);
    painter.setFont(labelFont);
    painter.setPen(scaleColour);
    QList<QRectF> labelRects;
    for (int s = 0; s <= m_scaleSteps; ++s) {
        const double position = double(s) / m_scaleSteps;
        // Labels are spaced evenly across the range: -130 to -20 in 5 steps gives -130, -108, -86,
        // -64, -42 and -20.
        const double labelValue = valueFrom() + (valueTo() - valueFrom()) * position;
        const QString label = formatByPicture(labelValue, m_scaleFormat);
        const qreal angle = angleOf(position);
        const qreal halfWidth = labelMetrics.horizontalAdvance(label) / 2;
        // Labels on the slanted ends need more room from the arc than the upright ones.
        const qreal inset = majorTick + 2 + labelMetrics.height() / 2
            + halfWidth * std::fabs(std::cos(qDegreesToRadians(angle)));
        const QPointF centre = dial.at(angle, dial.radius - inset);
        const QRectF labelRect(centre.x() - halfWidth - 1, centre.y() - labelMetrics.height() / 2,
                               2 * halfWidth + 2, labelMetrics.height());
        painter.drawText(labelRect, Qt::AlignCenter, label);
        labelRects.append(labelRect);
    }

    // Limit marks outside the arc, pointing at the scale; a limit off the scale marks nothing.
    const auto markLimit = [&](double limit, const QColor &colour) {
        // Using min and max lets a reversed range, where valueFrom is above valueTo, still place
        // its marks.
        const double low = std::min(valueFrom(), valueTo());
        const double high = std::max(valueFrom(), valueTo());
        if (limit < low || limit > high)
            return;
        const qreal angle = angleOf(scalePosition(limit));
        paintMark(painter, dial.at(angle, dial.radius + 0.5), angle + 180, 5, colour);
    };
    markLimit(limitLower(), lowerLimitColour());
    markLimit(limitUpper(), upperLimitColour());

    // The rectangles are kept for paintCaption; the member is mutable because paintDial is const.
    m_labelRects = labelRects;
    painter.restore();
}
