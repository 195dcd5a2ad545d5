#include "widgets/shape_block.h"

#include "widgets/instrument_accessibility.h"
#include "widgets/panel_colours.h"

#include <QMouseEvent>
#include <QPainter>

ShapeBlock::ShapeBlock(QWidget *parent)
    : QWidget(parent)
    , brushColor_(PanelColours::white)
    , penColor_(PanelColours::black)
{
    installInstrumentAccessibility();
}

QColor ShapeBlock::brushColor() const
{
    return brushColor_;
}

void ShapeBlock::setBrushColor(const QColor &c)
{
    if (c == brushColor_)
        return;
    brushColor_ = c;
    update();
}

QColor ShapeBlock::penColor() const
{
    return penColor_;
}

void ShapeBlock::setPenColor(const QColor &c)
{
    if (c == penColor_)
        return;
    penColor_ = c;
    update();
}

ShapeBlock::Form ShapeBlock::form() const
{
    return form_;
}

void ShapeBlock::setForm(Form f)
{
    if (f == form_)
        return;
    form_ = f;
    update();
}

QString ShapeBlock::groupCaption() const
{
    return enclosingGroupCaption(*this);
}

void ShapeBlock::click()
{
    if (!isEnabled())
        return;
    emit pressed(Qt::LeftButton);
    emit released(Qt::LeftButton);
    emit clicked();
}

QSize ShapeBlock::sizeHint() const
{
    return QSize(40, 24);
}

void ShapeBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, form_ != Form::Rectangle);
    painter.setPen(penColor_.isValid() ? QPen(penColor_, 1.0) : QPen(Qt::NoPen));
    painter.setBrush(brushColor_);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (form_) {
    case Form::Rectangle:
        painter.drawRect(area);
        break;
    case Form::RoundRect:
        painter.drawRoundedRect(area, std::min(area.width(), area.height()) / 4, std::min(area.width(), area.height()) / 4);
        break;
    case Form::Ellipse:
        painter.drawEllipse(area);
        break;
    }
    // A block the keyboard can reach shows where the focus is, whatever its colour.
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(brushColor_.lightness() > 128 ? Qt::black : Qt::white, 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void ShapeBlock::mousePressEvent(QMouseEvent *event)
{
    heldButtons_ |= event->button();
    emit pressed(event->button());
}

void ShapeBlock::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasHeld = heldButtons_.testFlag(event->button());
    heldButtons_ &= ~event->button();
    emit released(event->button());
    if (wasHeld && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
