#pragma once

#include <QString>

#include <array>
#include <functional>

class ArcMeter;
class Beeper;
class Lamp;
class ShapeBlock;
class Thermometer;
class VerticalBar;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Everything the message interpreter writes, gathered by whoever owns the
// windows. Plain non-owning pointers: the windows own their widgets and outlive
// the interpreter. Members carry the names the panel knows the widgets by.
struct TelemetryView
{
    // Tab "Relais VHF - R7"
    Lamp *AbLED9 = nullptr;                 // "Rx"
    ArcMeter *Ab120Meter2 = nullptr;        // received level
    Lamp *AbLED10 = nullptr;                // "Tx"
    VerticalBar *AbVBar4 = nullptr;         // transmit power
    Lamp *AbLED3 = nullptr;                 // "Relayage"
    QLabel *Label10 = nullptr;              // last opening of the repeater
    Lamp *AbLED4 = nullptr;                 // speech synthesis "Transmission"

    // Tab "Relais UHF - FRU2x"
    Lamp *AbLED7 = nullptr;                 // "Rx"
    ArcMeter *Ab120Meter1 = nullptr;        // received level
    Lamp *AbLED8 = nullptr;                 // "Tx"
    VerticalBar *AbVBar3 = nullptr;         // transmit power
    VerticalBar *AbVBar5 = nullptr;         // standing-wave ratio
    Thermometer *AbThermometer1 = nullptr;  // power-amplifier temperature
    Lamp *AbLED1 = nullptr;                 // "Relayage "
    QLabel *Label2 = nullptr;               // last opening of the repeater

    // Tab "Relais ATV"
    Lamp *AbLED11 = nullptr;                // matrix inputs 1, 2, 3, 4, 7 and 8
    Lamp *AbLED12 = nullptr;
    Lamp *AbLED13 = nullptr;
    Lamp *AbLED14 = nullptr;
    Lamp *AbLED17 = nullptr;
    Lamp *AbLED18 = nullptr;
    ShapeBlock *Shape67 = nullptr;          // frame of the 438.5 MHz receiver
    QLabel *Label1 = nullptr;               // 438.5 MHz received level
    VerticalBar *AbVBar1 = nullptr;         // 1255 MHz transmit power

    // Tab "Informations Système / Mise à Jour"
    QLabel *Label15 = nullptr;              // "Version Serveur :"
    QLabel *Label16 = nullptr;              // "Dernière Version Client :"

    // Outside the tabs
    QLineEdit *Edit2 = nullptr;             // event line
    QLabel *Label7 = nullptr;               // "Mon IP  Publique "
    QPlainTextEdit *Memo6 = nullptr;        // received direct messages

    // "Connectés ": row k shows Edit(31+k), AbLED(31+k) and StaticText(1+k).
    struct StationRow
    {
        QLineEdit *callSign = nullptr;
        Lamp *voip = nullptr;
        QLabel *locator = nullptr;
    };
    static constexpr int StationRows = 22;
    std::array<StationRow, StationRows> stations{};

    // Station details window
    struct StationDetails
    {
        QWidget *window = nullptr;          // its title names the station
        QLabel *StaticText1 = nullptr;      // "Version du Panneau :"
        QLabel *StaticText2 = nullptr;      // "Adresse Email :"
        QLabel *StaticText3 = nullptr;      // "Adresse IP Publique :"
        QLabel *StaticText4 = nullptr;      // "Locator :"
        QLabel *StaticText5 = nullptr;      // "Localité :"
        QLabel *StaticText6 = nullptr;      // "Prénom :"
    } Form3;

    // "Réception 438.5 Mhz"
    struct Reception
    {
        ArcMeter *Ab120Meter2 = nullptr;
    } Form9;

    // "Caméras en Local"
    struct LocalCameras
    {
        Lamp *AbDBLED1 = nullptr;           // "Labo"
        Lamp *AbDBLED2 = nullptr;           // "Pylone"
        Lamp *AbDBLED3 = nullptr;           // "Local Radio"
        Lamp *AbDBLED4 = nullptr;           // "Extérieur (Accès Restreint)"
    } Form17;

    // The beep, and the setting "Bip si Message Reçu" read when a message arrives.
    Beeper *beeper = nullptr;
    std::function<bool()> beepSetting;
    // The panel's own version, which a version announcement is compared with.
    QString ownVersion;
};
