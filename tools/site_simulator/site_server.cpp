/*
 * Accepts panel connections on a TCP server and gives each one either a ScenarioPlayer running the
 * configured script or a live PanelSession. Live sessions share one SiteModel, StationTable and
 * FaultDrill. Commands pass through the model, and the reports it returns go to every live
 * session. Identity changes rebuild the stations list and send it again. While the rate is above
 * zero and at least one live session exists, a beat timer paces the activity payloads to the
 * configured rate. Close and reset drills drop a live connection either after a payload or on
 * their own timer. An ending connection lowers the count, and its owner is deleted later.
 */
#include "tools/site_simulator/site_server.h"

#include "tools/site_simulator/panel_connection.h"
#include "tools/site_simulator/panel_session.h"
#include "tools/site_simulator/scenario_player.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <array>
#include <cstdio>

namespace {

// Fast enough for any rate up to a payload per 10 ms on each beat; slower
// rates get one beat per payload.
int beatIntervalMs(int rate)
{
    // Rate 10 gives 100 ms. Rate 0 is treated as 1 and gives 1000 ms. Rate 5000 gives 0 ms,
    // clamped up to 10.
    return std::clamp(1000 / std::max(rate, 1), 10, 1000);
}

// The seed of the fault drills, apart from the activity's so that turning
// the drills on does not change what the site says.
constexpr quint32 FaultSeedSalt = 0x9E3779B9u;

} // namespace

// m_activity and m_faults are built from m_model and m_config, which works because those two
// members are declared before them; reordering the declarations would hand them uninitialised
// members.
SiteServer::SiteServer(SiteServerConfig config, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_server(new QTcpServer(this))
    , m_beat(new QTimer(this))
    , m_scheduledDisruption(new QTimer(this))
    , m_activity(m_model, m_config.seed)
    , m_faults(m_config.faults, m_config.seed ^ FaultSeedSalt)
{
    // The rate is clamped before the beat interval is derived from it. A negative connection limit
    // becomes 0, which refuses every connection.
    m_config.rate = std::clamp(m_config.rate, 0, SiteServerConfig::MaxRate);
    m_config.maxConnections = std::max(m_config.maxConnections, 0);
    m_beat->setInterval(beatIntervalMs(m_config.rate));
    connect(m_beat, &QTimer::timeout, this, &SiteServer::beat);
    connect(m_server, &QTcpServer::newConnection, this, &SiteServer::acceptPending);
    // Visitors are added only to a live, active site; scripted connections never touch the table.
    if (m_config.rate > 0 && !m_config.script)
        addVisitingStations();
    if (m_config.disruptEveryMs > 0 && !m_config.script) {
        m_scheduledDisruption->setInterval(m_config.disruptEveryMs);
        // Only a drop that finds a connection takes its turn, so that both
        // kinds happen however long the panels take to come back.
        connect(m_scheduledDisruption, &QTimer::timeout, this, [this] {
            // A tick that finds no live session is skipped without calling scheduledDisruption, so
            // the drill's turn is not used up.
            if (!m_sessions.empty())
                disrupt(m_faults.scheduledDisruption());
        });
        m_scheduledDisruption->start();
    }
}

// The live site has visitors of its own, so a lone panel sees a list with
// stations in it, one of them on voice over IP.
void SiteServer::addVisitingStations()
{
    struct Visitor
    {
        const char *callSign;
        const char *locator;
        const char *firstName;
        const char *locality;
        bool voip;
    };
    static constexpr Visitor visitors[] = {
        {"F1GUE", "JN23AB", "Guy", "Valbrune", false},
        {"F4VIS", "JN24CD", "Vis\xe9", "Saint-Andr\xe9", true},
        {"F6OPS", "JN13EF", "Olivier", "Montagnac", false},
    };
    // Visitor keys count down from the top of quint64, far from the session keys that m_nextKey
    // counts up from 1. No session ever removes them, and they stay in rows 1 to 3.
    quint64 key = std::numeric_limits<quint64>::max();
    for (const Visitor &visitor : visitors) {
        StationRecord station;
        station.callSign = visitor.callSign;
        station.locator = visitor.locator;
        station.firstName = visitor.firstName;
        station.locality = visitor.locality;
        // The e-mail is the lower-cased call sign at a fixed domain.
        station.email = QByteArray(visitor.callSign).toLower() + "@example.org";
        station.panelVersion = m_config.latestVersion;
        station.publicAddress = "192.0.2.1";
        station.voip = visitor.voip;
        m_stations.upsert(key--, station);
    }
}

bool SiteServer::listen(QString *error)
{
    if (m_server->listen(m_config.address, m_config.port))
        return true;
    if (error)
        *error = m_server->errorString();
    return false;
}

QHostAddress SiteServer::address() const
{
    return m_server->serverAddress();
}

quint16 SiteServer::port() const
{
    return m_server->serverPort();
}

void SiteServer::acceptPending()
{
    // Drains every pending connection in one call. The limit counts scripted and live connections
    // alike, and a refused socket is aborted and freed without being counted.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        if (m_connectionCount >= m_config.maxConnections) {
            log(QStringLiteral("refused %1: too many connections").arg(socket->peerAddress().toString()));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto *connection = new PanelConnection(socket, this);
        // The count rises before the session or script starts, so the log and the signal show the
        // new total.
        ++m_connectionCount;
        log(QStringLiteral("panel connected from %1 (%2 connected)")
                .arg(QString::fromLatin1(connection->peerAddressText()))
                .arg(m_connectionCount));
        if (m_config.script)
            startScript(connection);
        else
            startLiveSession(connection);
        emit connectionCountChanged(m_connectionCount);
    }
}

