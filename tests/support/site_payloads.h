#pragma once

#include <QByteArray>

// Payloads as the site writes them, for the tests that feed the interpreter.
namespace SitePayloads {

// One record of the stations list: highlight and VoIP flags, locator, call sign.
inline QByteArray stationRecord(const char flags[3], const QByteArray &locator, const QByteArray &callSign)
{
    return QByteArray(flags) + locator.leftJustified(6, ' ', true) + callSign.leftJustified(10, ' ', true);
}

// A list of 22 stations "F1ABC" … "F22ABC" at "JN10AB" … "JN31AB": row 1
// highlighted, row 2 highlighted and by voice over IP, row 3 by voice over IP.
inline QByteArray fullStationList()
{
    QByteArray payload("182");
    for (int k = 0; k < 22; ++k) {
        const char *flags = k == 0 ? "10" : k == 1 ? "11" : k == 2 ? "01" : "00";
        payload += stationRecord(flags, "JN" + QByteArray::number(10 + k) + "AB", "F" + QByteArray::number(k + 1) + "ABC");
    }
    return payload;
}

} // namespace SitePayloads
