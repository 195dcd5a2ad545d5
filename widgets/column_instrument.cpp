#include "widgets/column_instrument.h"

#include <QFontMetrics>

#include <algorithm>
#include <cmath>

ColumnInstrument::ColumnInstrument(const QColor &valueText, const QColor &fill, const QString &widestReadout,
                                   QWidget *parent)
    : AnalogInstrument(parent)
    , valueTextColour_(valueText)
    , fillColour_(fill)
    , widestReadout_(widestReadout)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ColumnInstrument::setValueTextColour(const QColor &colour)
{
    if (colour == valueTextColour_)
        return;
    valueTextColour_ = colour;
    update();
}

void ColumnInstrument::setFillColour(const QColor &colour)
{
    if (colour == fillColour_)
        return;
    fillColour_ = colour;
    update();
}

QSize ColumnInstrument::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int captionWidth = metrics.horizontalAdvance(name1()) + 2 * int(margin) + 2;
    const int readoutWidth = metrics.horizontalAdvance(widestReadout_) + 2 * int(margin) + 6;
    return QSize(std::max({60, captionWidth, readoutWidth}), 150);
}

QSize ColumnInstrument::minimumSizeHint() const
{
    return QSize(44, 100);
}

int ColumnInstrument::pointerStep(double v) const
{
    return int(std::lround(scalePosition(v) * columnRect().height() * devicePixelRatioF()));
}
