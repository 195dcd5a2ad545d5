#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>

// The measured series of the history. The numbers are stored in the
// database: give a new series a new number, never reuse or change one.
enum class Series {
    VhfReceivedLevel = 1,        // dBm
    UhfReceivedLevel = 2,        // dBm
    AtvReceivedLevel = 3,        // dBm, the 438.5 MHz receiver
    UhfStandingWaveRatio = 4,
    UhfAmplifierTemperature = 5, // °C
};

// The transmitters whose on/off periods the history shows as bands. Stored
// numbers too.
enum class TransmitterBand {
    Vhf = 1,
    Uhf = 2,
    Atv = 3,  // the 1255 MHz transmitter's power
};

struct SeriesInfo
{
    Series series;
    const char *label;  // French: translated in context "Series"
    const char *unit;
};
std::span<const SeriesInfo> allSeries();
QString seriesLabel(Series series);
std::optional<Series> seriesFromNumber(int number);

std::span<const TransmitterBand> allTransmitterBands();

// One reading of a series. No value is a gap: the site said "N/A" or sent
// characters that did not read as a number; the chart breaks its line there.
// The recorder should also give a gap for each series when the link drops,
// so that a chart does not join the readings across the silence.
// At most one sample a second is kept per series: the first of each second,
// stored at the start of its second; later ones of the same second are
// dropped, except a gap, which then takes the next second.
struct Sample
{
    Series series = Series::VhfReceivedLevel;
    qint64 timeMs = 0;  // UTC milliseconds since the epoch
    std::optional<double> value;

    bool operator==(const Sample &) const = default;
};

// A transmitter switched on or off: the history's bands are built from these
// changes (the journal's Transmitter events are text for the operator). The
// recorder gives both; the store keeps a change only when the state differs
// from the last one it kept.
struct TransmitterChange
{
    TransmitterBand band = TransmitterBand::Vhf;
    qint64 timeMs = 0;
    bool on = false;

    bool operator==(const TransmitterChange &) const = default;
};
