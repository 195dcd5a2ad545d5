#pragma once

#include "tools/site_simulator/fault_drill.h"
#include "tools/site_simulator/scenario_step.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>

#include <optional>

// How the simulator is to play the site, as chosen on the command line.
struct SiteServerConfig
{
    static constexpr quint16 DefaultPort = 51201;
    static constexpr int DefaultRate = 10;
    static constexpr int MaxRate = 10000;
    static constexpr int DefaultMaxConnections = 64;
    static constexpr int DefaultExpectTimeoutMs = 30000;

    QHostAddress address = QHostAddress::LocalHost;
    quint16 port = DefaultPort;
    QByteArray serverVersion = "S080201-1";
    QByteArray latestVersion = "Z080301-1";
    // Spontaneous payloads per second over all panels; 0 for a still site.
    int rate = DefaultRate;
    quint32 seed = 1;
    FaultDrill::Kinds faults;
    int maxConnections = DefaultMaxConnections;
    // With a script, every connection plays it instead of the live site.
    std::optional<QList<ScenarioStep>> script;
    int expectTimeoutMs = DefaultExpectTimeoutMs;
    // With close or reset drills: drop a connection this often, by turns
    // cleanly and with a reset, instead of at random (0).
    int disruptEveryMs = 0;
    // One line on stdout per ended connection with its good-frame tally.
    bool tally = false;
    // Connections and their payloads on stderr.
    bool verbose = false;
};
