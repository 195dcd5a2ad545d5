// Download throughput of the panel's FTP client next to the curl command-line
// tool, from the same vsftpd on loopback, and the longest time the event loop
// went without running while the panel's client downloaded.
//
//   bench_ftp_download [megabytes=200] [rounds=3]
//
// Run by hand (as root, like the tests); not part of the test suite.
#include "tests/transfer/vsftpd_server.h"
#include "transfer/ftp_client.h"
#include "transfer/update_panel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

struct Round
{
    double seconds = 0;
    qint64 longestGapUs = 0;
    bool ok = false;
};

Round downloadWithClient(FtpClient &client, const QString &target)
{
    Round round;
    QEventLoop loop;
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    // A timer that asks to run every millisecond shows how long the loop was held.
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        round.longestGapUs = std::max(round.longestGapUs, sinceTick.nsecsElapsed() / 1000);
        sinceTick.restart();
    });
    QObject::connect(&client, &FtpClient::actionFinished, &loop, [&](FtpClient::Action, bool ok, const QString &error) {
        round.seconds = clock.nsecsElapsed() / 1e9;
        round.ok = ok;
        if (!ok)
            std::fprintf(stderr, "download failed: %s\n", qPrintable(error));
        loop.quit();
    });
    clock.start();
    sinceTick.start();
    tick.start();
    client.download(UpdatePanel::remoteDirectory, QStringLiteral("big.bin"), target);
    loop.exec();
    QObject::disconnect(&client, &FtpClient::actionFinished, &loop, nullptr);
    return round;
}

Round downloadWithCurlTool(const VsftpdServer &server, const QString &target)
{
    const QString url = QStringLiteral("ftp://%1/%2FPublic/Site%20VEMOR/Panneau%20de%20Controle%20%E0%20Distance/big.bin")
                            .arg(server.address());
    QElapsedTimer clock;
    clock.start();
    const int status = QProcess::execute(QStringLiteral("curl"),
                                         {QStringLiteral("-s"), QStringLiteral("--ftp-method"), QStringLiteral("singlecwd"),
                                          QStringLiteral("--user"), QStringLiteral("ftp:F4ABC@"), QStringLiteral("-o"),
                                          target, url});
    return {clock.nsecsElapsed() / 1e9, 0, status == 0};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint64 megabytes = args.size() > 1 ? args.at(1).toLongLong() : 200;
    const int rounds = args.size() > 2 ? args.at(2).toInt() : 3;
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
    qint64 longestGap = 0;
    for (int i = 0; i < rounds; ++i) {
        QFile::remove(target);
        const Round ours = downloadWithClient(client, target);
        if (!ours.ok || QFileInfo(target).size() != size)
            return 1;
        QFile::remove(target);
        const Round tool = downloadWithCurlTool(server, target);
        if (!tool.ok || QFileInfo(target).size() != size)
            return 1;
        std::printf("round %d: panel client %.0f MiB/s (longest event-loop gap %.1f ms), curl %.0f MiB/s\n", i + 1,
                    mib / ours.seconds, ours.longestGapUs / 1000.0, mib / tool.seconds);
        bestClient = std::min(bestClient, ours.seconds);
        bestCurl = std::min(bestCurl, tool.seconds);
        longestGap = std::max(longestGap, ours.longestGapUs);
    }
    std::printf("best: panel client %.0f MiB/s, curl %.0f MiB/s, ratio %.2f; longest event-loop gap %.1f ms\n",
                mib / bestClient, mib / bestCurl, bestCurl / bestClient, longestGap / 1000.0);
    QFile::remove(target);
    return 0;
}
