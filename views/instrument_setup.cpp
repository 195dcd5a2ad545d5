/*
 * Factory functions that create a named child of `parent` and give it the settings several windows
 * share. Each one returns the widget ready to be placed in a layout.
 */
#include "views/instrument_setup.h"

#include "views/named_widget.h"

#include <QCoreApplication>

ArcMeter *newReceptionMeter(QWidget *parent, const char *objectName)
{
    auto *meter = namedChild<ArcMeter>(parent, objectName);
    // The meter starts at -120 dBm, inside its -130 to -20 range, so the pointer sits near the low
    // end until the first report.
    meter->setRange(-130, -20);
    meter->setValueUnit(QStringLiteral("dBm"));
    // The value shows one decimal, while the scale marks show whole numbers.
    meter->setValueFormat(QStringLiteral("##0.0"));
    meter->setScaleFormat(QStringLiteral("##0"));
    meter->setScaleSteps(5);
    meter->setScaleSubSteps(2);
    meter->setPointerColour(QColor(0, 255, 0));
    meter->setScaleBackground(Qt::black);
    meter->setLimitLower(10);
    meter->setLimitUpper(90);
    meter->setCaption(QStringLiteral("???"));
    // On a large screen the dial grows, but not into a billboard.
    meter->setMaximumSize(440, 320);
    meter->setValue(-120);
    return meter;
}

// The caller sets the top of the range, the unit and the format. The bar always starts at 0 and
// reads 0.
VerticalBar *newVerticalBar(QWidget *parent, const char *objectName, const QString &caption,
                            double valueTo, const QString &unit, const QString &format)
{
    auto *bar = namedChild<VerticalBar>(parent, objectName);
    bar->setCaption(caption);
    bar->setRange(0, valueTo);
    bar->setValueUnit(unit);
    bar->setValueFormat(format);
    bar->setLimitLower(10);
    bar->setLimitUpper(90);
    bar->setValue(0);
    bar->setMaximumSize(110, 420);
    return bar;
}

Thermometer *newPaThermometer(QWidget *parent, const char *objectName)
{
    auto *thermometer = namedChild<Thermometer>(parent, objectName);
    thermometer->setCaption(QCoreApplication::translate("InstrumentSetup", "Température PA"));
    // The range and the starting value are fixed here. Callers give only the parent and the object
    // name.
    thermometer->setRange(10, 60);
    thermometer->setValueUnit(QStringLiteral("°C"));
    thermometer->setValueFormat(QStringLiteral("##0.0"));
    thermometer->setLimitLower(10);
    thermometer->setLimitUpper(90);
    thermometer->setValue(-60);
    thermometer->setMaximumSize(110, 420);
    return thermometer;
}

// If the caller gives no mode, the header's default, Lamp::Mode::Indicator, applies.
Lamp *newLamp(QWidget *parent, const char *objectName, const QString &caption, Lamp::Shape shape,
              const QColor &on, const QColor &off, Lamp::Mode mode)
{
    auto *lamp = namedChild<Lamp>(parent, objectName);
    lamp->setCaption(caption);
    lamp->setShape(shape);
    lamp->setColorOn(on);
    lamp->setColorOff(off);
    lamp->setMode(mode);
    return lamp;
}

// Lets colour buttons be made by the same kind of call as the other instruments.
ColourButton *newColourButton(QWidget *parent, const char *objectName, const QString &text)
{
    return namedChild<ColourButton>(parent, objectName, text);
}
