/*
 * Reads and writes the format record as little-endian 32-bit fields at fixed byte offsets. parse
 * fills a WavePipeFormat from any record of at least 20 bytes, and from a long one also takes the
 * driver mode and library name. shortRecord and longRecord write the same layout back, the long
 * one built on the short one. Bytes no field covers are zero when written and ignored when read.
 */
#include "audio/wave_pipe_format.h"

#include <QtEndian>

namespace {

constexpr int TagOffset = 0;
constexpr int RateOffset = 4;
constexpr int BitsOffset = 8;
constexpr int ChannelsOffset = 12;
// The driver library name starts at byte 24 as up to 64 UTF-16 units, each stored little-endian.
constexpr int DriverModeOffset = 20;
constexpr int DriverLibraryOffset = 24;

quint32 readField(QByteArrayView record, int offset)
{
    return qFromLittleEndian<quint32>(record.data() + offset);
}

void writeField(QByteArray &record, int offset, quint32 value)
{
    qToLittleEndian<quint32>(value, record.data() + offset);
}

} // namespace

std::optional<WavePipeFormat> WavePipeFormat::parse(QByteArrayView record)
{
    if (record.size() < ShortSize)
        return std::nullopt;
    WavePipeFormat format;
    format.formatTag = readField(record, TagOffset);
    format.samplesPerSec = readField(record, RateOffset);
    format.bitsPerSample = readField(record, BitsOffset);
    format.numChannels = readField(record, ChannelsOffset);
    if (record.size() >= LongSize) {
        format.hasDriver = true;
        format.driverMode = readField(record, DriverModeOffset);
        const auto *units = reinterpret_cast<const uchar *>(record.data() + DriverLibraryOffset);
        // The name ends at the first zero unit, or after 64 units when there is none.
        for (int i = 0; i < DriverLibraryChars; ++i) {
            const char16_t unit = qFromLittleEndian<quint16>(units + 2 * i);
            if (unit == 0)
                break;
            format.driverLibrary.append(QChar(unit));
        }
    }
    return format;
}

QByteArray WavePipeFormat::shortRecord() const
{
    QByteArray record(ShortSize, '\0');
    writeField(record, TagOffset, formatTag);
    writeField(record, RateOffset, samplesPerSec);
    writeField(record, BitsOffset, bitsPerSample);
    writeField(record, ChannelsOffset, numChannels);
    return record;
}

QByteArray WavePipeFormat::longRecord() const
{
    QByteArray record = shortRecord();
    record.resize(LongSize, '\0');
    writeField(record, DriverModeOffset, driverMode);
    // Longer names are cut to 64 units; a shorter one is followed by the zero fill from resize,
    // which parse reads as its end.
    const QString library = driverLibrary.left(DriverLibraryChars);
    auto *units = reinterpret_cast<uchar *>(record.data() + DriverLibraryOffset);
    for (qsizetype i = 0; i < library.size(); ++i)
        qToLittleEndian<quint16>(library.at(i).unicode(), units + 2 * i);
    return record;
}
