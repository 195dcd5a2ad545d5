#pragma once

#include "widgets/analog_instrument.h"

#include <QColor>

// A glass thermometer with its scale, the caption Name1 above and the value text below.
//
//   auto *pa = new Thermometer(group);
//   pa->setName1(u"Température PA"_s);
//   pa->setRange(10, 60);
//   pa->setValueUnit(u"°C"_s);
//   pa->setValue(-60);                 // below range until the first reading
class Thermometer : public AnalogInstrument
{
    Q_OBJECT

public:
    explicit Thermometer(QWidget *parent = nullptr);

    QColor valueTextColour() const;
    void setValueTextColour(const QColor &colour);   // default blue
    QColor liquidColour() const;
    void setLiquidColour(const QColor &colour);      // default red

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    int pointerStep(double v) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF tubeRect() const;
    void paintGlass(QPainter &painter, const QSize &size) const;

    QColor valueTextColour_;
    QColor liquidColour_;
};
