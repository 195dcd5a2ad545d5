/*
 * Turns a double into text by a picture of '#' and '0' placeholders. formatNumber picks the
 * positive or negative section, PictureSection cuts it at its decimal point, and RoundedDigits
 * rounds the magnitude's decimal text to as many digits as the fraction has placeholders. The two
 * lay-out functions then put the integer and fraction digits into the placeholders. A picture with
 * no placeholder before the first ';' falls back to the value's shortest decimal text, and NaN and
 * infinities return before any picture is read.
 */
#include "widgets/number_picture.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Only '#' and '0' take digits; every other character, a second '.' included, is printed as a
// literal.
bool isPlaceholder(QChar c)
{
    return c == u'#' || c == u'0';
}

// One side of a picture, cut at its decimal point.
struct PictureSection
{
    QString integerPart;    // everything before the first '.', literals included
    QString fractionPart;   // everything after it
    bool hasDecimalPoint = false;

    explicit PictureSection(const QString &picture)
    {
        // Only the first '.' splits: with "0.0.0" the fraction part is "0.0", whose '.' is a
        // literal, so decimals() counts two.
        const qsizetype point = picture.indexOf(u'.');
        hasDecimalPoint = point >= 0;
        integerPart = hasDecimalPoint ? picture.left(point) : picture;
        fractionPart = hasDecimalPoint ? picture.mid(point + 1) : QString();
    }

    int decimals() const
    {
        return int(std::count_if(fractionPart.cbegin(), fractionPart.cend(), isPlaceholder));
    }

    bool hasPlaceholders() const
    {
        return decimals() > 0 || std::any_of(integerPart.cbegin(), integerPart.cend(), isPlaceholder);
    }
};

// A magnitude as decimal digits, rounded half away from zero. Rounding works on the
// shortest decimal text of the double, so 2.675 rounds up as written, not as stored
// (2.67499999...).
struct RoundedDigits
{
    QString integerDigits;    // no leading zeros; empty for a zero integer part
    QString fractionDigits;   // exactly the requested number of decimals

    RoundedDigits(double magnitude, int decimals)
    {
        // The 'f' format gives plain digits with no exponent, and the shortest form is the
        // shortest text that reads back as the same double.
        const QString text = QString::number(magnitude, 'f', QLocale::FloatingPointShortest);
        const qsizetype point = text.indexOf(u'.');
        QString digits = point < 0 ? text : text.left(point);
        QString fraction = point < 0 ? QString() : text.mid(point + 1);
        const qsizetype integerLength = digits.size();

        // Only the first dropped digit decides: 0.449 to one decimal looks at '4' and stays 0.4.
        const bool roundUp = fraction.size() > decimals && fraction.at(decimals) >= u'5';
        fraction = fraction.left(decimals).leftJustified(decimals, u'0');
        digits += fraction;
        if (roundUp)
            digits = incremented(digits);

        // A carry can add a digit in front: 9.96 to one decimal gives "99", incremented to "100",
        // so the integer part grows from one to two digits, "10" and "0".
        const qsizetype newIntegerLength = integerLength + (digits.size() - integerLength - decimals);
        integerDigits = digits.left(newIntegerLength);
        fractionDigits = digits.mid(newIntegerLength);
        // A zero integer part ends up empty, so 0.004 to two decimals gives "" and "00", which
        // isZero() recognises.
        while (integerDigits.startsWith(u'0'))
            integerDigits.remove(0, 1);
    }

    bool isZero() const
    {
        return integerDigits.isEmpty() && std::all_of(fractionDigits.cbegin(), fractionDigits.cend(), [](QChar c) { return c == u'0'; });
    }

private:
    static QString incremented(QString digits)
    {
        // Adds one from the last digit, turning 9s into 0s; only a string of all 9s reaches the
        // end and gets a leading 1.
        for (qsizetype i = digits.size() - 1; i >= 0; --i) {
            if (digits.at(i) == u'9') {
                digits[i] = u'0';
            } else {
                digits[i] = QChar(digits.at(i).unicode() + 1);
                return digits;
            }
        }
        return u'1' + digits;
    }
};