void SiteServer::startLiveSession(PanelConnection *connection)
{
    // A connection is handed the drill only when at least one fault kind is enabled.
    if (m_config.faults.toInt() != 0)
        connection->setFaultDrill(&m_faults);
    // Each session takes a fresh key, which also becomes its key in the stations table.
    auto *session = new PanelSession(m_nextKey++, connection, this);
    session->setLatestVersion(m_config.latestVersion);
    connect(session, &PanelSession::stationChanged, this, [this, session] { stationChanged(session); });
    connect(session, &PanelSession::detailsRequested, this, [this, session](int row) { sendDetails(session, row); });
    connect(session, &PanelSession::directMessage, this, &SiteServer::broadcast);
    connect(session, &PanelSession::commandReceived, this,
            [this, session](const QByteArray &command) { obey(session, command); });
    connect(session, &PanelSession::ended, this, [this, session] { sessionEnded(session); });
    m_sessions.push_back(session);

    connection->send(QByteArray("102") + m_config.serverVersion);
    connection->send(QByteArray("101") + m_config.latestVersion);
    connection->send(QByteArray("201") + connection->peerAddressText());
    // The new panel is not in this list yet; it joins the table only once stationChanged finds its
    // call sign.
    connection->send(m_stations.listPayload());
    for (const QByteArray &report : m_model.stateReports())
        connection->send(report);
    // The first live session starts the beat.
    updateBeat();
}

void SiteServer::startScript(PanelConnection *connection)
{
    // Dereferencing the script relies on acceptPending calling this only when a script is set.
    auto *player = new ScenarioPlayer(*m_config.script, connection, m_config.expectTimeoutMs, this);
    connect(player, &ScenarioPlayer::expectTimedOut, this, [](int line) {
        std::fprintf(stderr, "site-simulator: script line %d: nothing expected came, closing\n", line);
    });
    connect(player, &ScenarioPlayer::ended, this, [this, player] { connectionEnded(player); });
    player->start();
}

// Shared by scripts and live sessions. Deletion is deferred because this runs from the owner's own
// ended signal.
void SiteServer::connectionEnded(QObject *owner)
{
    --m_connectionCount;
    log(QStringLiteral("panel left (%1 connected)").arg(m_connectionCount));
    owner->deleteLater();
    emit connectionCountChanged(m_connectionCount);
}

void SiteServer::sessionEnded(PanelSession *session)
{
    // The tally is printed from the connection before the session is deleted later.
    if (m_config.tally)
        printTally(*session->connection());
    // The session is erased first, so the list broadcast below does not write to the panel that is
    // leaving.
    std::erase(m_sessions, session);
    if (m_stations.remove(session->key()))
        broadcastList();
    updateBeat();
    connectionEnded(session);
}

void SiteServer::stationChanged(PanelSession *session)
{
    // A session that has lost its call sign leaves the list. The list is sent again only if it was
    // there.
    if (!session->hasCallSign()) {
        if (m_stations.remove(session->key()))
            broadcastList();
        return;
    }
    const bool arriving = !m_stations.contains(session->key());
    const QByteArray before = m_stations.listPayload();
    m_stations.upsert(session->key(), session->station());
    // An arrival always rebroadcasts, even at row 23 where the payload does not change. An update
    // rebroadcasts only when the visible list differs, so an e-mail change alone sends nothing.
    if (arriving || m_stations.listPayload() != before)
        broadcastList();
}

void SiteServer::sendDetails(PanelSession *session, int row)
{
    const StationRecord *station = m_stations.atRow(row);
    // An empty or out-of-range row answers nothing.
    if (!station)
        return;
    const std::array<QByteArray, 7> details{
        QByteArray("202") + station->panelVersion,
        QByteArray("203") + station->callSign,
        QByteArray("204") + station->email,
        QByteArray("205") + station->publicAddress,
        QByteArray("206") + station->locator,
        QByteArray("207") + station->locality,
        QByteArray("208") + station->firstName,
    };
    for (const QByteArray &detail : details)
        session->connection()->send(detail);
}

