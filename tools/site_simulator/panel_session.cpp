/*
 * Stands between a PanelConnection and the live site for one panel. Each payload is first offered
 * to the identity handlers, which update the StationRecord and emit stationChanged only on a real
 * change. Then "101" rows become detailsRequested, "301" payloads directMessage and everything
 * else commandReceived. The outdated highlight is recomputed when the panel's version or the
 * latest version changes.
 */
#include "tools/site_simulator/panel_session.h"

#include "tools/site_simulator/panel_connection.h"

#include <array>

namespace {

// "10101" to "10122".
std::optional<int> detailsRow(const QByteArray &payload)
{
    // Exactly "101" and two digits: "10107" gives row 7, while "1017" and "101ab" give nothing;
    // rows 00 to 99 pass.
    if (payload.size() != 5 || !payload.startsWith("101"))
        return std::nullopt;
    const char tens = payload[3];
    const char units = payload[4];
    if (tens < '0' || tens > '9' || units < '0' || units > '9')
        return std::nullopt;
    return (tens - '0') * 10 + (units - '0');
}

} // namespace

PanelSession::PanelSession(quint64 key, PanelConnection *connection, QObject *parent)
    : QObject(parent)
    , m_key(key)
    , m_connection(connection)
{
    m_connection->setParent(this);
    m_station.publicAddress = m_connection->peerAddressText();
    connect(m_connection, &PanelConnection::payloadReceived, this, &PanelSession::handle);
    connect(m_connection, &PanelConnection::ended, this, &PanelSession::ended);
}

void PanelSession::setLatestVersion(const QByteArray &latestVersion)
{
    m_latestVersion = latestVersion;
    // Only a change of the highlight emits, so setting the same latest version again stays silent.
    if (m_station.highlight != isOutdated()) {
        m_station.highlight = isOutdated();
        emit stationChanged();
    }
}

void PanelSession::handle(const QByteArray &payload)
{
    if (takeIdentity(payload))
        return;
    // A "101" payload without a valid row is swallowed here instead of reaching the site as a
    // command.
    if (payload.startsWith("101")) {
        if (const std::optional<int> row = detailsRow(payload))
            emit detailsRequested(*row);
        return;
    }
    if (payload.startsWith("301")) {
        emit directMessage(payload);
        return;
    }
    emit commandReceived(payload);
}

bool PanelSession::takeIdentity(const QByteArray &payload)
{
    struct IdentityField
    {
        const char *code;
        QByteArray StationRecord::*field;
    };
    static constexpr std::array<IdentityField, 6> fields{{
        {"102", &StationRecord::panelVersion},
        {"103", &StationRecord::callSign},
        {"104", &StationRecord::email},
        {"110", &StationRecord::locator},
        {"111", &StationRecord::firstName},
        {"112", &StationRecord::locality},
    }};
    for (const IdentityField &identity : fields) {
        if (!payload.startsWith(identity.code))
            continue;
        QByteArray &field = m_station.*identity.field;
        // The value is all after the three-digit code: "103AB1CDE" sets the call sign to "AB1CDE".
        // A repeated value is accepted without a signal.
        const QByteArray value = payload.mid(3);
        if (field == value)
            return true;
        field = value;
        // Recomputed for any field, though only panelVersion can change the result.
        m_station.highlight = isOutdated();
        emit stationChanged();
        return true;
    }
    // Audio listening on or off tells the others whether we are on VoIP.
    if (payload == "1081" || payload == "1080") {
        const bool voip = payload == "1081";
        if (m_station.voip != voip) {
            m_station.voip = voip;
            emit stationChanged();
        }
        return true;
    }
    // The computer and its owner, and two fixed payloads of no meaning to
    // the site.
    return payload.startsWith("106") || payload.startsWith("107") || payload == "1051" || payload == "1091";
}

bool PanelSession::isOutdated() const
{
    // Without both versions a station is never outdated; otherwise any difference counts,
    // including a panel newer than the latest.
    return !m_latestVersion.isEmpty() && !m_station.panelVersion.isEmpty()
        && m_station.panelVersion != m_latestVersion;
}
