#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// The eleven TV test cards the site can put on the air, drawn by the panel:
// classic patterns, one per card number (0-based here).
namespace TestCardPatterns {

inline constexpr int Count = 11;

// What the card shows, for tool tips and screen readers ("barres de couleur").
QString name(int card);

// Draws card `card` (wrapped into 0..Count-1) filling `area`.
void draw(QPainter &painter, const QRectF &area, int card);

} // namespace TestCardPatterns
