#pragma once

#include <QString>

#include <array>
#include <optional>

// Every reading and fact the site reports, by name. Each one is replaced as a
// whole by the report that carries it.
enum class Reading {
    // VHF repeater
    VhfReceiver,          // on/off: the receiver hears a signal ("Rx")
    VhfReceivedLevel,     // level, dBm
    VhfTransmitter,       // on/off ("Tx"); its power is the rated figure while on
    VhfRelaying,          // on/off
    VhfLastOpening,       // text: when the repeater last opened, as the site writes it
    SpeechSynthesis,      // on/off: the speech synthesis is transmitting
    // UHF repeater
    UhfReceiver,
    UhfReceivedLevel,
    UhfTransmitter,
    UhfRelaying,
    UhfLastOpening,
    UhfStandingWaveRatio,     // measurement, none when the site has no reading
    UhfAmplifierTemperature,  // measurement, °C
    // ATV repeater
    AtvReceiver,          // on/off: the 438.5 MHz receiver is active
    AtvReceivedLevel,     // level, dBm, of the 438.5 MHz receiver
    AtvTransmitterPower,  // on/off: the 1255 MHz transmitter's power
    MatrixInput,          // choice: the video matrix input on the air, 1 to 8
    LocalCamera,          // choice: the local camera shown, 1 to 4
    // Shared
    EventLine,            // the latest ATV transmitter switching or update notice
    ServerVersion,        // text
    LatestClientVersion,  // text: the newest panel version the site offers
    OwnPublicAddress,     // text: the address this panel reaches the site from
    ConnectedStations,    // the list of stations connected to the site
    StationDetails,       // the details of the station last asked about
};
inline constexpr int ReadingCount = int(Reading::StationDetails) + 1;

// How a reading's value is kept, which tells the accessor that reads it.
enum class ReadingKind { Switch, Level, Measurement, Text, Choice, EventLine, Stations, StationDetails };
ReadingKind kindOf(Reading reading);

// A received level: the characters as the site sent them, which the meters
// show as their caption even when they do not read as a number, and the last
// report that did read as one.
struct ReceivedLevel
{
    QString reportedText;
    std::optional<int> dBm;
    QString dBmText;  // the characters of the report that gave dBm

    bool operator==(const ReceivedLevel &) const = default;
};

// The 1255 MHz transmitter switched by a station.
enum class AtvDirection { ToTransmission, ToReception };

// The line that the ATV transmitter's switching reports and the update
// notice share: whichever came last, the notice standing out until a
// switching report comes.
struct EventLine
{
    enum class Shows { Nothing, UpdateNotice, TransmitterSwitching };
    Shows shows = Shows::Nothing;
    QString latestClientFile;                          // the notice's file
    AtvDirection direction = AtvDirection::ToReception; // the switching's direction
    QString actor;                                      // who switched, six characters as sent
    bool highlighted = false;

    bool operator==(const EventLine &) const = default;
};

// One row of the connected stations, texts as the site sent them, blanks included.
struct ConnectedStation
{
    QString callSign;  // ten characters
    QString locator;   // six characters
    bool highlighted = false;
    bool voip = false;  // connected by voice over IP

    bool isEmpty() const { return callSign.trimmed().isEmpty(); }
    bool operator==(const ConnectedStation &) const = default;
};
inline constexpr int StationRows = 22;
using StationList = std::array<ConnectedStation, StationRows>;

// What the site tells about the station the operator asked about.
enum class StationDetail { PanelVersion, Name, Email, PublicAddress, Locator, Locality, FirstName };
inline constexpr int StationDetailCount = int(StationDetail::FirstName) + 1;
