/*
 * Draws a coloured rectangle, rounded rectangle or ellipse. The setters store brush, pen and form
 * and repaint only on change, and paintEvent draws from them. The mouse handlers turn presses and
 * releases into the pressed, released and clicked signals, which click() also emits for a left
 * click.
 */
#include "widgets/shape_block.h"

#include "widgets/instrument_accessibility.h"
#include "widgets/panel_colours.h"

#include <QMouseEvent>
#include <QPainter>

ShapeBlock::ShapeBlock(QWidget *parent)
    : QWidget(parent)
    , m_brushColor(PanelColours::white)
    , m_penColor(PanelColours::black)
{
    installInstrumentAccessibility();
}

QColor ShapeBlock::brushColor() const
{
    return m_brushColor;
}

void ShapeBlock::setBrushColor(const QColor &c)
{
    if (c == m_brushColor)
        return;
    m_brushColor = c;
    update();
}

QColor ShapeBlock::penColor() const
{
    return m_penColor;
}

void ShapeBlock::setPenColor(const QColor &c)
{
    if (c == m_penColor)
        return;
    m_penColor = c;
    update();
}

ShapeBlock::Form ShapeBlock::form() const
{
    return m_form;
}

void ShapeBlock::setForm(Form f)
{
    if (f == m_form)
        return;
    m_form = f;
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
    // Emitted in the same order as a real left click, so listeners cannot tell the two apart.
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
    // Rectangle edges stay sharp on the half-pixel inset; only the curved forms need smoothing.
    painter.setRenderHint(QPainter::Antialiasing, m_form != Form::Rectangle);
    // An invalid pen colour draws no outline.
    painter.setPen(m_penColor.isValid() ? QPen(m_penColor, 1.0) : QPen(Qt::NoPen));
    painter.setBrush(m_brushColor);
    // The half-pixel inset puts a 1-pixel outline on whole pixels inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (m_form) {
    case Form::Rectangle:
        painter.drawRect(area);
        break;
    case Form::RoundRect:
        // The corner radius is a quarter of the shorter side: a 39 by 23 area gives 5.75.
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
        // A white block, with lightness 255, gets a black dashed line.
        painter.setPen(QPen(m_brushColor.lightness() > 128 ? Qt::black : Qt::white, 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void ShapeBlock::mousePressEvent(QMouseEvent *event)
{
    m_heldButtons |= event->button();
    emit pressed(event->button());
}

void ShapeBlock::mouseReleaseEvent(QMouseEvent *event)
{
    // clicked needs a press seen here, the left button and a release inside the widget; released
    // is emitted for any release.
    const bool wasHeld = m_heldButtons.testFlag(event->button());
    m_heldButtons &= ~event->button();
    emit released(event->button());
    if (wasHeld && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
