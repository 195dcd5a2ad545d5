/*
 * Turns each SiteState signal into calls on the matching parts of the main window. The constructor
 * runs one bind step per group of signals: switches, levels, measurements and texts, ATV,
 * stations, and messages and versions. Each lambda switches on the Reading it receives and ignores
 * readings it does not show. Some handlers also read values from the state, such as the transmit
 * power or the latest client file. Each connection uses the window as its context, so the
 * connections end when the window is destroyed.
 */
#include "app/site_state_binding.h"

#include "site/site_state.h"
#include "views/atv_tab.h"
#include "views/local_cameras_window.h"
#include "views/main_window.h"
#include "views/messaging_panel.h"
#include "views/reception_window.h"
#include "views/station_details_window.h"
#include "views/stations_panel.h"
#include "views/system_tab.h"
#include "views/uhf_tab.h"
#include "views/vhf_tab.h"

#include <QCoreApplication>

namespace {

// The event line's text follows its kind: empty for Nothing, the notice with the latest client
// file for an update, and the switching direction followed by the actor for the transmitter.
QString eventLineText(const EventLine &line)
{
    switch (line.shows) {
    case EventLine::Shows::Nothing:
        return {};
    case EventLine::Shows::UpdateNotice:
        return QCoreApplication::translate("SiteStateBinding", "Une version plus récente de client est disponible : ") + line.latestClientFile;
    case EventLine::Shows::TransmitterSwitching:
        return (line.direction == AtvDirection::ToTransmission
                    ? QCoreApplication::translate("SiteStateBinding", "Passage en Emission 1255 Mhz. Action ")
                    : QCoreApplication::translate("SiteStateBinding", "Passage en Réception 1255 Mhz. Action "))
               + line.actor;
    }
    // A value outside the listed kinds gives an empty line.
    return {};
}

// Each station detail has a window field except Name, which maps to nothing; the stations binding
// then shows that text as the station's name.
std::optional<StationDetailsWindow::Detail> shownDetail(StationDetail detail)
{
    using D = StationDetailsWindow::Detail;
    switch (detail) {
    case StationDetail::PanelVersion:
        return D::PanelVersion;
    case StationDetail::Email:
        return D::Email;
    case StationDetail::PublicAddress:
        return D::PublicAddress;
    case StationDetail::Locator:
        return D::Locator;
    case StationDetail::Locality:
        return D::Locality;
    case StationDetail::FirstName:
        return D::FirstName;
    case StationDetail::Name:
        break;
    }
    return std::nullopt;
}

} // namespace

