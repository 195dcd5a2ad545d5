#pragma once

#include <QChar>
#include <QString>

// The number picture syntax shared by every instrument, implemented once.
//
// '#' optional digit, '0' mandatory digit, '.' decimal point (printed as decimalSeparator),
// ';' separates the positive and negative pictures (the negative picture formats the absolute
// value; its literal characters such as '-' are printed as they stand). Without a negative
// picture a negative number gets a leading '-'. Rounding half away from zero to the picture's
// number of decimals. All integer digits are shown even beyond the placeholders. A value that
// rounds to zero prints without a minus sign. Other characters in the picture are literals.
//
//   formatNumber(-85.04, "##0.0")        -> "-85,0"
//   formatNumber(2.675, "##0.00")        -> "2,68"   (rounds the decimal value as written)
//   formatNumber(-3, "##0.0;(##0.0)")    -> "(3,0)"
//   formatNumber(12345, "##0")           -> "12345"
//
// Not-a-number and infinities, which no picture can show, print as "NaN", "∞" and "-∞".
QString formatNumber(double value, const QString &picture, QChar decimalSeparator = u',');
