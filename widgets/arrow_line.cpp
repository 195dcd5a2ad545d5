#include "widgets/arrow_line.h"

#include "widgets/panel_colours.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// The head grows with the line so a thick line still ends in a visible arrow.
qreal headLength(int lineWidth)
{
    return std::max(10.0, lineWidth * 3.0);
}

qreal headHalfWidth(int lineWidth)
{
    return std::max(5.0, lineWidth * 1.6);
}
} // namespace

ArrowLine::ArrowLine(QWidget *parent)
    : QWidget(parent)
    , lineColour_(PanelColours::navy)
    , arrowColour_(PanelColours::lime)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

ArrowLine::Direction ArrowLine::direction() const
{
    return direction_;
}

void ArrowLine::setDirection(Direction d)
{
    if (d == direction_)
        return;
    direction_ = d;
    updateGeometry();
    update();
}

QColor ArrowLine::lineColour() const
{
    return lineColour_;
}

void ArrowLine::setLineColour(QColor colour)
{
    if (colour == lineColour_)
        return;
    lineColour_ = colour;
    update();
}

QColor ArrowLine::arrowColour() const
{
    return arrowColour_;
}

void ArrowLine::setArrowColour(QColor colour)
{
    if (colour == arrowColour_)
        return;
    arrowColour_ = colour;
    update();
}

int ArrowLine::lineWidth() const
{
    return lineWidth_;
}

void ArrowLine::setLineWidth(int px)
{
    px = std::max(1, px);
    if (px == lineWidth_)
        return;
    lineWidth_ = px;
    updateGeometry();
    update();
}

QSize ArrowLine::sizeHint() const
{
    const int across = int(std::ceil(2 * headHalfWidth(lineWidth_))) + 2;
    const int along = int(std::ceil(headLength(lineWidth_))) * 4;
    const bool horizontal = direction_ == Direction::Right || direction_ == Direction::Left;
    return horizontal ? QSize(along, across) : QSize(across, along);
}

QSize ArrowLine::minimumSizeHint() const
{
    const int across = int(std::ceil(2 * headHalfWidth(lineWidth_))) + 2;
    const int along = int(std::ceil(headLength(lineWidth_))) + 4;
    const bool horizontal = direction_ == Direction::Right || direction_ == Direction::Left;
    return horizontal ? QSize(along, across) : QSize(across, along);
}

void ArrowLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // Drawn once pointing right along the x axis, then turned to its direction.
    const bool horizontal = direction_ == Direction::Right || direction_ == Direction::Left;
    const qreal length = horizontal ? width() : height();
    painter.translate(width() / 2.0, height() / 2.0);
    switch (direction_) {
    case Direction::Right: break;
    case Direction::Left: painter.rotate(180); break;
    case Direction::Down: painter.rotate(90); break;
    case Direction::Up: painter.rotate(-90); break;
    }

    const qreal tip = length / 2.0 - 1.0;
    const qreal head = std::min(headLength(lineWidth_), length * 0.8);
    const qreal halfWidth = headHalfWidth(lineWidth_);

    painter.setPen(QPen(lineColour_, lineWidth_, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(-length / 2.0, 0), QPointF(tip - head + 1, 0));

    QPainterPath arrow;
    arrow.moveTo(tip, 0);
    arrow.lineTo(tip - head, -halfWidth);
    arrow.lineTo(tip - head, halfWidth);
    arrow.closeSubpath();
    painter.setPen(QPen(lineColour_, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.setBrush(arrowColour_);
    painter.drawPath(arrow);
}
