/*
 * Holds the site's readings in one Slot per Reading, indexed by the enum's value, with the event
 * line, the station list and the station details kept beside them. Each report writes its slot,
 * stamps it through stamp() with the clock's time and the current link session, then emits its
 * kind's signal followed by readingReported(). isCurrent() compares a slot's session with
 * m_linkSession, which linkCameUp() advances, so a link going down and up makes every reading
 * stale until it is reported again.
 */
#include "site/site_state.h"

SiteState::SiteState(QString ownVersion, Clock clock, QObject *parent)
    : QObject(parent)
    , m_ownVersion(std::move(ownVersion))
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
}

bool SiteState::isOn(Reading reading) const
{
    // The kind is checked only by Q_ASSERT in debug builds; otherwise the slot's field is read
    // whatever the reading.
    Q_ASSERT(kindOf(reading) == ReadingKind::Switch);
    return slot(reading).on;
}

double SiteState::transmitPowerW(Reading transmitter) const
{
    if (!isOn(transmitter))
        return 0.0;
    // A Switch reading that is not a transmitter falls to the default and gives 0, even while on.
    switch (transmitter) {
    case Reading::VhfTransmitter:
        return VhfRatedPowerW;
    case Reading::UhfTransmitter:
        return UhfRatedPowerW;
    case Reading::AtvTransmitterPower:
        return AtvRatedPowerW;
    default:
        return 0.0;
    }
}

ReceivedLevel SiteState::receivedLevel(Reading reading) const
{
    Q_ASSERT(kindOf(reading) == ReadingKind::Level);
    return slot(reading).level;
}

std::optional<double> SiteState::measurement(Reading reading) const
{
    Q_ASSERT(kindOf(reading) == ReadingKind::Measurement);
    return slot(reading).measurement;
}

QString SiteState::text(Reading reading) const
{
    Q_ASSERT(kindOf(reading) == ReadingKind::Text);
    return slot(reading).text;
}

std::optional<int> SiteState::matrixInput() const
{
    return slot(Reading::MatrixInput).choice;
}

std::optional<int> SiteState::localCamera() const
{
    return slot(Reading::LocalCamera).choice;
}

QString SiteState::stationDetail(StationDetail detail) const
{
    return m_details[std::size_t(detail)];
}

QString SiteState::latestClientFile() const
{
    const Slot &latest = slot(Reading::LatestClientVersion);
    // A reportedAtMs of 0 means never announced, so the result is empty until then; an announced
    // "2.4" gives "2.4.zip".
    return latest.reportedAtMs ? latest.text + QStringLiteral(".zip") : QString();
}

bool SiteState::latestClientDiffersFromOwn() const
{
    const Slot &latest = slot(Reading::LatestClientVersion);
    // Before any announcement this is false, even though the empty text differs from our version.
    return latest.reportedAtMs && latest.text != m_ownVersion;
}

QDateTime SiteState::reportedAt(Reading reading) const
{
    const qint64 ms = slot(reading).reportedAtMs;
    return ms ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC) : QDateTime();
}

bool SiteState::isCurrent(Reading reading) const
{
    const Slot &reported = slot(reading);
    // All three must hold: for a reading reported in session 3, a drop and a new link (session 4)
    // leave it not current until the site reports it again.
    return m_linkUp && reported.reportedAtMs != 0 && reported.linkSession == m_linkSession;
}

void SiteState::linkCameUp()
{
    m_linkUp = true;
    // The session advances even when the link was already up, so the reports made before this call
    // stop being current.
    ++m_linkSession;
    emit linkChanged(true);
}

void SiteState::linkWentDown()
{
    // Only a real change emits; the values are left as they are.
    if (!m_linkUp)
        return;
    m_linkUp = false;
    emit linkChanged(false);
}

void SiteState::stamp(Reading reading)
{
    // A clock that answers 0 would read as "never reported".
    Slot &reported = slot(reading);
    reported.reportedAtMs = qMax<qint64>(1, m_clock());
    reported.linkSession = m_linkSession;
}

void SiteState::reportSwitch(Reading reading, bool on)
{
    Q_ASSERT(kindOf(reading) == ReadingKind::Switch);
    Slot &target = slot(reading);
    // Taken before the write so that listeners can tell a change from a repeated report.
    const bool wasOn = target.on;
    target.on = on;
    stamp(reading);
    emit switchReported(reading, on, wasOn);
    emit readingReported(reading);
}

