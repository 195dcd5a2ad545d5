/*
 * Shows one PanelPicture in a clickable, focusable widget. The drawn pixmap is cached and redrawn
 * only when the drawing area, the pixel ratio or the variant changes. Mouse and key events become
 * the pressed, released, clicked and doubleClicked signals.
 */
#include "views/picture_tile.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PictureTile::PictureTile(PanelPicture picture, const QString &accessibleText, QWidget *parent)
    : QWidget(parent)
    , m_picture(picture)
{
    setAccessibleName(accessibleText);
    setToolTip(accessibleText);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(32, 24);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void PictureTile::setVariant(int variant)
{
    if (variant == m_variant)
        return;
    m_variant = variant;
    // Emptying the cache makes the next paintEvent redraw with the new variant.
    m_cache = {};
    update();
}

QSize PictureTile::sizeHint() const
{
    return {80, 56};
}

void PictureTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Pictures keep their proportions, centred in whatever room the layout gives.
    QSize area = QSize(10, 7).scaled(size(), Qt::KeepAspectRatio);
    // A widget with a zero width or height would otherwise ask for an empty pixmap, so the area is
    // kept at least 1×1.
    area = area.expandedTo(QSize(1, 1));
    // The ratio check catches the widget moving to a screen with a different scale.
    if (m_cache.isNull() || m_cacheSize != area || m_cache.devicePixelRatio() != devicePixelRatioF()) {
        m_cache = drawPanelPicture(m_picture, area, devicePixelRatioF(), m_variant);
        m_cacheSize = area;
    }
    painter.drawPixmap((width() - area.width()) / 2, (height() - area.height()) / 2, m_cache);
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 1, Qt::DashLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PictureTile::mousePressEvent(QMouseEvent *event)
{
    emit pressed(event->button());
}

void PictureTile::mouseReleaseEvent(QMouseEvent *event)
{
    emit released(event->button());
    // released is always emitted, but clicked only when the left button is let go inside the tile,
    // so dragging off the tile cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureTile::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void PictureTile::keyPressEvent(QKeyEvent *event)
{
    // A keyboard click emits clicked alone, without pressed or released.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
