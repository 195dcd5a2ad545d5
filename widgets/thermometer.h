#pragma once

#include "widgets/column_instrument.h"

// A glass thermometer with its scale, the caption above and the value text below.
//
//   auto *pa = new Thermometer(group);
//   pa->setCaption(u"Température PA"_s);
//   pa->setRange(10, 60);
//   pa->setValueUnit(u"°C"_s);
//   pa->setValue(-60);                 // below range until the first reading
class Thermometer : public ColumnInstrument
{
    Q_OBJECT

public:
    explicit Thermometer(QWidget *parent = nullptr);   // value text blue, liquid red

protected:
    QRectF columnRect() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintGlass(QPainter &painter, const QSize &size) const;
};
