#pragma once

#include "widgets/analog_instrument.h"

#include <QColor>
#include <QRectF>

#include <functional>

class QPainter;

// The measures every column instrument is laid out with.
namespace ColumnLayout {
inline constexpr qreal margin = 4.0;      // around the caption, the column and the readout
inline constexpr qreal markRoom = 6.0;    // left of the column, for the limit marks
inline constexpr qreal tickLength = 5.0;  // a major tick; a minor one is half
} // namespace ColumnLayout

// An instrument drawn as an upright column: the caption on top, the value
// text at the foot, the column and its scale between them. The vertical bar and
// the thermometer are both; what differs is how the column is drawn.
class ColumnInstrument : public AnalogInstrument
{
    Q_OBJECT

public:
    QColor valueTextColour() const { return m_valueTextColour; }
    void setValueTextColour(const QColor &colour);
    // The colour of what rises in the column (the bar, the liquid).
    QColor fillColour() const { return m_fillColour; }
    void setFillColour(const QColor &colour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Height in the widget of a scale position, 0 (ValueFrom) to 1 (ValueTo).
    using ScaleY = std::function<qreal(double position)>;

    // widestReadout: a value text as wide as any the instrument shows, for its size hint.
    ColumnInstrument(const QColor &valueText, const QColor &fill, const QString &widestReadout, QWidget *parent);

    int pointerStep(double v) const override;
    // Where the value runs, bottom (ValueFrom) to top (ValueTo).
    virtual QRectF columnRect() const = 0;

    // The scale beside the column: ticks from tickLeft, labels after them, within width.
    void paintScale(QPainter &painter, qreal tickLeft, qreal width, const ScaleY &yAt) const;
    // The two limit marks, their tips at markTipX; a limit off the scale marks nothing.
    void paintLimitMarks(QPainter &painter, qreal markTipX, const ScaleY &yAt) const;

private:
    QColor m_valueTextColour;
    QColor m_fillColour;
    QString m_widestReadout;
};
