/*
 * Draws a glass thermometer. GlassGeometry derives the caption, readout, tube, bulb and scale span
 * from the size and font, and both the cached glass layer and each paint rebuild it from the same
 * inputs so the two line up. paintEvent copies the glass layer, then draws the liquid up to the
 * value's scale position and the readout over it.
 */
#include "widgets/thermometer.h"

#include "widgets/instrument_painting.h"
#include "widgets/number_picture.h"
#include "widgets/panel_colours.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

using namespace InstrumentPainting;

using namespace ColumnLayout;

namespace {


// Caption on top, readout at the bottom, and between them the glass: a tube over a bulb,
// marks on its left and the scale on its right.
struct GlassGeometry
{
    QRectF caption;
    QRectF readout;
    QRectF tube;      // inside of the tube, down to the top of the bulb
    QPointF bulbCentre;
    qreal bulbRadius = 0;
    qreal scaleTop = 0;
    qreal scaleBottom = 0;

    GlassGeometry(const QSizeF &size, const QFont &font)
    {
        const QFontMetricsF metrics(font);
        const QFontMetricsF labelMetrics(scaleFont(font));
        caption = QRectF(margin, margin, size.width() - 2 * margin, metrics.height());
        const qreal readoutHeight = metrics.height() + 4;
        readout = QRectF(margin, size.height() - margin - readoutHeight, size.width() - 2 * margin, readoutHeight);

        // The tube is 12% of the width, held between 5 and 10: a 60-wide widget gives 7.2 and a
        // bulb radius of 7.56.
        const qreal tubeWidth = std::clamp(size.width() * 0.12, 5.0, 10.0);
        bulbRadius = tubeWidth * 1.05;
        const qreal labelWidth = labelMetrics.horizontalAdvance(QStringLiteral("888"));
        // The group is centred but never starts left of the margin, and the tube sits markRoom
        // further right so the marks fit on its left.
        const qreal ensemble = markRoom + 2 * bulbRadius + 2 + tickLength + 2 + labelWidth;
        const qreal left = std::max(margin, (size.width() - ensemble) / 2) + markRoom;
        const qreal centreX = left + bulbRadius;

        bulbCentre = QPointF(centreX, readout.top() - 3 - bulbRadius);
        // Half a label height below the caption, so the top scale label stays clear of it.
        scaleTop = caption.bottom() + 3 + labelMetrics.height() / 2;
        // Kept at least 4 below scaleTop, so a short widget still has a scale span.
        scaleBottom = std::max(scaleTop + 4, bulbCentre.y() - bulbRadius - 3);
        // Runs from 3 above the scale top down to the bulb centre, overlapping the bulb so the two
        // join.
        tube = QRectF(centreX - tubeWidth / 2, scaleTop - 3, tubeWidth, bulbCentre.y() - scaleTop + 3);
    }

    qreal yAt(double scalePosition) const
    {
        // Position 0 maps to scaleBottom and 1 to scaleTop, linear in between.
        return scaleBottom - (scaleBottom - scaleTop) * scalePosition;
    }

    QPainterPath glassOutline() const
    {
        QPainterPath glass;
        glass.addRoundedRect(tube, tube.width() / 2, tube.width() / 2);
        glass.addEllipse(bulbCentre, bulbRadius, bulbRadius);
        // Merges the overlapping tube and bulb into one outline, so the rim has no seam where they
        // meet.
        return glass.simplified();
    }
};

} // namespace

Thermometer::Thermometer(QWidget *parent)
    : ColumnInstrument(PanelColours::blue, PanelColours::red, QStringLiteral("-88,8 °C"), parent)
{
}

QRectF Thermometer::columnRect() const
{
    const GlassGeometry glass(size(), font());
    return QRectF(glass.tube.left(), glass.scaleTop, glass.tube.width(), glass.scaleBottom - glass.scaleTop);
}

void Thermometer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The glass goes through the static layer's cache, while the liquid and readout change with
    // the value and are drawn on every paint.
    painter.drawPixmap(0, 0, staticLayer().layer(*this, [this](QPainter &layer, const QSize &size) {
        paintGlass(layer, size);
    }));
    painter.setRenderHint(QPainter::Antialiasing);

    // The liquid: the bulb is always full, the column rises from the bulb to the value.
    const GlassGeometry glass(size(), font());
    const qreal top = glass.yAt(scalePosition(value()));
    const qreal liquidWidth = glass.tube.width() * 0.55;
    QPainterPath liquid;
    liquid.addRect(QRectF(glass.bulbCentre.x() - liquidWidth / 2, top, liquidWidth, glass.bulbCentre.y() - top));
    // Two pixels smaller than the bulb, so the glass rim stays visible.
    liquid.addEllipse(glass.bulbCentre, glass.bulbRadius - 2, glass.bulbRadius - 2);
    // Moving the centre up and left by a third of the radius puts the highlight on the bulb's
    // upper left.
    QRadialGradient shine(glass.bulbCentre - QPointF(glass.bulbRadius / 3, glass.bulbRadius / 3), glass.bulbRadius * 1.4);
    shine.setColorAt(0.0, fillColour().lighter(150));
    shine.setColorAt(1.0, fillColour().darker(140));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColour());
    painter.drawPath(liquid.simplified());
    painter.setBrush(shine);
    painter.drawEllipse(glass.bulbCentre, glass.bulbRadius - 2, glass.bulbRadius - 2);

    paintReadout(painter, glass.readout, valueText(), valueTextColour(), PanelColours::white, font());
}

void Thermometer::paintGlass(QPainter &painter, const QSize &size) const
{
    const GlassGeometry glass(size, font());
    paintBezel(painter, QRectF(QPointF(0, 0), size));

    QFont captionFont = font();
    captionFont.setBold(true);
    painter.setFont(captionFont);
    painter.setPen(PanelColours::black);
    InstrumentPainting::paintFittedText(painter, glass.caption, caption(), captionFont);

    // Glass: pale inside, a highlight down the left side, a grey rim.
    QLinearGradient inside(glass.tube.topLeft(), glass.tube.topRight());
    inside.setColorAt(0.0, QColor(0xFF, 0xFF, 0xFF));
    inside.setColorAt(0.3, QColor(0xF4, 0xF8, 0xFF));
    inside.setColorAt(1.0, QColor(0xB8, 0xC0, 0xCC));
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 1.0));
    painter.setBrush(inside);
    painter.drawPath(glass.glassOutline());

    const auto yAt = [&glass](double position) { return glass.yAt(position); };
    paintScale(painter, glass.bulbCentre.x() + glass.bulbRadius + 2, size.width(), yAt);
    paintLimitMarks(painter, glass.tube.left() - 1, yAt);
}
