#pragma once

#include <QWidget>

class ArcMeter;
class ColourButton;
class Lamp;
class LevelBar;
class Thermometer;
class VerticalBar;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// Tab "Relais VHF - R7": reception, emission, repeater logic with audio
// listening and speech synthesis. Members are named as the rest of the panel
// knows them; the widgets are owned by the tab through Qt parenthood.
class VhfTab : public QWidget
{
    Q_OBJECT
public:
    explicit VhfTab(QWidget *parent = nullptr);

    // "Réception VHF"
    ArcMeter *Ab120Meter2;
    QLabel *Label20;
    Lamp *AbLED9;
    // "Emission VHF "
    QLabel *Label21;
    Lamp *AbLED10;
    VerticalBar *AbVBar4;
    VerticalBar *AbVBar6;
    Thermometer *AbThermometer2;
    // "Logique VHF "
    ColourButton *AbColBitBtn5;
    ColourButton *AbColBitBtn6;
    Lamp *AbLED3;
    QLabel *Label10;
    // "Ecoute Audio  "
    LevelBar *AbBar1;
    ColourButton *AbColBitBtn7;
    ColourButton *AbColBitBtn8;
    Lamp *AbLED5;
    QLabel *Label11;
    QLabel *Label12;
    // "Synthese Vocale  "
    Lamp *AbLED4;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QGroupBox *RadioGroup1;
    QLineEdit *Edit1;
    QLineEdit *Edit3;
    QLineEdit *Edit4;

private:
    QGroupBox *buildReception();
    QGroupBox *buildEmission();
    QGroupBox *buildLogic();
    QGroupBox *buildAudioListening(QWidget *parent);
    QGroupBox *buildSpeechSynthesis(QWidget *parent);
};
