#pragma once

#include "widgets/arc_meter.h"
#include "widgets/colour_button.h"
#include "widgets/lamp.h"
#include "widgets/thermometer.h"
#include "widgets/vertical_bar.h"

// The configurations that several windows share, written once.

// Received field strength, -130 to -20 dBm, caption "???" until the first report.
ArcMeter *newReceptionMeter(QWidget *parent, const char *objectName);

// Transmitter power or standing-wave ratio bar.
VerticalBar *newVerticalBar(QWidget *parent, const char *objectName, const QString &caption,
                            double valueTo, const QString &unit, const QString &format);

// Power amplifier temperature, 10 to 60 °C, reading -60 until the first report.
Thermometer *newPaThermometer(QWidget *parent, const char *objectName);

Lamp *newLamp(QWidget *parent, const char *objectName, const QString &caption, Lamp::Shape shape,
              const QColor &on, const QColor &off, Lamp::Mode mode = Lamp::Mode::Indicator);

ColourButton *newColourButton(QWidget *parent, const char *objectName, const QString &text);
