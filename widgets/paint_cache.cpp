#include "widgets/paint_cache.h"

#include <QPainter>
#include <QWidget>

const QPixmap &PaintCache::layer(const QWidget &widget, const Painter &paintLayer)
{
    const qreal ratio = widget.devicePixelRatioF();
    const QSize size = widget.size();
    if (stale_ || size != logicalSize_ || !qFuzzyCompare(ratio, pixelRatio_)) {
        pixmap_ = QPixmap(size * ratio);
        pixmap_.setDevicePixelRatio(ratio);
        // Opaque, on the widget's own background: drawing it is then a plain copy,
        // and the parent need not be painted underneath.
        pixmap_.fill(widget.palette().color(widget.backgroundRole()));
        if (!size.isEmpty()) {
            QPainter painter(&pixmap_);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(widget.font());
            paintLayer(painter, size);
        }
        logicalSize_ = size;
        pixelRatio_ = ratio;
        stale_ = false;
    }
    return pixmap_;
}

void PaintCache::invalidate()
{
    stale_ = true;
}

bool PaintCache::isValid() const
{
    return !stale_;
}
