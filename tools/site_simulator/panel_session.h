#pragma once

#include "tools/site_simulator/station_record.h"

#include <QByteArray>
#include <QObject>

class PanelConnection;

// One panel on the live site: learns who is there from the identity
// payloads, keeps that station's record and sorts everything else the panel
// sends into requests for the server.
class PanelSession : public QObject
{
    Q_OBJECT

public:
    // Takes the connection over. `key` names the station in the server's table.
    PanelSession(quint64 key, PanelConnection *connection, QObject *parent = nullptr);

    quint64 key() const { return m_key; }
    PanelConnection *connection() const { return m_connection; }
    const StationRecord &station() const { return m_station; }
    // A station is listed once it has given a call sign that is not blank.
    bool hasCallSign() const { return !m_station.callSign.trimmed().isEmpty(); }

    // Whether this panel is older than the newest version; such stations
    // are highlighted in the list.
    void setLatestVersion(const QByteArray &latestVersion);

signals:
    // Anything in the station's record changed.
    void stationChanged();
    // "101" + a two-digit row: the details of the station in that row.
    void detailsRequested(int row);
    void directMessage(const QByteArray &payload);
    // Everything that is neither identity nor a request: for the site.
    void commandReceived(const QByteArray &payload);
    void ended();

private:
    void handle(const QByteArray &payload);
    bool takeIdentity(const QByteArray &payload);
    bool isOutdated() const;

    quint64 m_key;
    PanelConnection *m_connection; // owned through the Qt parent
    StationRecord m_station;
    QByteArray m_latestVersion;
};
