#pragma once

#include "widgets/analog_instrument.h"

#include <QColor>

// A vertical bar graph with its scale, the caption Name1 above and the value text below.
//
//   auto *power = new VerticalBar(group);
//   power->setObjectName(u"AbVBar4"_s);
//   power->setName1(u"Puissance"_s);
//   power->setRange(0, 100);
//   power->setValueUnit(u"W"_s);
class VerticalBar : public AnalogInstrument
{
    Q_OBJECT

public:
    explicit VerticalBar(QWidget *parent = nullptr);

    QColor valueTextColour() const;
    void setValueTextColour(const QColor &colour);   // default lime
    QColor barColour() const;
    void setBarColour(const QColor &colour);         // default lime

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    int pointerStep(double v) const override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF barRect() const;
    void paintFrame(QPainter &painter, const QSize &size) const;

    QColor valueTextColour_;
    QColor barColour_;
};
