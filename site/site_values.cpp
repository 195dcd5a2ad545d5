/*
 * Gives each Reading the kind of value it is kept as, which SiteState's accessors and reports
 * assert before touching a slot's field. Every enumerator is listed with no default, so a compiler
 * that warns on an unhandled enum case flags a new Reading missing here.
 */
#include "site/site_values.h"

#include <QtGlobal>

ReadingKind kindOf(Reading reading)
{
    switch (reading) {
    case Reading::VhfReceiver:
    case Reading::VhfTransmitter:
    case Reading::VhfRelaying:
    case Reading::SpeechSynthesis:
    case Reading::UhfReceiver:
    case Reading::UhfTransmitter:
    case Reading::UhfRelaying:
    case Reading::AtvReceiver:
    case Reading::AtvTransmitterPower:
        return ReadingKind::Switch;
    case Reading::VhfReceivedLevel:
    case Reading::UhfReceivedLevel:
    case Reading::AtvReceivedLevel:
        return ReadingKind::Level;
    case Reading::UhfStandingWaveRatio:
    case Reading::UhfAmplifierTemperature:
        return ReadingKind::Measurement;
    case Reading::VhfLastOpening:
    case Reading::UhfLastOpening:
    case Reading::ServerVersion:
    case Reading::LatestClientVersion:
    case Reading::OwnPublicAddress:
        return ReadingKind::Text;
    case Reading::MatrixInput:
    case Reading::LocalCamera:
        return ReadingKind::Choice;
    case Reading::EventLine:
        return ReadingKind::EventLine;
    case Reading::ConnectedStations:
        return ReadingKind::Stations;
    case Reading::StationDetails:
        return ReadingKind::StationDetails;
    }
    // Reached only for a value outside the enumerators; the return keeps compilers that require
    // one content.
    Q_UNREACHABLE();
    return ReadingKind::Text;
}
