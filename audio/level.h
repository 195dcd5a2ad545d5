#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// The sound level as the panel shows it. A volume is the root mean square of
// one channel's samples on the 16-bit scale (0 to 32768 for 16-bit audio).

// Root mean square of channel `channel` of interleaved PCM with `bitsPerSample`
// of 8, 16 or 32; 0 for anything it cannot measure.
quint32 channelVolume(QByteArrayView pcm, int bitsPerSample, int channels, int channel);

// 0 below 32, 300 from 32768 on, else 100 × log10(volume ÷ 32) to the nearest
// integer (ties to even).
int LevelPercent(quint32 volume);

// What the level bar shows: 0.4 per level percent, 0 to 120.4.
double levelBarValue(quint32 volume);
