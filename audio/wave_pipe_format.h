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

    QByteArray shortRecord() const;
    QByteArray longRecord() const;
};
