/*
 * Loads the whole file into memory and walks the RIFF chunks that follow the 12-byte header. It
 * fills the struct from the `fmt `, `fact` and `data` chunks and skips every other chunk. A later
 * chunk with the same id overwrites an earlier one. A chunk that claims more bytes than remain, a
 * missing format or empty data all give nullopt.
 */
#pragma once

#include "audio/wave_format.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <optional>

// A RIFF WAVE file as an encoder wrote it: the `fmt ` chunk's format, the
// sample count of its `fact` chunk (or of the PCM data when it has none) and
// the encoded bytes of its `data` chunk.
struct WaveFile
{
    WaveFormat format;
    qint64 samples = 0;
    QByteArray data;

    static std::optional<WaveFile> read(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = file.readAll();
        if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
            return std::nullopt;
        WaveFile wave;
        bool hasFormat = false;
        for (qsizetype at = 12; at + 8 <= bytes.size();) {
            const QByteArray id = bytes.mid(at, 4);
            const qsizetype size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
            // A size past the end rejects the whole file; the chunk is not clipped.
            if (size > bytes.size() - at - 8)
                return std::nullopt;
            const char *body = bytes.constData() + at + 8;
            if (id == "fmt " && size >= 16) {
                wave.format.tag = qFromLittleEndian<quint16>(body);
                wave.format.channels = qFromLittleEndian<quint16>(body + 2);
                wave.format.samplesPerSec = int(qFromLittleEndian<quint32>(body + 4));
                wave.format.avgBytesPerSec = int(qFromLittleEndian<quint32>(body + 8));
                wave.format.blockAlign = qFromLittleEndian<quint16>(body + 12);
                wave.format.bitsPerSample = qFromLittleEndian<quint16>(body + 14);
                if (size >= 18) {
                    const qsizetype extra = qFromLittleEndian<quint16>(body + 16);
                    // The extra block is clipped to what the chunk holds. For example, 22 declared
                    // extra bytes in a 20-byte chunk keep only 2.
                    wave.format.extraData = QByteArray(body + 18, qMin(extra, size - 18));
                }
                hasFormat = true;
            } else if (id == "fact" && size >= 4) {
                wave.samples = qFromLittleEndian<quint32>(body);
            } else if (id == "data") {
                wave.data = QByteArray(body, size);
            }
            // RIFF pads odd-sized chunks with one byte, so a 3-byte chunk advances the position by
            // 8 + 3 + 1 = 12.
            at += 8 + size + (size & 1);
        }
        if (!hasFormat || wave.data.isEmpty())
            return std::nullopt;
        // A missing or zero fact count falls back to whole blocks of data. For example, 1000 bytes
        // at blockAlign 4 give 250 samples.
        if (wave.samples == 0 && wave.format.blockAlign > 0)
            wave.samples = wave.data.size() / wave.format.blockAlign;
        return wave;
    }
};
