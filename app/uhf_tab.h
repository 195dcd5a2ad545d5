#pragma once

#include <QWidget>

class ArcMeter;
class ColourButton;
class Lamp;
class Thermometer;
class VerticalBar;
class QGroupBox;
class QLabel;

// Tab "Relais UHF - FRU2x": reception, repeater logic and emission.
class UhfTab : public QWidget
{
    Q_OBJECT
public:
    explicit UhfTab(QWidget *parent = nullptr);

    // "Réception UHF"
    ArcMeter *Ab120Meter1;
    QLabel *Label18;
    Lamp *AbLED7;
    // "Logique UHF "
    ColourButton *AbColBitBtn3;
    ColourButton *AbColBitBtn4;
    Lamp *AbLED1;
    QLabel *Label2;
    // "Emission UHF"
    QLabel *Label19;
    Lamp *AbLED8;
    VerticalBar *AbVBar3;
    VerticalBar *AbVBar5;
    Thermometer *AbThermometer1;

private:
    QGroupBox *buildReception();
    QGroupBox *buildLogic();
    QGroupBox *buildEmission();
};
