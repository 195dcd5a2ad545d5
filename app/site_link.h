#pragma once

#include "link/frame_sender.h"
#include "link/identity.h"

#include <QObject>

#include <functional>

class FrameReader;
class Lamp;
class LinkConnection;
class PanelStatusBar;
class QPlainTextEdit;

// The panel's side of the link to the site server: reconnects on every tick
// while down, introduces the station after each connection, shows the link
// state, frames what the panel sends and hands on what the site says.
class SiteLink : public QObject
{
    Q_OBJECT
public:
    // The widgets the link writes into.
    struct View
    {
        PanelStatusBar *statusBar;
        Lamp *linkLamp;
        QPlainTextEdit *traceMemo;
    };
    using IdentitySource = std::function<IdentityValues()>;
    // Diagnostics since the start, for soak runs; nothing in the panel shows them.
    struct Counters
    {
        quint64 connections = 0;
        quint64 disconnections = 0;
        quint64 payloads = 0; // handed on to the interpreter
        quint64 checksumErrors = 0;
    };

    SiteLink(View view, IdentitySource identity, QObject *parent = nullptr);

    LinkConnection *connection() const { return ipwIPPort1; }
    const FrameSender &sender() const { return m_sender; }

    void setRemote(const QString &host, quint16 port);
    bool isConnected() const;

    // The one way every part of the panel sends a payload.
    void SendFrame(const QString &payload);

    // "Erreur CRC" lines in the trace memo while this is on.
    void setLinkTrace(bool on) { m_linkTrace = on; }
    bool linkTrace() const { return m_linkTrace; }

    const Counters &counters() const { return m_counters; }

    void Timer4Timer();
    void close();

signals:
    // Every verified payload, in arrival order, as the site's bytes.
    void payloadReceived(const QByteArray &payload);

private:
    void ipwIPPort1Connected(const QString &description);
    void ipwIPPort1Disconnected(const QString &description);
    void showLinkState(const QString &state);
    void traceChecksumError();

    View m_view;
    IdentitySource m_identity;
    LinkConnection *ipwIPPort1;
    FrameReader *m_reader;
    FrameSender m_sender;
    bool m_linkTrace = false;
    Counters m_counters;
};
