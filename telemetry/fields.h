#pragma once

#include <QByteArrayView>

#include <optional>

// Reading a received payload the way the site lays out its messages: fixed
// positions counted from 1. A field that the payload does not reach is what is
// left of it, possibly nothing; a short payload is never an error by itself.
// Everything returned points into the payload: reading allocates nothing.
namespace PayloadFields {

// The characters at positions p to p+n-1, or what the payload holds of them.
QByteArrayView field(QByteArrayView payload, qsizetype position, qsizetype length);

// The characters from position p to the end.
QByteArrayView rest(QByteArrayView payload, qsizetype position);

// "1" is on; any other character, and no character at all, is off.
bool flag(QByteArrayView payload, qsizetype position);

// The character at a position read as a choice among cases; '\0' when the
// payload ends before it, which no case uses.
char selector(QByteArrayView payload, qsizetype position);

// A signed whole number such as "-105", " -85" or "-085": leading blanks are
// skipped, then an optional sign and at least one digit, and nothing after the
// digits (a trailing blank makes the field unconvertible, as does a blank
// between sign and digits). Nothing when the field does not convert.
std::optional<int> toInteger(QByteArrayView field);

// A decimal such as "1.35", "1,35" or "42.5": the site's point and the French
// comma both serve as the decimal separator. Leading blanks, an optional sign,
// digits with at most one separator and at least one digit in all; no exponent
// and nothing after the number. Nothing when the field does not convert.
std::optional<double> toDecimal(QByteArrayView field);

} // namespace PayloadFields
