#pragma once

#include "widgets/column_instrument.h"

// A vertical bar graph with its scale, the caption above and the value text below.
//
//   auto *power = new VerticalBar(group);
//   power->setObjectName(u"AbVBar4"_s);
//   power->setCaption(u"Puissance"_s);
//   power->setRange(0, 100);
//   power->setValueUnit(u"W"_s);
class VerticalBar : public ColumnInstrument
{
    Q_OBJECT

public:
    explicit VerticalBar(QWidget *parent = nullptr);   // value text and bar lime

protected:
    QRectF columnRect() const override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintFrame(QPainter &painter, const QSize &size) const;
};
