#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The settings file and the site's texts are single-byte Windows-1252. Our own
// table keeps the conversion independent of how Qt was built (with or without
// ICU) and lets us choose what happens to a character the code page lacks.

// Every byte decodes: the five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the C1 control of the same value, as Windows
// does, so that they survive a round trip.
QString decodeWindows1252(QByteArrayView bytes);

// A character the code page cannot hold becomes one "?" (a character outside
// the Basic Multilingual Plane included), never a control byte.
QByteArray encodeWindows1252(QStringView text);
