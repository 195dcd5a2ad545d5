/*
 * Implements the shared drawing helpers; each drawing helper saves and restores the painter, so
 * the caller's pen, brush and font survive the call. Bezel and well are drawn half a pixel inside
 * their rect so one-pixel lines fall on pixel centres. The readout stacks a well and fitted text,
 * the font helpers scale sizes given in points or in pixels, and scaleLabelPicture derives a
 * number picture from a scale step.
 */
#include "widgets/instrument_painting.h"

#include "widgets/panel_colours.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace InstrumentPainting {

void paintBezel(QPainter &painter, const QRectF &rect)
{
    painter.save();
    // The half-pixel inset keeps the one-pixel outline crisp and inside rect.
    const QRectF outer = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient metal(outer.topLeft(), outer.bottomRight());
    metal.setColorAt(0.0, QColor(0xE8, 0xE8, 0xE8));
    metal.setColorAt(0.5, QColor(0xB4, 0xB4, 0xB4));
    metal.setColorAt(1.0, QColor(0x78, 0x78, 0x78));
    painter.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.0));
    painter.setBrush(metal);
    painter.drawRoundedRect(outer, 4, 4);

    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
    // The highlight stops 3 px short of each corner so it stays within the rounded corners of
    // radius 4.
    painter.drawLine(inner.topLeft() + QPointF(3, 0), inner.topRight() - QPointF(3, 0));
    painter.drawLine(inner.topLeft() + QPointF(0, 3), inner.bottomLeft() - QPointF(0, 3));
    painter.restore();
}

void paintWell(QPainter &painter, const QRectF &rect, const QColor &fill)
{
    painter.save();
    const QRectF well = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient shade(well.topLeft(), well.bottomLeft());
    shade.setColorAt(0.0, fill.darker(140));
    shade.setColorAt(0.15, fill);
    // A very dark fill (value under 64) is tripled in lightness toward the bottom so the gradient
    // shows at all; a brighter fill gains only 5%.
    shade.setColorAt(1.0, fill.lighter(fill.value() < 64 ? 300 : 105));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawRoundedRect(well, 2, 2);

    // Shadow edge top-left, light edge bottom-right: the well sits below the panel.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 150), 1.0));
    painter.drawLine(well.topLeft(), well.topRight());
    painter.drawLine(well.topLeft(), well.bottomLeft());
    painter.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    painter.drawLine(well.bottomLeft(), well.bottomRight());
    painter.drawLine(well.topRight(), well.bottomRight());
    painter.restore();
}

void paintReadout(QPainter &painter, const QRectF &rect, const QString &text, const QColor &textColour,
                  const QColor &background, const QFont &font)
{
    painter.save();
    paintWell(painter, rect, background);
    painter.setPen(textColour);
    // The text is inset 2 px sideways and 1 px vertically to stay clear of the well's edges.
    paintFittedText(painter, rect.adjusted(2, 1, -2, -1), text, font);
    painter.restore();
}

void paintFittedText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font)
{
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    // A zero or negative width skips shrinking, so width / advance never divides by a measured
    // overflow of nothing.
    const bool tooWide = advance > rect.width() && rect.width() > 0;
    painter.save();
    // Shrinks by width/advance but no further than half: text 200 wide in 80 gives 0.4, clamped to
    // 0.5, and then still overflows.
    painter.setFont(tooWide ? scaledFont(font, std::max(0.5, rect.width() / advance)) : font);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void paintMark(QPainter &painter, const QPointF &tip, qreal angleDegrees, qreal size, const QColor &colour)
{
    painter.save();
    painter.translate(tip);
    painter.rotate(-angleDegrees);   // screen y grows downwards, dial angles turn the other way
    QPainterPath triangle;
    triangle.moveTo(0, 0);
    // With no rotation the triangle points along +x, tip at the origin, base size back and 1.2 ×
    // size wide.
    triangle.lineTo(-size, -size * 0.6);
    triangle.lineTo(-size, size * 0.6);
    triangle.closeSubpath();
    painter.setPen(QPen(colour.darker(200), 0.8));
    painter.setBrush(colour);
    painter.drawPath(triangle);
    painter.restore();
}

QColor lowerLimitColour()
{
    return PanelColours::yellow;
}

QColor upperLimitColour()
{
    return PanelColours::red;
}

QFont scaledFont(const QFont &base, qreal factor)
{
    QFont font = base;
    // Only the size the font actually uses is scaled; a pixel size is rounded and kept at least 1.
    if (base.pointSizeF() > 0)
        font.setPointSizeF(base.pointSizeF() * factor);
    else if (base.pixelSize() > 0)
        font.setPixelSize(std::max(1, qRound(base.pixelSize() * factor)));
    return font;
}

QFont scaleFont(const QFont &base)
{
    // Below about 6 points the labels stop being readable, so they stop shrinking there.
    if (base.pointSizeF() > 0)
        return scaledFont(base, std::clamp(6.0 / base.pointSizeF(), 0.8, 1.0));
    // A pixel-sized font is always shrunk to 80%.
    return scaledFont(base, 0.8);
}

QString scaleLabelPicture(double step)
{
    step = std::fabs(step);
    // Finds the fewest decimals that make the step whole within a relative tolerance, which
    // absorbs binary rounding such as 0.1 × 10: step 0.25 fails at 0 and 1 (2.5) and passes at 2,
    // giving "##0.00"; step 5 gives "##0".
    for (int decimals = 0; decimals <= 3; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return decimals == 0 ? QStringLiteral("##0") : QStringLiteral("##0.") + QString(decimals, u'0');
    }
    // A step needing more than three decimals, such as 0.0001, still gets three.
    return QStringLiteral("##0.000");
}

} // namespace InstrumentPainting
