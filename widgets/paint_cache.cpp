#include "widgets/paint_cache.h"

#include <QPainter>
#include <QWidget>

const QPixmap &PaintCache::layer(const QWidget &widget, const Painter &paintLayer)
{
    const qreal ratio = widget.devicePixelRatioF();
    const QSize size = widget.size();
    if (m_stale || size != m_logicalSize || !qFuzzyCompare(ratio, m_pixelRatio)) {
        m_pixmap = QPixmap(size * ratio);
        m_pixmap.setDevicePixelRatio(ratio);
        // Opaque, on the widget's own background: drawing it is then a plain copy,
        // and the parent need not be painted underneath.
        m_pixmap.fill(widget.palette().color(widget.backgroundRole()));
        if (!size.isEmpty()) {
            QPainter painter(&m_pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(widget.font());
            paintLayer(painter, size);
        }
        m_logicalSize = size;
        m_pixelRatio = ratio;
        m_stale = false;
    }
    return m_pixmap;
}

void PaintCache::invalidate()
{
    m_stale = true;
}

bool PaintCache::isValid() const
{
    return !m_stale;
}
