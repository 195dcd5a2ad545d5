#pragma once

#include "tests/support/site_end.h"

#include <QTcpServer>

#include <memory>

// A site server on 127.0.0.1 at a port of the system's choosing, that
// accepts the panel's connections and records what it sends.
struct LoopbackSite
{
    LoopbackSite() { server.listen(QHostAddress::LocalHost, 0); }

    bool isListening() const { return server.isListening(); }
    quint16 port() const { return server.serverPort(); }

    // The next connection, or nothing when none comes within the time.
    std::unique_ptr<SiteEnd> accept(int timeoutMs = 10000)
    {
        if (!server.hasPendingConnections() && !server.waitForNewConnection(timeoutMs))
            return nullptr;
        return std::make_unique<SiteEnd>(server.nextPendingConnection());
    }

    QTcpServer server;
};
