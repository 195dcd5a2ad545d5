#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

// The drawing vocabulary the instruments share, so that meters, bars and thermometers
// look like parts of one panel: a raised bezel, a sunken well, a readout window,
// limit marks and scale labels.
namespace InstrumentPainting {

// A raised metal frame with a light top-left edge and a dark bottom-right one.
void paintBezel(QPainter &painter, const QRectF &rect);

// A recessed area filled with fill, shaded darker at the top as if in the panel's shadow.
void paintWell(QPainter &painter, const QRectF &rect, const QColor &fill);

// A sunken window with text centred in it, shrunk to fit if it has to.
void paintReadout(QPainter &painter, const QRectF &rect, const QString &text, const QColor &textColour,
                  const QColor &background, const QFont &font);

// Single-line text centred in rect, its font shrunk (down to half) when the text is wider.
void paintFittedText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font);

// A small filled triangle whose tip touches tip and which points along angleDegrees
// (0 = to the right, 90 = up, as on a dial).
void paintMark(QPainter &painter, const QPointF &tip, qreal angleDegrees, qreal size, const QColor &colour);

// Colour of a limit mark: the lower limit warns, the upper one alarms.
QColor lowerLimitColour();
QColor upperLimitColour();

// base grown or shrunk by factor, whether its size is in points or in pixels.
QFont scaledFont(const QFont &base, qreal factor);

// The smaller font of scale labels.
QFont scaleFont(const QFont &base);

// A picture for the labels of a scale whose steps are step apart: whole numbers when the
// steps fall on whole numbers, otherwise as many decimals as the steps need (at most 3).
QString scaleLabelPicture(double step);

} // namespace InstrumentPainting
