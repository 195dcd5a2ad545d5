/*
 * Draws a straight line across the widget's centre that ends in a filled triangular head. It is
 * always drawn pointing right and then rotated to its direction. The head grows with the line
 * width, and both size hints follow from it, with the axes swapped for vertical directions. The
 * widget lets mouse events through.
 */
#include "widgets/arrow_line.h"

#include "widgets/panel_colours.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The head grows with the line so a thick line still ends in a visible arrow.
qreal headLength(int lineWidth)
{
    // A 5 px line gets a head 15 px long and 8 px half-wide; thin lines keep the minimums of 10
    // and 5.
    return std::max(10.0, lineWidth * 3.0);
}

qreal headHalfWidth(int lineWidth)
{
    return std::max(5.0, lineWidth * 1.6);
}
} // namespace

ArrowLine::ArrowLine(QWidget *parent)
    : QWidget(parent)
    , m_lineColour(PanelColours::navy)
    , m_arrowColour(PanelColours::lime)
{
    // Mouse events pass through to whatever lies underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ArrowLine::Direction ArrowLine::direction() const
{
    return m_direction;
}

void ArrowLine::setDirection(Direction d)
{
    if (d == m_direction)
        return;
    m_direction = d;
    // The size hints swap their axes with the direction, so the layout must ask again.
    updateGeometry();
    update();
}

QColor ArrowLine::lineColour() const
{
    return m_lineColour;
}

void ArrowLine::setLineColour(QColor colour)
{
    if (colour == m_lineColour)
        return;
    m_lineColour = colour;
    update();
}

QColor ArrowLine::arrowColour() const
{
    return m_arrowColour;
}

void ArrowLine::setArrowColour(QColor colour)
{
    if (colour == m_arrowColour)
        return;
    m_arrowColour = colour;
    update();
}

int ArrowLine::lineWidth() const
{
    return m_lineWidth;
}

void ArrowLine::setLineWidth(int px)
{
    px = std::max(1, px);
    if (px == m_lineWidth)
        return;
    m_lineWidth = px;
    // The head size, and with it both hints, depends on the width.
    updateGeometry();
    update();
}

QSize ArrowLine::sizeHint() const
{
    // For width 5, across is ceil(16) + 2 = 18 and along is 15 × 4 = 60, so a rightward arrow asks
    // for 60 × 18.
    const int across = int(std::ceil(2 * headHalfWidth(m_lineWidth))) + 2;
    const int along = int(std::ceil(headLength(m_lineWidth))) * 4;
    const bool horizontal = m_direction == Direction::Right || m_direction == Direction::Left;
    return horizontal ? QSize(along, across) : QSize(across, along);
}

QSize ArrowLine::minimumSizeHint() const
{
    const int across = int(std::ceil(2 * headHalfWidth(m_lineWidth))) + 2;
    // Along is only the head plus 4 px: 19 for width 5.
    const int along = int(std::ceil(headLength(m_lineWidth))) + 4;
    const bool horizontal = m_direction == Direction::Right || m_direction == Direction::Left;
    return horizontal ? QSize(along, across) : QSize(across, along);
}

void ArrowLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Drawn once pointing right along the x axis, then turned to its direction.
    const bool horizontal = m_direction == Direction::Right || m_direction == Direction::Left;
    const qreal length = horizontal ? width() : height();
    // Rotating about the widget's centre turns the rightward drawing to any of the four
    // directions.
    painter.translate(width() / 2.0, height() / 2.0);
    switch (m_direction) {
    case Direction::Right: break;
    case Direction::Left: painter.rotate(180); break;
    case Direction::Down: painter.rotate(90); break;
    case Direction::Up: painter.rotate(-90); break;
    }

    // The tip stops 1 px inside the far edge.
    const qreal tip = length / 2.0 - 1.0;
    // In a short widget the head is capped at 80% of the length.
    const qreal head = std::min(headLength(m_lineWidth), length * 0.8);
    const qreal halfWidth = headHalfWidth(m_lineWidth);

    painter.setPen(QPen(m_lineColour, m_lineWidth, Qt::SolidLine, Qt::FlatCap));
    // The shaft runs 1 px into the head's base, so no gap opens between them.
    painter.drawLine(QPointF(-length / 2.0, 0), QPointF(tip - head + 1, 0));

    QPainterPath arrow;
    arrow.moveTo(tip, 0);
    arrow.lineTo(tip - head, -halfWidth);
    arrow.lineTo(tip - head, halfWidth);
    arrow.closeSubpath();
    // The head is outlined in the line colour with mitred corners and filled with the arrow
    // colour.
    painter.setPen(QPen(m_lineColour, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.setBrush(m_arrowColour);
    painter.drawPath(arrow);
}
