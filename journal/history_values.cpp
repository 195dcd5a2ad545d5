/*
 * Holds fixed tables of the series, with their French labels and units, and of the transmitter
 * bands. Lookups scan the rows rather than index them, so they do not rely on the stored numbers
 * being contiguous.
 */
#include "journal/history_values.h"

#include <QCoreApplication>

#include <array>

namespace {

constexpr std::array series{
    SeriesInfo{Series::VhfReceivedLevel, QT_TRANSLATE_NOOP("Series", "Niveau reçu VHF"), "dBm"},
    SeriesInfo{Series::UhfReceivedLevel, QT_TRANSLATE_NOOP("Series", "Niveau reçu UHF"), "dBm"},
    SeriesInfo{Series::AtvReceivedLevel, QT_TRANSLATE_NOOP("Series", "Niveau reçu 438.5 MHz"), "dBm"},
    SeriesInfo{Series::UhfStandingWaveRatio, QT_TRANSLATE_NOOP("Series", "R.O.S UHF"), ""},
    SeriesInfo{Series::UhfAmplifierTemperature, QT_TRANSLATE_NOOP("Series", "Température PA UHF"), "°C"},
};

constexpr std::array bands{TransmitterBand::Vhf, TransmitterBand::Uhf, TransmitterBand::Atv};

} // namespace

std::span<const SeriesInfo> allSeries()
{
    return series;
}

// A series with no row gives an empty string; the others are translated in context "Series".
QString seriesLabel(Series wanted)
{
    for (const SeriesInfo &info : series) {
        if (info.series == wanted)
            return QCoreApplication::translate("Series", info.label);
    }
    return {};
}

// Turns a stored number back into a Series. A number no row holds, such as 0 or 6, gives nullopt.
std::optional<Series> seriesFromNumber(int number)
{
    for (const SeriesInfo &info : series) {
        if (int(info.series) == number)
            return info.series;
    }
    return std::nullopt;
}

std::span<const TransmitterBand> allTransmitterBands()
{
    return bands;
}
