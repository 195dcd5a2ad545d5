#include "widgets/vertical_bar.h"

#include "widgets/instrument_painting.h"
#include "widgets/number_picture.h"
#include "widgets/panel_colours.h"

#include <QPainter>

#include <cmath>

using namespace InstrumentPainting;

using namespace ColumnLayout;

namespace {


// Caption on top, readout at the bottom, and between them the bar well with marks on its
// left and the scale on its right.
struct BarGeometry
{
    QRectF caption;
    QRectF readout;
    QRectF well;
    QRectF track;   // the part of the well the value spans, from ValueFrom at the bottom

    BarGeometry(const QSizeF &size, const QFont &font)
    {
        const QFontMetricsF metrics(font);
        const QFontMetricsF labelMetrics(scaleFont(font));
        caption = QRectF(margin, margin, size.width() - 2 * margin, metrics.height());
        const qreal readoutHeight = metrics.height() + 4;
        readout = QRectF(margin, size.height() - margin - readoutHeight, size.width() - 2 * margin, readoutHeight);

        const qreal labelWidth = labelMetrics.horizontalAdvance(QStringLiteral("888"));
        const qreal wellWidth = std::clamp(size.width() * 0.28, 10.0, 24.0);
        const qreal ensemble = markRoom + wellWidth + 2 + tickLength + 2 + labelWidth;
        const qreal left = std::max(margin, (size.width() - ensemble) / 2) + markRoom;
        const qreal top = caption.bottom() + 3 + labelMetrics.height() / 2;
        const qreal bottom = readout.top() - 3 - labelMetrics.height() / 2;
        well = QRectF(left, top - 2, wellWidth, std::max(6.0, bottom - top + 4));
        track = well.adjusted(2, 2, -2, -2);
    }

    qreal yAt(double scalePosition) const
    {
        return track.bottom() - track.height() * scalePosition;
    }
};

} // namespace

VerticalBar::VerticalBar(QWidget *parent)
    : ColumnInstrument(PanelColours::lime, PanelColours::lime, QStringLiteral("888,88 W"), parent)
{
}

QRectF VerticalBar::columnRect() const
{
    return BarGeometry(size(), font()).track;
}

void VerticalBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, staticLayer().layer(*this, [this](QPainter &layer, const QSize &size) {
        paintFrame(layer, size);
    }));
    painter.setRenderHint(QPainter::Antialiasing);

    const BarGeometry bar(size(), font());
    const qreal top = bar.yAt(scalePosition(value()));
    const QRectF filled(bar.track.left(), top, bar.track.width(), bar.track.bottom() - top);
    if (filled.height() > 0) {
        // Lit from the front: bright in the middle, darker at the sides, like a lit tube.
        QLinearGradient tube(filled.topLeft(), filled.topRight());
        tube.setColorAt(0.0, fillColour().darker(170));
        tube.setColorAt(0.45, fillColour().lighter(130));
        tube.setColorAt(1.0, fillColour().darker(190));
        painter.setPen(Qt::NoPen);
        painter.setBrush(tube);
        painter.drawRect(filled);
    }
    paintReadout(painter, bar.readout, valueText(), valueTextColour(), PanelColours::black, font());
}

void VerticalBar::paintFrame(QPainter &painter, const QSize &size) const
{
    const BarGeometry bar(size, font());
    paintBezel(painter, QRectF(QPointF(0, 0), size));

    QFont captionFont = font();
    captionFont.setBold(true);
    painter.setFont(captionFont);
    painter.setPen(PanelColours::black);
    InstrumentPainting::paintFittedText(painter, bar.caption, caption(), captionFont);

    paintWell(painter, bar.well, PanelColours::black);

    // Scale on the right of the well, limit marks on its left.
    const auto yAt = [&bar](double position) { return bar.yAt(position); };
    paintScale(painter, bar.well.right() + 2, size.width(), yAt);
    paintLimitMarks(painter, bar.well.left() - 0.5, yAt);
}
