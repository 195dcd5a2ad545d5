#pragma once

#include <QList>
#include <QRectF>

#include "widgets/analog_instrument.h"

#include <QColor>

// A 120-degree arc meter on a dark dial: scale with labelled steps and sub-steps, a pointer,
// the caption on the dial and the value text under it.
//
//   auto *meter = new ArcMeter(group);
//   meter->setObjectName(u"Ab120Meter2"_s);
//   meter->setRange(-130, -20);
//   meter->setValueUnit(u"dBm"_s);
//   meter->setCaption(u"???"_s);
//   meter->setValue(-120);
class ArcMeter : public AnalogInstrument
{
    Q_OBJECT

public:
    explicit ArcMeter(QWidget *parent = nullptr);

    QString scaleFormat() const;
    void setScaleFormat(const QString &picture);   // default "##0"
    int scaleSteps() const;
    void setScaleSteps(int steps);                 // default 5, at least 1
    int scaleSubSteps() const;
    void setScaleSubSteps(int subSteps);           // default 2, at least 1
    QColor pointerColour() const;
    void setPointerColour(const QColor &colour);   // default lime
    QColor scaleBackground() const;
    void setScaleBackground(const QColor &colour); // default black

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    int pointerStep(double v) const override;
    void paintEvent(QPaintEvent *event) override;
    bool captionInStaticLayer() const override { return false; }

private:
    void paintDial(QPainter &painter, const QSize &size) const;

    // Where the scale labels sit, found while drawing the dial: the caption keeps clear of them.
    mutable QList<QRectF> m_labelRects;

    QString m_scaleFormat = QStringLiteral("##0");
    int m_scaleSteps = 5;
    int m_scaleSubSteps = 2;
    QColor m_pointerColour;
    QColor m_scaleBackground;
};
