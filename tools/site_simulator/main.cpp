// site-simulator: plays the repeater site server for the panel, for
// demonstrations, training and tests. See --help for the options.
#include "common/termination_signals.h"
#include "tools/site_simulator/scenario_script.h"
#include "tools/site_simulator/simulator_options.h"
#include "tools/site_simulator/site_server.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace {

// Exit codes: 1 when listening fails, 2 for bad options or a script that cannot be loaded; --help
// exits with 0, otherwise the event loop's result is returned.
constexpr int ExitBindFailed = 1;
constexpr int ExitUsage = 2;

void complain(const QString &text)
{
    std::fprintf(stderr, "site-simulator: %s\n", qPrintable(text));
}

// The script's steps, or a complaint and nothing.
std::optional<QList<ScenarioStep>> loadScript(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        complain(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return std::nullopt;
    }
    // One byte more than allowed tells an oversized file from a full one
    // without reading all of it.
    const QByteArray text = file.read(ScenarioScript::MaxSize + 1);
    // A file over the limit arrives with MaxSize + 1 bytes, so parse reports it as too large
    // instead of parsing a truncated script.
    const ScenarioParse parsed = ScenarioScript::parse(text);
    if (!parsed.ok()) {
        // A positive errorLine gives "path:line: error"; otherwise the error belongs to no line
        // and only the path prefixes it.
        if (parsed.errorLine > 0)
            complain(QStringLiteral("%1:%2: %3").arg(path).arg(parsed.errorLine).arg(parsed.error));
        else
            complain(QStringLiteral("%1: %2").arg(path, parsed.error));
        return std::nullopt;
    }
    return parsed.steps;
}

QString endpointText(const QHostAddress &address, quint16 port)
{
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
        ? QStringLiteral("[%1]").arg(address.toString())
        : address.toString();
    return QStringLiteral("%1:%2").arg(host).arg(port);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("site-simulator"));
    TerminationSignals shutdown;
    // A termination signal only quits the event loop, so app.exec() returns and the objects on the
    // stack are destroyed in the normal way.
    QObject::connect(&shutdown, &TerminationSignals::terminationRequested, &app, [] { QCoreApplication::quit(); });

    SimulatorOptions options = SimulatorOptions::parse(QCoreApplication::arguments());
    if (options.helpRequested) {
        std::fputs(qPrintable(options.helpText), stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        complain(options.error);
        complain(QStringLiteral("see --help"));
        return ExitUsage;
    }
    if (!options.scriptPath.isEmpty()) {
        // A script that fails to load has already been complained about, and the program stops
        // with the usage code before opening any socket.
        options.config.script = loadScript(options.scriptPath);
        if (!options.config.script)
            return ExitUsage;
    }
    // With no seed given and no script, the seed in use goes to stderr so the same run can be
    // repeated.
    if (!options.seedGiven && !options.config.script)
        complain(QStringLiteral("seed %1").arg(options.config.seed));

    SiteServer server(options.config);
    QString error;
    if (!server.listen(&error)) {
        complain(QStringLiteral("cannot listen on %1: %2")
                     .arg(endpointText(options.config.address, options.config.port), error));
        return ExitBindFailed;
    }
    // The endpoint is read back from the server after listening, not from the options. The flush
    // makes the line visible at once to a process reading stdout through a pipe.
    std::printf("site-simulator: listening on %s\n", qPrintable(endpointText(server.address(), server.port())));
    std::fflush(stdout);
    return app.exec();
}
