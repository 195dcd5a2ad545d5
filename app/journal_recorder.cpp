/*
 * Turns SiteState's reports and the panel's own actions into journal entries. Each handler decides
 * whether a report is a change worth an event and passes it to record(), which stamps it with the
 * site's clock. Levels and measurements go to the store as chart samples, and transmitter switches
 * as on/off periods. State kept between calls filters out repeats: the last opening texts, the
 * transmitter flags, the pending first station list, the versions seen and the station whose
 * details were asked for. onLinkConnected() resets part of it, and onLinkDisconnected() ends
 * charts and periods through markSilence().
 */
#include "app/journal_recorder.h"

#include "control/command_description.h"
#include "journal/journal_store.h"
#include "site/site_state.h"

namespace {

// Only these readings are charted; for any other, onLevel and onMeasurement record nothing.
std::optional<Series> seriesOf(Reading reading)
{
    switch (reading) {
    case Reading::VhfReceivedLevel:
        return Series::VhfReceivedLevel;
    case Reading::UhfReceivedLevel:
        return Series::UhfReceivedLevel;
    case Reading::AtvReceivedLevel:
        return Series::AtvReceivedLevel;
    case Reading::UhfStandingWaveRatio:
        return Series::UhfStandingWaveRatio;
    case Reading::UhfAmplifierTemperature:
        return Series::UhfAmplifierTemperature;
    default:
        return std::nullopt;
    }
}

// Transmitter readings become on/off periods; m_transmitterOn is indexed by band minus one.
std::optional<TransmitterBand> bandOf(Reading reading)
{
    switch (reading) {
    case Reading::VhfTransmitter:
        return TransmitterBand::Vhf;
    case Reading::UhfTransmitter:
        return TransmitterBand::Uhf;
    case Reading::AtvTransmitterPower:
        return TransmitterBand::Atv;
    default:
        return std::nullopt;
    }
}

// Who a row of the list is, as the journal compares them.
QString stationKey(const ConnectedStation &station)
{
    // Trimmed and upper-cased, so " f1abc" and "F1ABC" count as one station.
    return station.callSign.trimmed().toUpper();
}

} // namespace