// Every live session gets the payload, including the one whose action caused it; connections no
// longer open are skipped.
void SiteServer::broadcast(const QByteArray &payload)
{
    // A copy: a panel may drop out while we write to the others.
    const std::vector<PanelSession *> sessions = m_sessions;
    for (PanelSession *session : sessions) {
        if (session->connection()->isOpen())
            session->connection()->send(payload);
    }
}

void SiteServer::broadcastList()
{
    broadcast(m_stations.listPayload());
}

void SiteServer::obey(PanelSession *session, const QByteArray &command)
{
    // An unknown command brings back no reports, so nothing is broadcast; it is still logged as
    // ignored.
    const CommandOutcome outcome = m_model.apply(command);
    if (m_config.verbose) {
        // The log shows the trimmed call sign and at most 80 characters of the command.
        log(QStringLiteral("%1 %2: %3")
                .arg(QString::fromLatin1(session->station().callSign.trimmed()),
                     outcome.accepted ? QStringLiteral("command") : QStringLiteral("ignored"),
                     QString::fromLatin1(command.left(80))));
    }
    for (const QByteArray &report : outcome.reports)
        broadcast(report);
}

void SiteServer::updateBeat()
{
    const bool wanted = m_config.rate > 0 && !m_sessions.empty();
    // Returning when nothing changes keeps a running beat from restarting its clock.
    if (wanted == m_beat->isActive())
        return;
    if (wanted) {
        // Restarting the clock and the count means time spent with no session is never owed as a
        // backlog.
        m_beatClock.start();
        m_beatPayloads = 0;
        m_beat->start();
    } else {
        m_beat->stop();
    }
}

void SiteServer::beat()
{
    // Payloads the rate has made due so far, minus those already sent: at rate 10, 1250 ms after
    // the start with 10 sent, 12 - 10 gives 2.
    qint64 due = m_beatClock.elapsed() * m_config.rate / 1000 - m_beatPayloads;
    // After a stall, catch up at most one second's worth and let the rest go.
    const qint64 burst = std::max(m_config.rate, 1);
    // At rate 10, a 5 s stall with 20 sent leaves 50 - 20 = 30 due. The 20 over the burst are
    // counted as sent and skipped, and 10 go out.
    if (due > burst) {
        m_beatPayloads += due - burst;
        due = burst;
    }
    for (qint64 i = 0; i < due; ++i) {
        ++m_beatPayloads;
        broadcast(m_activity.next());
        // Per-payload drills run only when no scheduled interval is set, so each setting uses one
        // of the two ways.
        if (m_config.disruptEveryMs == 0
            && m_config.faults.testAnyFlags(FaultDrill::Kind::Close | FaultDrill::Kind::Reset))
            disrupt(m_faults.nextDisruption());
    }
}

void SiteServer::disrupt(FaultDrill::Disruption disruption)
{
    if (disruption == FaultDrill::Disruption::None || m_sessions.empty())
        return;
    // The victim is chosen among live sessions only; scripted connections are never dropped.
    PanelSession *victim = m_sessions[std::size_t(m_faults.pickConnection(int(m_sessions.size())))];
    log(QStringLiteral("fault drill: %1 of a connection")
            .arg(disruption == FaultDrill::Disruption::Close ? QStringLiteral("close") : QStringLiteral("reset")));
    if (disruption == FaultDrill::Disruption::Close)
        victim->connection()->close();
    else
        victim->connection()->reset();
}

// "tally PORT closed|reset|dropped WRITTEN QUEUED": after a clean close the
// panel at PORT should have read exactly WRITTEN good frames.
void SiteServer::printTally(const PanelConnection &connection) const
{
    // Any ending other than Closed or Reset is reported as dropped.
    const char *ending = "dropped";
    if (connection.ending() == PanelConnection::Ending::Closed)
        ending = "closed";
    else if (connection.ending() == PanelConnection::Ending::Reset)
        ending = "reset";
    // The casts match the printf formats. The flush sends each tally line straight out even when
    // stdout is a pipe.
    std::printf("tally %u %s %llu %llu\n", unsigned(connection.peerPort()), ending,
                static_cast<unsigned long long>(connection.goodFramesWritten()),
                static_cast<unsigned long long>(connection.goodFramesQueued()));
    std::fflush(stdout);
}

void SiteServer::log(const QString &text) const
{
    // Only verbose mode writes, but callers still build the text.
    if (m_config.verbose)
        std::fprintf(stderr, "site-simulator: %s\n", qPrintable(text));
}
