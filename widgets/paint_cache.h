#pragma once

#include <QPixmap>

#include <functional>

class QPainter;
class QWidget;

// One cached layer of a widget's drawing (a scale, a dial, a frame) that only changes
// with the widget's size, its device pixel ratio or an explicit invalidate().
// Painting it once per change instead of once per value keeps a busy panel cheap.
class PaintCache
{
public:
    using Painter = std::function<void(QPainter &painter, const QSize &logicalSize)>;

    // The layer for the widget's current size and pixel ratio, repainted through
    // paintLayer (in logical coordinates, on a transparent background) when stale.
    const QPixmap &layer(const QWidget &widget, const Painter &paintLayer);
    void invalidate();
    bool isValid() const;

private:
    QPixmap m_pixmap;
    QSize m_logicalSize;
    qreal m_pixelRatio = 0;
    bool m_stale = true;
};
