/*
 * Converts between Windows-1252 bytes and QString with one table for the bytes 0x80 to 0x9F. Every
 * other byte maps to the code point of equal value.
 */
#include "app/windows1252.h"

#include <array>

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> upperControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char replacementByte = '?';

char encodeOne(char32_t codePoint)
{
    // This is the fast path: U+00E9 lies in 0xA0 to 0xFF and becomes byte 0xE9 unchanged.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    // Otherwise the 32 entries are searched in order, and a match at index i gives byte 0x80 + i.
    for (std::size_t i = 0; i < upperControlRange.size(); ++i) {
        if (upperControlRange[i] == codePoint)
            return static_cast<char>(0x80 + i);
    }
    return replacementByte;
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    // The text gets one QChar per byte, so it is as long as the input and the loop writes every
    // slot.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        *out++ = (value >= 0x80 && value < 0xA0) ? QChar(upperControlRange[value - 0x80])
                                                 : QChar(value);
    }
    return text;
}

QByteArray encodeWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        // A lone surrogate keeps its own value, finds no table entry and becomes '?'.
        char32_t codePoint = unit.unicode();
        // A surrogate pair is one character and so one "?", not two.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(unit, text[i + 1]);
            ++i;
        }
        bytes.append(encodeOne(codePoint));
    }
    return bytes;
}
