#pragma once

#include "audio/wave_format.h"

#include <QLocale>
#include <QString>

// The short name the panel gives a wave format tag ("GSM", "MP3"...), or "#"
// and the tag in decimal.
QString waveTagName(quint16 tag);

// The codec label's text for a compressed format, e.g. "GSM: 8,000 Hz; 0 Bit;
// Mono", the rate grouped by three with the locale's thousands separator.
QString codecDescription(const WaveFormat &format, const QLocale &locale = QLocale());
