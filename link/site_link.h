#pragma once

#include "link/frame_sender.h"
#include "link/identity.h"
#include "link/link_connection.h"

#include <QObject>

#include <functional>

class FrameReader;

// The panel's side of the link to the site server: reconnects on every tick
// while down, introduces the station after each connection, frames what the
// panel sends and hands on what the site says. It shows nothing: whoever
// shows the link follows its signals.
class SiteLink : public QObject
{
    Q_OBJECT
public:
    // Read at every connection: the identity may change during the run.
    using IdentitySource = std::function<IdentityValues()>;
    // Diagnostics since the start, for soak runs and the link's health.
    struct Counters
    {
        quint64 connections = 0;
        quint64 disconnections = 0;
        quint64 payloads = 0; // handed on, verified
        quint64 checksumErrors = 0;
    };

    explicit SiteLink(IdentitySource identity, QObject *parent = nullptr);

    LinkConnection &connection() const { return *m_connection; }
    const FrameSender &sender() const { return m_sender; }

    void setRemote(const QString &host, quint16 port);
    LinkState state() const { return m_connection->state(); }
    bool isConnected() const { return m_connection->isConnected(); }

    // The one way every part of the panel sends a payload: dropped while the link is down.
    void send(const QString &payload);

    const Counters &counters() const { return m_counters; }

    void onReconnectTick();
    void close();

signals:
    // Followed at once by the identity, handed to the link.
    void connected();
    void attemptFailed(const QString &socketError);
    void disconnected(DisconnectReason reason, const QString &socketError);
    // Every verified payload, in arrival order, as the site's bytes.
    void payloadReceived(const QByteArray &payload);
    void checksumError();

private:
    void onConnected();
    void onDisconnected(DisconnectReason reason, const QString &socketError);

    IdentitySource m_identity;
    LinkConnection *m_connection;
    FrameReader *m_reader;
    FrameSender m_sender;
    Counters m_counters;
};
