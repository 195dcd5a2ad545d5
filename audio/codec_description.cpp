/*
 * Turns a wave format into the codec label's text: the tag's name from a table of ranges, the
 * sample rate with its thousands grouped by the locale's separator, the sample width and the
 * channels.
 */
#include "audio/codec_description.h"

#include <array>

namespace {

struct TagName
{
    quint16 first;
    quint16 last;
    const char *name;
};

// Searched in order, and the first range holding the tag wins; tags 112 to 115 all give "VOXW".
constexpr std::array kTagNames{
    TagName{1, 1, "PCM"},       TagName{2, 2, "ADPCM"},     TagName{3, 3, "IEEEF"},
    TagName{6, 6, "ALaw"},      TagName{7, 7, "MuLaw"},     TagName{8, 8, "DTS"},
    TagName{17, 17, "IMA"},     TagName{34, 34, "DSP.TS"},  TagName{49, 49, "GSM"},
    TagName{66, 66, "G.723"},   TagName{80, 80, "MPEG"},    TagName{85, 85, "MP3"},
    TagName{112, 115, "VOXW"},  TagName{304, 306, "ACELP"}, TagName{352, 352, "MSA"},
};

QString groupedByThree(qint64 value, const QString &separator)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Inserts a separator every three digits from the right: 44100 becomes "44,100" and 8000
    // becomes "8,000". The sign is set aside and put back in front.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, separator);
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

QString waveTagName(quint16 tag)
{
    for (const TagName &entry : kTagNames) {
        if (tag >= entry.first && tag <= entry.last)
            return QString::fromLatin1(entry.name);
    }
    return QLatin1Char('#') + QString::number(tag);
}

QString codecDescription(const WaveFormat &format, const QLocale &locale)
{
    QString separator = locale.groupSeparator();
    // A locale with no group separator falls back to a comma.
    if (separator.isEmpty())
        separator = QStringLiteral(",");
    QString channels;
    if (format.channels == 1)
        channels = QStringLiteral("Mono");
    else if (format.channels == 2)
        channels = QStringLiteral("Stereo");
    else
        channels = QString::number(format.channels) + QStringLiteral(" channels");
    return waveTagName(format.tag) + QStringLiteral(": ") + groupedByThree(format.samplesPerSec, separator)
           + QStringLiteral(" Hz; ") + QString::number(format.bitsPerSample) + QStringLiteral(" Bit; ") + channels;
}
