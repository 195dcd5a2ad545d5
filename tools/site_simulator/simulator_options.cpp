/*
 * Reads the simulator's command line with QCommandLineParser into a SimulatorOptions, filling its
 * SiteServerConfig field by field. Defaults shown in the help come from the config's own constants
 * and initial values, so an option left out keeps them. Checks run in a fixed order and the first
 * refusal returns: parse errors, stray arguments, help, the address, the numbers, the seed, the
 * drills, then the disruption period. A refused command line carries its error and the help text,
 * and its config may be partly filled.
 */
#include "tools/site_simulator/simulator_options.h"

#include "common/windows1252.h"

#include <QCommandLineParser>
#include <QRandomGenerator>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Accepts only text that toLongLong reads whole as a base-10 number within low and high, both
// included. For example, "12x", "" and "70000" against a high of 65535 all give nothing.
std::optional<qint64> wholeNumber(const QString &text, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

} // namespace

SimulatorOptions SimulatorOptions::parse(const QStringList &arguments)
{
    SimulatorOptions options;
    SiteServerConfig &config = options.config;

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Plays the repeater site server for the panel: answers its identity, keeps the list of\n"
        u"connected stations, obeys its commands and plays a lively site, or a scripted one."_s);
    const QCommandLineOption help({u"h"_s, u"help"_s}, u"Shows these options."_s);
    const QCommandLineOption listen(u"listen"_s, u"Address to listen on (default 127.0.0.1)."_s, u"ADDR"_s,
                                    u"127.0.0.1"_s);
    const QCommandLineOption port(u"port"_s, u"Port to listen on, 0 for any free one (default 51201)."_s, u"N"_s,
                                  QString::number(SiteServerConfig::DefaultPort));
    // The default is the config's initial value shown as Latin-1; the text is turned back into
    // Windows-1252 at the end.
    const QCommandLineOption serverVersion(u"server-version"_s, u"Version the server announces (default S080201-1)."_s,
                                           u"NAME"_s, QString::fromLatin1(config.serverVersion));
    const QCommandLineOption latestVersion(u"latest-version"_s,
                                           u"Newest panel version announced (default Z080301-1)."_s, u"NAME"_s,
                                           QString::fromLatin1(config.latestVersion));
    const QCommandLineOption rate(u"rate"_s,
                                  u"Spontaneous payloads per second over all panels, 0 for none "
                                  u"(default 10, at most 10000)."_s,
                                  u"N"_s, QString::number(SiteServerConfig::DefaultRate));
    const QCommandLineOption seed(u"seed"_s,
                                  u"Seed of the activity and of the fault drills (default: random, shown on stderr)."_s,
                                  u"N"_s);
    const QCommandLineOption script(u"script"_s,
                                    u"Plays this scenario on every connection instead of the live site."_s, u"FILE"_s);
    const QCommandLineOption faults(u"faults"_s,
                                    u"Fault drills on the live site: all, or any of garbage,crc,split,close,reset."_s,
                                    u"LIST"_s);
    const QCommandLineOption maxConnections(u"max-connections"_s,
                                            u"Connections served at once; further ones are closed at once "
                                            u"(default 64)."_s,
                                            u"N"_s, QString::number(SiteServerConfig::DefaultMaxConnections));
    const QCommandLineOption expectTimeout(u"expect-timeout"_s,
                                           u"How long a script's expect waits before the connection is closed, "
                                           u"in ms (default 30000)."_s,
                                           u"MS"_s, QString::number(SiteServerConfig::DefaultExpectTimeoutMs));
    const QCommandLineOption disruptEvery(u"disrupt-every"_s,
                                          u"With the close or reset drills: drops a connection every MS ms, by "
                                          u"turns with a clean close and a reset, instead of at random."_s,
                                          u"MS"_s);
    const QCommandLineOption tally(u"tally"_s,
                                   u"Prints on stdout, as each connection ends, how it ended and its good frames: "
                                   u"\"tally PORT closed|reset|dropped WRITTEN QUEUED\", WRITTEN being those the "
                                   u"system took whole."_s);
    const QCommandLineOption verbose(u"verbose"_s, u"Reports connections and commands on stderr."_s);
    parser.addOptions({help, listen, port, serverVersion, latestVersion, rate, seed, script, faults, maxConnections,
                       expectTimeout, disruptEvery, tally, verbose});
    // Taken before parsing, so the text is available for a refusal as well as for --help.
    options.helpText = parser.helpText();

    // Unknown options and options missing their value are refused here.
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    // A stray argument refuses the command line even when --help is also given, since this check
    // comes first.
    if (!parser.positionalArguments().isEmpty()) {
        options.error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
        return options;
    }
    // Help is answered before any value is checked, so --help with a bad --port only asks for
    // help.
    if (parser.isSet(help)) {
        options.helpRequested = true;
        return options;
    }

    if (!config.address.setAddress(parser.value(listen))) {
        options.error = QStringLiteral("--listen takes an IPv4 or IPv6 address, not \"%1\"").arg(parser.value(listen));
        return options;
    }
    // Reads one numeric option, or sets the error and gives nothing.
    const auto number = [&](const QCommandLineOption &option, qint64 low, qint64 high) -> std::optional<qint64> {
        // The message names the option by its last name, for example "--port takes a whole number
        // from 0 to 65535".
        std::optional<qint64> value = wholeNumber(parser.value(option), low, high);
        if (!value)
            options.error = QStringLiteral("--%1 takes a whole number from %2 to %3")
                                .arg(option.names().constLast())
                                .arg(low)
                                .arg(high);
        return value;
    };
    // All four are read before any is tested, so each one is checked, but only the last refusal's
    // message remains: a bad --port with a bad --rate reports the rate.
    const auto portValue = number(port, 0, 65535);
    const auto rateValue = number(rate, 0, SiteServerConfig::MaxRate);
    const auto maxConnectionsValue = number(maxConnections, 1, 100000);
    const auto expectTimeoutValue = number(expectTimeout, 1, 3600 * 1000);
    if (!portValue || !rateValue || !maxConnectionsValue || !expectTimeoutValue)
        return options;
    // The ranges above keep each value within quint16 and int, so these conversions keep the
    // number unchanged.
    config.port = quint16(*portValue);
    config.rate = int(*rateValue);
    config.maxConnections = int(*maxConnectionsValue);
    config.expectTimeoutMs = int(*expectTimeoutValue);

    options.seedGiven = parser.isSet(seed);
    if (options.seedGiven) {
        // The upper bound 4294967295 fits in qint64, so the full quint32 range is accepted.
        const auto seedValue = number(seed, 0, std::numeric_limits<quint32>::max());
        if (!seedValue)
            return options;
        config.seed = quint32(*seedValue);
    } else {
        // A drawn seed is stored like a given one; seedGiven stays false so the caller can tell
        // them apart.
        config.seed = QRandomGenerator::global()->generate();
    }

    if (parser.isSet(faults)) {
        // An unreadable list gives an empty optional, which leaves config.faults unchanged and
        // sets the error.
        if (const auto kinds = FaultDrill::parseKinds(parser.value(faults)))
            config.faults = *kinds;
        else
            options.error = QStringLiteral("--faults takes all, or a list of garbage,crc,split,close,reset");
        if (!options.error.isEmpty())
            return options;
    }
    // --faults is read first, so the check below sees drills given anywhere on the same command
    // line. The range is checked before the drills, so "--disrupt-every 0" reports its range even
    // without drills.
    if (parser.isSet(disruptEvery)) {
        const auto every = number(disruptEvery, 1, 3600 * 1000);
        if (!every)
            return options;
        if (!config.faults.testAnyFlags(FaultDrill::Kind::Close | FaultDrill::Kind::Reset)) {
            options.error = QStringLiteral("--disrupt-every needs --faults with close or reset");
            return options;
        }
        config.disruptEveryMs = int(*every);
    }
    config.tally = parser.isSet(tally);

    // Converted only after every check passed, so a refused command line leaves both versions at
    // their initial values.
    config.serverVersion = toWindows1252(parser.value(serverVersion));
    config.latestVersion = toWindows1252(parser.value(latestVersion));
    // Empty when --script is absent, as the option has no default value.
    options.scriptPath = parser.value(script);
    config.verbose = parser.isSet(verbose);
    return options;
}
