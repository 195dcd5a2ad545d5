#pragma once

#include "tools/site_simulator/fault_drill.h"
#include "tools/site_simulator/site_activity.h"
#include "tools/site_simulator/site_model.h"
#include "tools/site_simulator/site_server_config.h"
#include "tools/site_simulator/station_table.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <vector>

class PanelConnection;
class PanelSession;
class QTcpServer;
class QTimer;

// The site server the panels connect to. On the live site it keeps the
// stations list, answers requests, relays direct messages, obeys commands
// and plays the site's spontaneous activity to every panel; with a script,
// each connection plays that script instead.
//
// On every connection, before anything it sends, the panel gets at once the
// server's version, the newest panel version, its own address as seen here,
// the stations list and the state of the whole site. The list goes again to
// every panel whenever a station appears (its call sign known), leaves, or
// changes what the list shows.
class SiteServer : public QObject
{
    Q_OBJECT

public:
    explicit SiteServer(SiteServerConfig config, QObject *parent = nullptr);

    // False, with the reason, when the address cannot be bound.
    bool listen(QString *error = nullptr);
    QHostAddress address() const;
    quint16 port() const;

    int connectionCount() const { return m_connectionCount; }
    const StationTable &stations() const { return m_stations; }
    const SiteModel &model() const { return m_model; }

signals:
    void connectionCountChanged(int count);

private:
    void addVisitingStations();
    void acceptPending();
    void startLiveSession(PanelConnection *connection);
    void startScript(PanelConnection *connection);
    void connectionEnded(QObject *owner);
    void sessionEnded(PanelSession *session);

    void stationChanged(PanelSession *session);
    void sendDetails(PanelSession *session, int row);
    void broadcast(const QByteArray &payload);
    void broadcastList();
    void obey(PanelSession *session, const QByteArray &command);

    void beat();
    void updateBeat();
    void disrupt(FaultDrill::Disruption disruption);
    void printTally(const PanelConnection &connection) const;

    void log(const QString &text) const;

    SiteServerConfig m_config;
    QTcpServer *m_server;
    QTimer *m_beat;
    QTimer *m_scheduledDisruption;
    QElapsedTimer m_beatClock;
    qint64 m_beatPayloads = 0;
    SiteModel m_model;
    SiteActivity m_activity;
    FaultDrill m_faults;
    StationTable m_stations;
    // Live sessions in order of arrival; owned through the Qt parent.
    std::vector<PanelSession *> m_sessions;
    int m_connectionCount = 0;
    quint64 m_nextKey = 1;
};