// Places the integer digits right-aligned into the placeholders; the leftmost placeholder
// takes every digit that does not fit, and a '0' placeholder forces a digit from its place on.
QString layOutIntegerPart(const QString &pictureIntegerPart, const QString &integerDigits)
{
    QList<qsizetype> placeholderSlots;
    for (qsizetype i = 0; i < pictureIntegerPart.size(); ++i) {
        if (isPlaceholder(pictureIntegerPart.at(i)))
            placeholderSlots.append(i);
    }
    if (placeholderSlots.isEmpty())
        return pictureIntegerPart + integerDigits;

    qsizetype mandatory = 0;
    // The first '0' from the left makes it and every placeholder after it mandatory: "#0#" gives
    // two, so a zero prints as "00".
    for (qsizetype s = 0; s < placeholderSlots.size(); ++s) {
        if (pictureIntegerPart.at(placeholderSlots.at(s)) == u'0') {
            mandatory = placeholderSlots.size() - s;
            break;
        }
    }
    QString digits = integerDigits;
    if (digits.size() < mandatory)
        digits = digits.rightJustified(mandatory, u'0');

    QString out;
    qsizetype remaining = digits.size();
    qsizetype nextSlot = placeholderSlots.size() - 1;
    // Works right to left with literals kept where they stand; a placeholder without a digit
    // prints nothing.
    for (qsizetype i = pictureIntegerPart.size() - 1; i >= 0; --i) {
        const QChar c = pictureIntegerPart.at(i);
        if (!isPlaceholder(c)) {
            out.prepend(c);
            continue;
        }
        // The leftmost placeholder takes every remaining digit: 12345 in "##0" gives "123", then
        // "4", then "5".
        if (nextSlot == 0) {
            out.prepend(digits.left(remaining));
            remaining = 0;
        } else if (remaining > 0) {
            out.prepend(digits.at(remaining - 1));
            --remaining;
        }
        --nextSlot;
    }
    return out;
}

// Fraction digits in order; a '#' placeholder drops its digit when it and every digit after
// it are zeros; the decimal separator only appears in front of a shown digit.
QString layOutFractionPart(const QString &pictureFractionPart, const QString &fractionDigits, QChar decimalSeparator)
{
    qsizetype lastShown = -1;
    qsizetype digitIndex = 0;
    for (const QChar c : pictureFractionPart) {
        if (!isPlaceholder(c))
            continue;
        // A '0' placeholder shows its digit, zero or not; since the second pass prints every index
        // up to lastShown, a later shown digit also shows the '#' digits before it.
        if (c == u'0' || fractionDigits.at(digitIndex) != u'0')
            lastShown = digitIndex;
        ++digitIndex;
    }

    QString out;
    digitIndex = 0;
    for (const QChar c : pictureFractionPart) {
        if (!isPlaceholder(c)) {
            out.append(c);
            continue;
        }
        if (digitIndex <= lastShown)
            out.append(fractionDigits.at(digitIndex));
        ++digitIndex;
    }
    // With "0.##" and digits "50" only index 0 is shown, giving ",5"; with "00" nothing is shown
    // and no separator is added.
    return lastShown >= 0 ? decimalSeparator + out : out;
}

QString formatMagnitude(const PictureSection &section, const RoundedDigits &digits, QChar decimalSeparator)
{
    return layOutIntegerPart(section.integerPart, digits.integerDigits)
        + layOutFractionPart(section.fractionPart, digits.fractionDigits, decimalSeparator);
}

QString formatWithoutPicture(double value, QChar decimalSeparator)
{
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    text.replace(u'.', decimalSeparator);
    return text == u"-0" ? QStringLiteral("0") : text;
}

} // namespace

QString formatNumber(double value, const QString &picture, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");

    const qsizetype split = picture.indexOf(u';');
    // Only the section before the first ';' decides whether a picture applies at all.
    const PictureSection positive(split < 0 ? picture : picture.left(split));
    if (!positive.hasPlaceholders())
        return formatWithoutPicture(value, decimalSeparator);

    // Text after a second ';' is ignored, and an empty negative section counts as none.
    const QString negativePicture = split < 0 ? QString() : picture.mid(split + 1).section(u';', 0, 0);
    const bool hasNegativePicture = !negativePicture.isEmpty();
    const PictureSection negative(negativePicture);

    if (value < 0) {
        const PictureSection &used = hasNegativePicture ? negative : positive;
        const RoundedDigits digits(-value, used.decimals());
        // A negative that rounds to zero, such as -0.04 with "0.0", falls through to the positive
        // picture and prints "0,0".
        if (!digits.isZero()) {
            const QString magnitude = formatMagnitude(used, digits, decimalSeparator);
            return hasNegativePicture ? magnitude : u'-' + magnitude;
        }
    }
    return formatMagnitude(positive, RoundedDigits(std::fabs(value), positive.decimals()), decimalSeparator);
}
