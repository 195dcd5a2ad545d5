// Download throughput of the panel's FTP client next to the curl command-line
// tool, from the same vsftpd on loopback, and the longest time the event loop
// went without running while the panel's client downloaded.
//
//   bench_ftp_download [megabytes=200] [rounds=3] [tick-ms=5]
//
// The event loop runs a timer every tick-ms meanwhile (0: none, for the
// throughput alone); the gap is the longest time between two of its ticks.
//
// Run by hand (as root, like the tests); not part of the test suite.
#include "tests/transfer/vsftpd_server.h"
#include "transfer/ftp_client.h"
#include "transfer/update_source.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

struct Round
{
    double seconds = 0;
    qint64 longestGapUs = 0;
    bool ok = false;
    double cpuSeconds = 0;
};

double cpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Round downloadWithClient(FtpClient &client, const QString &target, int tickMs)
{
    Round round;
    QEventLoop loop;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    // A timer that asks to run every few milliseconds shows how long the loop was held.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(tickMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        round.longestGapUs = std::max(round.longestGapUs, sinceTick.nsecsElapsed() / 1000);
        sinceTick.restart();
    });
    QObject::connect(&client, &FtpClient::actionFinished, &loop, [&](FtpClient::Action, const FtpResult &result) {
        round.seconds = clock.nsecsElapsed() / 1e9;
        round.ok = result.ok;
        if (!result.ok)
            std::fprintf(stderr, "download failed: %s\n", qPrintable(result.errorText));
        loop.quit();
    });
    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    clock.start();
    sinceTick.start();
    if (tickMs > 0)
        tick.start();
    client.download(UpdateSource::remoteDirectory, QStringLiteral("big.bin"), target);
    loop.exec();
    round.cpuSeconds = cpuSeconds(RUSAGE_SELF) - cpuBefore;
    QObject::disconnect(&client, &FtpClient::actionFinished, &loop, nullptr);
    return round;
}

// The same timer with nothing else to do: what the machine's load alone costs.
qint64 idleGapUs(int tickMs, int durationMs)
{
    qint64 longest = 0;
    QEventLoop loop;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(tickMs);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1000);
        sinceTick.restart();
    });
    QTimer::singleShot(durationMs, &loop, &QEventLoop::quit);
    sinceTick.start();
    tick.start();
    loop.exec();
    return longest;
}

// With `durable`, the file is also written through to the disk before the
// clock stops, as the panel's client does before it replaces a file.
Round downloadWithCurlTool(const VsftpdServer &server, const QString &target, bool durable)
{
    const QString url = QStringLiteral("ftp://%1/%2FPublic/Site%20VEMOR/Panneau%20de%20Controle%20%E0%20Distance/big.bin")
                            .arg(server.address());
    QElapsedTimer clock;
    const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
    clock.start();
    const int status = QProcess::execute(QStringLiteral("curl"),
                                         {QStringLiteral("-s"), QStringLiteral("--ftp-method"), QStringLiteral("singlecwd"),
                                          QStringLiteral("--user"), QStringLiteral("ftp:F4ABC@"), QStringLiteral("-o"),
                                          target, url});
    if (durable) {
        const int fd = ::open(QFile::encodeName(target).constData(), O_RDONLY);
        ::fdatasync(fd);
        ::close(fd);
    }
    return {clock.nsecsElapsed() / 1e9, 0, status == 0, cpuSeconds(RUSAGE_CHILDREN) - cpuBefore};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 megabytes = args.size() > 1 ? args.at(1).toLongLong() : 200;
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 3;
    const int tickMs = args.size() > 3 ? args.at(3).toInt() : 5;
    const qint64 size = megabytes * 1024 * 1024;

    VsftpdServer server;
    if (!server.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(server.problem()));
        return 1;
    }
    if (!server.putFile("big.bin", VsftpdServer::patterned(size))) {
        std::fprintf(stderr, "cannot write the served file\n");
        return 1;
    }
    QTemporaryDir local;
    const QString target = local.filePath(QStringLiteral("big.bin"));

    FtpClient client;
    client.setRemoteHost(server.address());
    {
        QEventLoop loop;
        QObject::connect(&client, &FtpClient::actionFinished, &loop, &QEventLoop::quit);
        client.logon(QStringLiteral("ftp"), QStringLiteral("F4ABC@"));
        loop.exec();
    }

    const double mib = double(size) / (1024 * 1024);
    std::printf("%lld MiB over loopback, %d rounds (best of each reported)\n", megabytes, rounds);
    double bestClient = 1e9;
    double bestCurl = 1e9;
    double bestDurableCurl = 1e9;
    qint64 longestGap = 0;
    for (int i = 0; i < rounds; ++i) {
        // Alternate who goes first: the page cache and the disk's write-back
        // favour neither.
        Round ours;
        Round tool;
        Round durableTool;
        for (int turn = 0; turn < 3; ++turn) {
            QFile::remove(target);
            switch ((turn + i) % 3) {
            case 0:
                ours = downloadWithClient(client, target, tickMs);
                break;
            case 1:
                tool = downloadWithCurlTool(server, target, false);
                break;
            default:
                durableTool = downloadWithCurlTool(server, target, true);
                break;
            }
            if (QFileInfo(target).size() != size)
                return 1;
        }
        if (!ours.ok || !tool.ok || !durableTool.ok)
            return 1;
        std::printf("round %d: panel client %.0f MiB/s, %.2f s CPU (longest event-loop gap %.1f ms); "
                    "curl %.0f MiB/s, %.2f s CPU; curl + fdatasync %.0f MiB/s\n",
                    i + 1, mib / ours.seconds, ours.cpuSeconds, ours.longestGapUs / 1000.0, mib / tool.seconds,
                    tool.cpuSeconds, mib / durableTool.seconds);
        bestClient = std::min(bestClient, ours.seconds);
        bestCurl = std::min(bestCurl, tool.seconds);
        bestDurableCurl = std::min(bestDurableCurl, durableTool.seconds);
        longestGap = std::max(longestGap, ours.longestGapUs);
    }
    if (tickMs > 0)
        std::printf("idle event loop, same timer, 2 s: longest gap %.1f ms\n", idleGapUs(tickMs, 2000) / 1000.0);
    std::printf("best: panel client %.0f MiB/s, curl %.0f MiB/s (ratio %.2f), curl + fdatasync %.0f MiB/s (ratio %.2f); "
                "longest event-loop gap %.1f ms\n",
                mib / bestClient, mib / bestCurl, bestCurl / bestClient, mib / bestDurableCurl,
                bestDurableCurl / bestClient, longestGap / 1000.0);
    QFile::remove(target);
    return 0;
}
