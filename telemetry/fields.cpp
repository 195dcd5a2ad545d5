/*
 * Slices a received payload by 1-based positions and converts fields to numbers without
 * allocating. field, rest and selector clamp to what the payload holds and return an empty view
 * when the start lies outside it; flag builds on selector. toInteger and toDecimal share
 * skipBlanksAndSign and both cap the digit count at mostDigits, so a field with more digits gives
 * nothing rather than overflowing.
 */
#include "telemetry/fields.h"

#include <array>

namespace PayloadFields {

namespace {

// Far more digits than any field of the site's messages holds, and few enough
// that the value cannot overflow.
constexpr int mostDigits = 9;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips leading blanks and reads an optional sign; returns the index after them.
qsizetype skipBlanksAndSign(QByteArrayView text, bool &negative)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

} // namespace

QByteArrayView field(QByteArrayView payload, qsizetype position, qsizetype length)
{
    // Position 1 is index 0; a position of 0 or below, a length of 0 or below, or a start past the
    // end gives an empty view.
    const qsizetype start = position - 1;
    if (start < 0 || length <= 0 || start >= payload.size())
        return {};
    // Clamped to the end: for the payload "40211", field(payload, 4, 4) has start 3 and takes
    // min(4, 2) characters, giving "11".
    return payload.sliced(start, std::min(length, payload.size() - start));
}

QByteArrayView rest(QByteArrayView payload, qsizetype position)
{
    // Like field but to the end: position 6 of a five-character payload is already empty.
    const qsizetype start = position - 1;
    if (start < 0 || start >= payload.size())
        return {};
    return payload.sliced(start);
}

bool flag(QByteArrayView payload, qsizetype position)
{
    return selector(payload, position) == '1';
}

char selector(QByteArrayView payload, qsizetype position)
{
    const QByteArrayView one = field(payload, position, 1);
    // '\0' stands for "no character", which flag then reads as off.
    return one.isEmpty() ? '\0' : one.front();
}

std::optional<int> toInteger(QByteArrayView text)
{
    bool negative = false;
    qsizetype i = skipBlanksAndSign(text, negative);
    const qsizetype firstDigit = i;
    int value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        // Checked before a digit is added, so the tenth digit fails the field and value never
        // exceeds 999999999, below the int maximum.
        if (i - firstDigit == mostDigits)
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    // No digit at all, or any character after the digits (a trailing blank included), fails;
    // leading zeros are kept as digits, so "-085" gives -85.
    if (i == firstDigit || i != text.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<double> toDecimal(QByteArrayView text)
{
    static constexpr std::array<double, mostDigits + 1> powersOfTen{1e0, 1e1, 1e2, 1e3, 1e4,
                                                                   1e5, 1e6, 1e7, 1e8, 1e9};
    bool negative = false;
    qsizetype i = skipBlanksAndSign(text, negative);
    qint64 mantissa = 0;
    int digits = 0;
    int decimals = 0;
    bool separatorSeen = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            // Digits on both sides of the separator count together, so "1234567.89" has 9 and
            // passes; this also keeps decimals at 9 or fewer, inside powersOfTen.
            if (++digits > mostDigits)
                return std::nullopt;
            mantissa = mantissa * 10 + (c - '0');
            if (separatorSeen)
                ++decimals;
        } else if ((c == '.' || c == ',') && !separatorSeen) {
            separatorSeen = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or separator, such as "-" or ",", has no digit. For "1,35": mantissa 135,
    // decimals 2, value 135 / 100 = 1.35.
    if (digits == 0)
        return std::nullopt;
    // Both operands are exact, so the quotient is the double nearest to the text.
    const double value = double(mantissa) / powersOfTen[decimals];
    return negative ? -value : value;
}

} // namespace PayloadFields