SiteStateBinding::SiteStateBinding(const SiteState &state, MainWindow &window, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_window(window)
{
    setObjectName(QStringLiteral("SiteStateBinding"));
    bindSwitches();
    bindLevels();
    bindMeasurementsAndTexts();
    bindAtv();
    bindStations();
    bindMessagesAndVersions();
}

void SiteStateBinding::bindSwitches()
{
    // The transmitter cases also read the transmit power from the state, and for the ATV
    // transmitter power only that power is shown. Readings not listed here are ignored.
    connect(&m_state, &SiteState::switchReported, &m_window, [this](Reading reading, bool on) {
        switch (reading) {
        case Reading::VhfReceiver:
            m_window.vhfTab().showReceiver(on);
            break;
        case Reading::VhfTransmitter:
            m_window.vhfTab().showTransmitter(on, m_state.transmitPowerW(reading));
            break;
        case Reading::VhfRelaying:
            m_window.vhfTab().showRelaying(on);
            break;
        case Reading::SpeechSynthesis:
            m_window.vhfTab().showSpeechSynthesis(on);
            break;
        case Reading::UhfReceiver:
            m_window.uhfTab().showReceiver(on);
            break;
        case Reading::UhfTransmitter:
            m_window.uhfTab().showTransmitter(on, m_state.transmitPowerW(reading));
            break;
        case Reading::UhfRelaying:
            m_window.uhfTab().showRelaying(on);
            break;
        case Reading::AtvReceiver:
            m_window.atvTab().showReceiverActive(on);
            break;
        case Reading::AtvTransmitterPower:
            m_window.atvTab().showTransmitPower(m_state.transmitPowerW(reading));
            break;
        default:
            break;
        }
    });
}

// The meters' captions show the characters as they came; their pointers, and
// the ATV tab's level text, the last report that read as a number.
void SiteStateBinding::bindLevels()
{
    connect(&m_state, &SiteState::levelReported, &m_window, [this](Reading reading, const ReceivedLevel &level) {
        switch (reading) {
        case Reading::VhfReceivedLevel:
            m_window.vhfTab().showReceivedLevel(level.reportedText, level.dBm);
            break;
        case Reading::UhfReceivedLevel:
            m_window.uhfTab().showReceivedLevel(level.reportedText, level.dBm);
            break;
        case Reading::AtvReceivedLevel:
            // The reception window always gets both the text and the optional value. The ATV tab's
            // text changes only when the report held a number, so a report that does not parse
            // keeps the last numeric text.
            m_window.receptionWindow().showReceivedLevel(level.reportedText, level.dBm);
            if (level.dBm)
                m_window.atvTab().showReceivedLevel(level.dBmText);
            break;
        default:
            break;
        }
    });
}

// A measurement the site has no reading for shows as 0.
void SiteStateBinding::bindMeasurementsAndTexts()
{
    connect(&m_state, &SiteState::measurementReported, &m_window,
            [this](Reading reading, std::optional<double> value) {
                // Only two UHF readings are shown; for example, a missing standing wave ratio
                // shows as 0.0.
                if (reading == Reading::UhfStandingWaveRatio)
                    m_window.uhfTab().showStandingWaveRatio(value.value_or(0.0));
                else if (reading == Reading::UhfAmplifierTemperature)
                    m_window.uhfTab().showAmplifierTemperature(value.value_or(0.0));
            });
    connect(&m_state, &SiteState::textReported, &m_window, [this](Reading reading, const QString &text) {
        switch (reading) {
        case Reading::VhfLastOpening:
            m_window.vhfTab().showLastOpening(text);
            break;
        case Reading::UhfLastOpening:
            m_window.uhfTab().showLastOpening(text);
            break;
        case Reading::ServerVersion:
            m_window.systemTab().showServerVersion(text);
            break;
        case Reading::OwnPublicAddress:
            m_window.showPublicAddress(text);
            break;
        default:
            break;
        }
    });
}

void SiteStateBinding::bindAtv()
{
    connect(&m_state, &SiteState::matrixInputReported, &m_window,
            [this](int input) { m_window.atvTab().showMatrixInput(input); });
    connect(&m_state, &SiteState::localCameraReported, &m_window,
            [this](int camera) { m_window.localCamerasWindow().showSelectedCamera(camera); });
    connect(&m_state, &SiteState::eventLineChanged, &m_window,
            [this](const EventLine &line) { m_window.showEventLine(eventLineText(line), line.highlighted); });
}

void SiteStateBinding::bindStations()
{
    connect(&m_state, &SiteState::stationsReported, &m_window, [this](const StationList &stations) {
        // Rows run from 1 to StationRows, and row n shows entry n - 1 of the list; every row is
        // rewritten on each report.
        for (int row = 1; row <= StationRows; ++row) {
            const ConnectedStation &station = stations[std::size_t(row - 1)];
            m_window.stationsPanel().showStation(row, station.callSign, station.highlighted, station.voip,
                                                 station.locator);
        }
    });
    connect(&m_state, &SiteState::stationDetailReported, &m_window,
            [this](StationDetail detail, const QString &text) {
                // A detail with a window field goes to that field, and Name goes to the station
                // name.
                if (const auto shown = shownDetail(detail))
                    m_window.stationDetailsWindow().showDetail(*shown, text);
                else
                    m_window.stationDetailsWindow().showStationName(text);
            });
}

// A received message is one line: the sender's six characters, "-" and the text.
void SiteStateBinding::bindMessagesAndVersions()
{
    connect(&m_state, &SiteState::directMessageReceived, &m_window,
            [this](const QString &sender, const QString &text) {
                // For example, the sender "ABC123" and the text "bonjour" give the line
                // "ABC123-bonjour".
                m_window.messagingPanel().appendReceivedMessage(sender + u'-' + text);
            });
    connect(&m_state, &SiteState::latestClientVersionReported, &m_window,
            [this] { m_window.systemTab().showLatestClientFile(m_state.latestClientFile()); });
}
