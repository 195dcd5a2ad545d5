/*
 * Builds each state report the panels read as a fixed code followed by its field. Small helpers
 * turn booleans into '1' or '0' and the repeater into its digit, and number, time and call-sign
 * fields are cut and then padded so every report of a kind has the same length.
 */
#include "tools/site_simulator/site_reports.h"

#include <algorithm>

namespace SiteReports {

namespace {

char flag(bool on)
{
    return on ? '1' : '0';
}

// UHF takes digit 1 and VHF digit 2 in every repeater code, so relaying(Repeater::Vhf, true) gives
// "40221".
char repeaterDigit(Repeater repeater)
{
    return repeater == Repeater::Uhf ? '1' : '2';
}

QByteArray coded(const char *code, char last)
{
    return QByteArray(code) + last;
}

// Formats with fixed decimals, cuts to DecimalWidth and pads blanks on the left: 7.5 with one
// decimal gives " 7.5", and 123.456 with two gives "123.46", cut to "123.".
QByteArray decimalText(double value, int decimals)
{
    return QByteArray::number(value, 'f', decimals).left(DecimalWidth).rightJustified(DecimalWidth, ' ');
}

} // namespace

QByteArray relaying(Repeater repeater, bool on)
{
    return coded("402", repeaterDigit(repeater)) + flag(on);
}

QByteArray lastOpening(Repeater repeater, const QDateTime &time)
{
    return coded("403", repeaterDigit(repeater)) + openingTimeText(time);
}

QByteArray receiverHearing(Repeater repeater, bool on)
{
    return coded("701", repeaterDigit(repeater)) + flag(on);
}

QByteArray transmitterKeyed(Repeater repeater, bool on)
{
    return coded("702", repeaterDigit(repeater)) + flag(on);
}

QByteArray receiverLevel(Repeater repeater, const QByteArray &levelText)
{
    return coded("521", repeaterDigit(repeater)) + levelText;
}

QByteArray atvReceiverHearing(bool on)
{
    return coded("7013", flag(on));
}

QByteArray atvReceiverLevel(const QByteArray &levelText)
{
    return QByteArray("5213") + levelText;
}

QByteArray atvTransmitterPower(bool on)
{
    return coded("7024", flag(on));
}

QByteArray atvTransmitterSwitch(bool transmitting, const QByteArray &whoActed)
{
    // The who-acted field is always six characters, so the report is "401", the flag and six more.
    return coded("401", flag(transmitting)) + callSignField(whoActed);
}

QByteArray standingWaveRatio(std::optional<double> ratio)
{
    // Without a ratio the field is the three characters "N/A" rather than the four of a number.
    return QByteArray("501") + (ratio ? decimalText(*ratio, 2) : QByteArray("N/A"));
}

QByteArray paTemperature(double celsius)
{
    return QByteArray("502") + decimalText(celsius, 1);
}

QByteArray speechSynthesis(bool on)
{
    return coded("801", flag(on));
}

QByteArray matrixInput(int input)
{
    // The input is added to '0', so input 7 gives "6017".
    return coded("601", char('0' + input));
}

QByteArray localCamera(int camera)
{
    return coded("602", char('0' + camera));
}

QByteArray levelText(int dBm, LevelStyle style)
{
    // The clamp keeps the text at four characters. With -85, BlankPadded gives " -85", and
    // ZeroPadded pads 85 to "085" to give "-085". A level of 0 or above always pads with blanks,
    // so 5 gives "   5".
    dBm = std::clamp(dBm, -999, 9999);
    if (style == LevelStyle::BlankPadded || dBm >= 0)
        return QByteArray::number(dBm).rightJustified(LevelWidth, ' ');
    return '-' + QByteArray::number(-dBm).rightJustified(LevelWidth - 1, '0');
}

QByteArray openingTimeText(const QDateTime &time)
{
    // The pattern already yields 17 Latin-1 characters; the cut and the padding still force
    // OpeningTimeWidth whatever toString returns.
    const QByteArray text = time.toString(QStringLiteral("dd/MM/yy hh:mm:ss")).toLatin1();
    return text.left(OpeningTimeWidth).leftJustified(OpeningTimeWidth, ' ');
}

QByteArray callSignField(QByteArrayView callSign)
{
    // "F1ABCDE" is cut to "F1ABCD" and "F1AB" becomes "F1AB  ".
    return callSign.first(std::min<qsizetype>(callSign.size(), 6)).toByteArray().leftJustified(6, ' ');
}

} // namespace SiteReports
