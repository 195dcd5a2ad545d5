#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <optional>

// The record that announces a stream's format along the pipe chain and in the
// server's format packet. The short form carries the PCM side only; the long
// form adds how the codec is to be found.
struct WavePipeFormat
{
    static constexpr int ShortSize = 20;
    static constexpr int LongSize = 154;
    static constexpr int DriverLibraryChars = 64;

    enum DriverMode : quint32 { Acm = 0, Installable = 1, Internal = 2, OpenH323Plugin = 3 };

    // The largest stream the panel plays: 8 channels of 32-bit samples at
    // 384 kHz, beyond any sound card. The codec and the output size their input
    // queues from the format (5 chunks of at most 491,520 bytes), so they
    // refuse a record beyond it rather than let a server choose their memory.
    static constexpr quint32 MaxSamplesPerSec = 384000;
    static constexpr quint32 MaxBitsPerSample = 32;
    static constexpr quint32 MaxChannels = 8;

    quint32 formatTag = 1;
    quint32 samplesPerSec = 44100;
    quint32 bitsPerSample = 16;
    quint32 numChannels = 2;
    // Only a long record sets these.
    bool hasDriver = false;
    quint32 driverMode = Acm;
    QString driverLibrary;

    // Nothing for fewer than 20 bytes; 20 to 153 bytes set the first four fields.
    static std::optional<WavePipeFormat> parse(QByteArrayView record);

    bool isPlayable() const
    {
        return samplesPerSec <= MaxSamplesPerSec && bitsPerSample <= MaxBitsPerSample && numChannels <= MaxChannels;
    }

    QByteArray shortRecord() const;
    QByteArray longRecord() const;
};
