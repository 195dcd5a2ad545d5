/*
 * Converts between QString and Windows-1252 bytes with one 32-entry table for bytes 0x80 to 0x9F.
 * Every other byte maps straight to the code point of the same value.
 */
#include "common/windows1252.h"

#include <array>

namespace {

// Bytes 0x80 to 0x9F; every other byte is the Latin-1 character of that value.
constexpr std::array<char16_t, 32> kHighBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

constexpr char kUnrepresentable = '?';

// ASCII and 0xA0 to 0xFF pass through. Any other unit is looked up in the table, and entry i
// becomes byte 0x80 + i. A unit the table lacks becomes "?".
char encodeUnit(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return char(unit);
    for (std::size_t i = 0; i < kHighBlock.size(); ++i) {
        if (kHighBlock[i] == unit)
            return char(0x80 + i);
    }
    return kUnrepresentable;
}

} // namespace

QByteArray toWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar unit = text.at(i);
        // A lone surrogate is not paired, so it goes to encodeUnit and comes out as one byte like
        // any other unit.
        if (unit.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            // One character outside the BMP: one "?", not one per half.
            ++i;
            bytes.append(kUnrepresentable);
            continue;
        }
        bytes.append(encodeUnit(unit.unicode()));
    }
    return bytes;
}

QString fromWindows1252(QByteArrayView bytes)
{
    // Exactly one character per byte, so the text is sized up front and filled through a raw
    // pointer.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const quint8 byte = quint8(c);
        *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(kHighBlock[byte - 0x80]) : QChar(byte);
    }
    return text;
}