JournalRecorder::JournalRecorder(JournalStore &store, const SiteState &state, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_state(state)
{
    setObjectName(QStringLiteral("JournalRecorder"));
    connect(&state, &SiteState::switchReported, this, &JournalRecorder::onSwitch);
    connect(&state, &SiteState::levelReported, this, &JournalRecorder::onLevel);
    connect(&state, &SiteState::measurementReported, this, &JournalRecorder::onMeasurement);
    connect(&state, &SiteState::textReported, this, &JournalRecorder::onText);
    connect(&state, &SiteState::atvSwitched, this, [this](AtvDirection direction, const QString &actor) {
        record(EventKind::AtvSwitching, actor,
               direction == AtvDirection::ToTransmission ? tr("Passage en émission") : tr("Passage en réception"));
    });
    connect(&state, &SiteState::matrixInputReported, this, [this](int input, std::optional<int> previous) {
        // The first report, with no previous value, is also recorded; a repeated input makes no
        // event.
        if (previous != input)
            record(EventKind::MatrixInput, {}, tr("Entrée %1").arg(input));
    });
    connect(&state, &SiteState::localCameraReported, this, [this](int camera, std::optional<int> previous) {
        if (previous != camera)
            record(EventKind::LocalCamera, {}, tr("Caméra %1").arg(camera));
    });
    connect(&state, &SiteState::stationsReported, this, &JournalRecorder::onStations);
    connect(&state, &SiteState::stationDetailReported, this, &JournalRecorder::onStationDetail);
    connect(&state, &SiteState::directMessageReceived, this,
            [this](const QString &sender, const QString &text) { record(EventKind::MessageReceived, sender, text); });
    connect(&state, &SiteState::latestClientVersionReported, this, &JournalRecorder::onVersion);
}

void JournalRecorder::record(EventKind kind, const QString &callSign, const QString &detail)
{
    m_store.record(JournalEvent{m_state.now(), kind, callSign, detail});
}

void JournalRecorder::onSwitch(Reading reading, bool on, bool wasOn)
{
    if (const std::optional<TransmitterBand> band = bandOf(reading)) {
        // Every report: the store keeps only the changes.
        m_transmitterOn[std::size_t(*band) - 1] = on;
        m_store.recordTransmitter({*band, m_state.now(), on});
    }
    // Only a change makes an event, while the transmitter report above is passed on every time.
    if (on == wasOn)
        return;
    switch (reading) {
    case Reading::VhfRelaying:
        return record(EventKind::Relaying, {}, on ? tr("Relais VHF ouvert") : tr("Relais VHF fermé"));
    case Reading::UhfRelaying:
        return record(EventKind::Relaying, {}, on ? tr("Relais UHF ouvert") : tr("Relais UHF fermé"));
    case Reading::VhfReceiver:
        return record(EventKind::Receiver, {}, on ? tr("Réception VHF : signal reçu") : tr("Réception VHF : plus de signal"));
    case Reading::UhfReceiver:
        return record(EventKind::Receiver, {}, on ? tr("Réception UHF : signal reçu") : tr("Réception UHF : plus de signal"));
    case Reading::AtvReceiver:
        return record(EventKind::Receiver, {}, on ? tr("Récepteur 438,5 MHz actif") : tr("Récepteur 438,5 MHz au repos"));
    case Reading::VhfTransmitter:
        return record(EventKind::Transmitter, {}, on ? tr("Émetteur VHF en émission") : tr("Émetteur VHF arrêté"));
    case Reading::UhfTransmitter:
        return record(EventKind::Transmitter, {}, on ? tr("Émetteur UHF en émission") : tr("Émetteur UHF arrêté"));
    case Reading::AtvTransmitterPower:
        return record(EventKind::Transmitter, {},
                      on ? tr("Émetteur 1255 MHz : puissance en marche") : tr("Émetteur 1255 MHz : puissance coupée"));
    default:
        return;
    }
}

// "N/A" or characters that are not a number: a gap in the chart.
void JournalRecorder::onLevel(Reading reading, const ReceivedLevel &level)
{
    const std::optional<Series> series = seriesOf(reading);
    if (!series)
        return;
    // A dBm value is charted only when the reported text is exactly its number's text; otherwise
    // the sample is stored as a gap.
    const bool readsAsNumber = level.dBm && level.reportedText == level.dBmText;
    m_store.recordSample({*series, m_state.now(), readsAsNumber ? std::optional<double>(*level.dBm) : std::nullopt});
}

void JournalRecorder::onMeasurement(Reading reading, std::optional<double> value)
{
    if (const std::optional<Series> series = seriesOf(reading))
        m_store.recordSample({*series, m_state.now(), value});
}

void JournalRecorder::onText(Reading reading, const QString &text)
{
    if (reading != Reading::VhfLastOpening && reading != Reading::UhfLastOpening)
        return;
    const bool vhf = reading == Reading::VhfLastOpening;
    // Index 0 is VHF and 1 is UHF. Only a text that differs from the last one kept makes an event.
    // The text kept is untrimmed, while the event shows it trimmed.
    QString &last = m_lastOpenings[vhf ? 0 : 1];
    if (text == last)
        return;
    last = text;
    record(EventKind::LastOpening, {},
           (vhf ? tr("Dernière ouverture VHF : %1") : tr("Dernière ouverture UHF : %1")).arg(text.trimmed()));
}

void JournalRecorder::onStations(const StationList &stations, const StationList &previous)
{
    // The first list after a connection is recorded as stations present, not as arrivals, because
    // the previous list dates from before the link. std::exchange clears the flag.
    if (std::exchange(m_firstListPending, false)) {
        for (const ConnectedStation &station : stations) {
            if (!station.isEmpty())
                record(EventKind::StationPresent, station.callSign, station.locator.trimmed());
        }
        return;
    }
    // Stations are compared by stationKey, so a row whose call sign differs only in case or blanks
    // neither arrives nor leaves.
    QSet<QString> before;
    for (const ConnectedStation &station : previous) {
        if (!station.isEmpty())
            before.insert(stationKey(station));
    }
    QSet<QString> now;
    for (const ConnectedStation &station : stations) {
        if (station.isEmpty())
            continue;
        now.insert(stationKey(station));
        if (!before.contains(stationKey(station)))
            record(EventKind::StationArrived, station.callSign, station.locator.trimmed());
    }
    for (const ConnectedStation &station : previous) {
        if (!station.isEmpty() && !now.contains(stationKey(station)))
            record(EventKind::StationLeft, station.callSign, {});
    }
}

// The details come as several reports: one event for them all, naming only
// the station.
void JournalRecorder::onStationDetail()
{
    // m_detailsAskedFor is set only when a detail request is sent. Clearing it here means the
    // later reports of the same batch make no event until the next request.
    if (const std::optional<QString> callSign = std::exchange(m_detailsAskedFor, std::nullopt))
        record(EventKind::StationDetails, *callSign, {});
}

void JournalRecorder::onVersion(const QString &name)
{
    // One event per version name per connection; onLinkConnected() empties the set.
    if (m_versionsThisConnection.contains(name))
        return;
    m_versionsThisConnection.insert(name);
    record(EventKind::VersionAnnounced, {}, name);
}

void JournalRecorder::onLinkConnected(const QString &remote)
{
    // The next station list is treated as the first again, and versions may be announced afresh.
    m_firstListPending = true;
    m_versionsThisConnection.clear();
    record(EventKind::LinkConnected, {}, remote);
}

void JournalRecorder::onLinkDisconnected(const QString &reason)
{
    record(EventKind::LinkDisconnected, {}, reason);
    // The disconnection is recorded before markSilence() adds its samples and ends its periods.
    markSilence();
}

void JournalRecorder::markSilence()
{
    // One timestamp for all. Every series gets a gap sample, while only bands flagged on get an
    // off record, and each such band gets it once.
    const qint64 now = m_state.now();
    for (const SeriesInfo &info : allSeries())
        m_store.recordSample({info.series, now, std::nullopt});
    for (const TransmitterBand band : allTransmitterBands()) {
        bool &on = m_transmitterOn[std::size_t(band) - 1];
        if (std::exchange(on, false))
            m_store.recordTransmitter({band, now, false});
    }
}

void JournalRecorder::onCommandGiven(const CommandRequest &request, bool sent)
{
    QString callSign;
    // Numbers 1..StationRows pick row number - 1; any other number leaves the call sign empty.
    if (request.id == CommandId::RequestStationDetails && request.number >= 1 && request.number <= StationRows) {
        callSign = m_state.stations()[std::size_t(request.number - 1)].callSign;
        if (sent)
            m_detailsAskedFor = callSign;
    }
    // An unsent command is recorded whatever it is. A sent direct message is recorded with its
    // text, and any other sent command with its description.
    if (!sent)
        return record(EventKind::CommandNotSent, callSign, unsentCommandDetail(describeCommand(request)));
    if (request.id == CommandId::SendDirectMessage)
        return record(EventKind::MessageSent, {}, request.text);
    record(EventKind::CommandSent, callSign, describeCommand(request));
}

void JournalRecorder::onListeningStarted(const QString &server)
{
    record(EventKind::ListeningStarted, {}, server);
}

void JournalRecorder::onListeningStopped(const QString &codecHeard)
{
    // An empty codec name is recorded as "aucun son reçu".
    record(EventKind::ListeningStopped, {}, codecHeard.isEmpty() ? tr("aucun son reçu") : codecHeard);
}

void JournalRecorder::onDownloadStarted(const QString &remoteFile)
{
    record(EventKind::TransferStarted, {}, remoteFile);
}

void JournalRecorder::onDownloadFinished(const QString &remoteFile)
{
    record(EventKind::TransferFinished, {}, remoteFile);
}

void JournalRecorder::onDownloadFailed(const QString &remoteFile, const QString &error)
{
    record(EventKind::TransferFailed, {}, tr("%1 : %2").arg(remoteFile, error));
}
