#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, the single-byte code page of everything the panel sends,
// receives and stores. Our own table rather than QStringConverter: Qt has no
// such codec without ICU, and the ICU encoder writes 0x1A for a character the
// code page lacks where the panel writes "?".
//
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) decode to the C1 controls of the same value and encode back, so any
// byte sequence survives a decode/encode round trip.

QByteArray toWindows1252(const QString &text);
QString fromWindows1252(QByteArrayView bytes);
