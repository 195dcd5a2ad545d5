#pragma once

#include "tools/site_simulator/site_server_config.h"

#include <QString>
#include <QStringList>

#include <optional>

// The command line of site-simulator, read into a server configuration.
struct SimulatorOptions
{
    SiteServerConfig config;
    // Empty for the live site; the script itself is read by the caller.
    QString scriptPath;
    // Whether --seed was given; otherwise the seed was drawn at random.
    bool seedGiven = false;
    bool helpRequested = false;
    QString helpText;
    // Set when the command line is refused.
    QString error;

    // `arguments` starts with the program name, like QCoreApplication::arguments().
    static SimulatorOptions parse(const QStringList &arguments);
};
