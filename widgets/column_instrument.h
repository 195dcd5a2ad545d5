#pragma once

#include "widgets/analog_instrument.h"

#include <QColor>
#include <QRectF>

// An instrument drawn as an upright column: the caption Name1 on top, the value
// text at the foot, the column and its scale between them. The vertical bar and
// the thermometer are both; what differs is how the column is drawn.
class ColumnInstrument : public AnalogInstrument
{
    Q_OBJECT

public:
    QColor valueTextColour() const { return valueTextColour_; }
    void setValueTextColour(const QColor &colour);
    // The colour of what rises in the column (the bar, the liquid).
    QColor fillColour() const { return fillColour_; }
    void setFillColour(const QColor &colour);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    static constexpr qreal margin = 4.0;

    // widestReadout: a value text as wide as any the instrument shows, for its size hint.
    ColumnInstrument(const QColor &valueText, const QColor &fill, const QString &widestReadout, QWidget *parent);

    int pointerStep(double v) const override;
    // Where the value runs, bottom (ValueFrom) to top (ValueTo).
    virtual QRectF columnRect() const = 0;

private:
    QColor valueTextColour_;
    QColor fillColour_;
    QString widestReadout_;
};