void SiteState::reportLevel(Reading reading, const QString &text, std::optional<int> dBm)
{
    Q_ASSERT(kindOf(reading) == ReadingKind::Level);
    ReceivedLevel &level = slot(reading).level;
    level.reportedText = text;
    // A report that does not read as a number changes only the caption: "-87" then "---" leaves
    // reportedText "---" with dBm -87 and dBmText "-87".
    if (dBm) {
        level.dBm = dBm;
        level.dBmText = text;
    }
    stamp(reading);
    emit levelReported(reading, level);
    emit readingReported(reading);
}

void SiteState::reportMeasurement(Reading reading, std::optional<double> value)
{
    Q_ASSERT(kindOf(reading) == ReadingKind::Measurement);
    slot(reading).measurement = value;
    stamp(reading);
    emit measurementReported(reading, value);
    emit readingReported(reading);
}

void SiteState::reportText(Reading reading, const QString &text)
{
    // LatestClientVersion must go through reportLatestClientVersion(), which also updates the
    // event line.
    Q_ASSERT(kindOf(reading) == ReadingKind::Text && reading != Reading::LatestClientVersion);
    slot(reading).text = text;
    stamp(reading);
    emit textReported(reading, text);
    emit readingReported(reading);
}

void SiteState::reportChoice(Reading reading, int value)
{
    Slot &target = slot(reading);
    // Read before the write: empty on the first report.
    const std::optional<int> previous = target.choice;
    target.choice = value;
    stamp(reading);
    // reportChoice() is called only for MatrixInput and LocalCamera, so the other branch is the
    // camera.
    if (reading == Reading::MatrixInput)
        emit matrixInputReported(value, previous);
    else
        emit localCameraReported(value, previous);
    emit readingReported(reading);
}

void SiteState::reportMatrixInput(int input)
{
    Q_ASSERT(input >= 1 && input <= 8);
    reportChoice(Reading::MatrixInput, input);
}

void SiteState::reportLocalCamera(int camera)
{
    Q_ASSERT(camera >= 1 && camera <= 4);
    reportChoice(Reading::LocalCamera, camera);
}

void SiteState::reportAtvSwitching(std::optional<AtvDirection> direction, const QString &actor)
{
    // Every switching report takes the highlight away. With a direction the line turns to the
    // switching; without one it keeps what it showed, the update notice included, only plain.
    m_eventLine.highlighted = false;
    if (direction) {
        m_eventLine.shows = EventLine::Shows::TransmitterSwitching;
        m_eventLine.direction = *direction;
        m_eventLine.actor = actor;
    }
    // The event line is stamped either way, since the site did report it.
    stamp(Reading::EventLine);
    if (direction)
        emit atvSwitched(*direction, actor);
    emit eventLineChanged(m_eventLine);
    emit readingReported(Reading::EventLine);
}

// Any difference from our own version is news, older or newer: the notice
// comes with every announcement until the versions agree.
void SiteState::reportLatestClientVersion(const QString &name)
{
    slot(Reading::LatestClientVersion).text = name;
    stamp(Reading::LatestClientVersion);
    // An exact string comparison: any difference, older or newer, counts.
    const bool differs = name != m_ownVersion;
    emit latestClientVersionReported(name, differs);
    emit readingReported(Reading::LatestClientVersion);
    if (!differs)
        return;
    m_eventLine.shows = EventLine::Shows::UpdateNotice;
    // The slot was stamped above, so this already gives the ".zip" name rather than an empty one.
    m_eventLine.latestClientFile = latestClientFile();
    m_eventLine.highlighted = true;
    stamp(Reading::EventLine);
    emit eventLineChanged(m_eventLine);
    emit readingReported(Reading::EventLine);
}

void SiteState::reportStations(const StationList &stations)
{
    // The old list is copied before it is replaced, so listeners can compare the rows.
    const StationList previous = m_stations;
    m_stations = stations;
    stamp(Reading::ConnectedStations);
    emit stationsReported(m_stations, previous);
    emit readingReported(Reading::ConnectedStations);
}

void SiteState::reportStationDetail(StationDetail detail, const QString &text)
{
    // All details share one slot, StationDetails, stamped by any one of them.
    m_details[std::size_t(detail)] = text;
    stamp(Reading::StationDetails);
    emit stationDetailReported(detail, text);
    emit readingReported(Reading::StationDetails);
}

void SiteState::reportDirectMessage(const QString &sender, const QString &text)
{
    // Direct messages are not kept or stamped: they are only passed on to the listeners.
    emit directMessageReceived(sender, text);
}
