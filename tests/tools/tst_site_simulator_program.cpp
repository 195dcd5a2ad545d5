/*
 * Runs the site simulator program as a child process and checks it from outside: what it prints,
 * its exit code, and what it sends over TCP. startListening starts the program and reads back the
 * port it chose from its single stdout line, so a test can then connect a socket. The TCP test
 * feeds the socket's bytes to a FrameReader, which turns them into payloads. The other tests only
 * wait for the program to exit, then compare its exit code and output: 0 for a clean end or help,
 * 1 when the port is taken, 2 for a bad script or options.
 */
#include "link/frame_codec.h"
#include "link/frame_reader.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

QString simulatorPath()
{
    // SITE_SIMULATOR_PATH must be defined at build time as a string literal naming the simulator
    // executable.
    return QStringLiteral(SITE_SIMULATOR_PATH);
}

// Starts the program and waits for its one line on stdout; the port it names.
quint16 startListening(QProcess &process, const QStringList &arguments)
{
    process.start(simulatorPath(), arguments);
    if (!process.waitForStarted(10000))
        return 0;
    QByteArray line;
    // One deadline covers every read, so the whole wait for the line is capped at 30 s however
    // many chunks it arrives in.
    QDeadlineTimer deadline(30000);
    while (!line.endsWith('\n') && !deadline.hasExpired()) {
        if (!process.waitForReadyRead(int(deadline.remainingTime())))
            break;
        line += process.readAllStandardOutput();
    }
    const QByteArray prefix = "site-simulator: listening on 127.0.0.1:";
    // Requiring exactly one newline rejects output where more than the listening line arrived
    // together. A prefix mismatch returns 0, and so does a port text that toUInt cannot parse;
    // callers treat 0 as failure.
    if (!line.startsWith(prefix) || line.count('\n') != 1)
        return 0;
    return quint16(line.mid(prefix.size()).trimmed().toUInt());
}

bool waitForExit(QProcess &process)
{
    // The state is checked first because waitForFinished returns false when no process is running,
    // and a fast exit would otherwise count as a timeout.
    return process.state() == QProcess::NotRunning || process.waitForFinished(30000);
}

} // namespace

class SiteSimulatorProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void servesAPanelAndEndsOnSignals_data();
    void servesAPanelAndEndsOnSignals();
    void refusesABadScriptBeforeListening();
    void failsWhenThePortIsTaken();
    void refusesBadOptions_data();
    void refusesBadOptions();
    void printsItsOptions();
};

void SiteSimulatorProgramTest::servesAPanelAndEndsOnSignals_data()
{
    QTest::addColumn<int>("signo");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void SiteSimulatorProgramTest::servesAPanelAndEndsOnSignals()
{
    QFETCH(int, signo);

    QProcess process;
    // Port 0 lets the program choose a free port, which startListening then reads back from its
    // stdout line.
    const quint16 port = startListening(process, {QStringLiteral("--port"), QStringLiteral("0"),
                                                  QStringLiteral("--rate"), QStringLiteral("0")});
    QVERIFY2(port != 0, process.readAllStandardError().constData());

    QTcpSocket socket;
    FrameReader reader;
    QList<QByteArray> payloads;
    // readAll hands over whatever bytes have arrived, and FrameReader puts whole payloads back
    // together across reads.
    connect(&socket, &QTcpSocket::readyRead, &reader, [&] { reader.feed(socket.readAll()); });
    connect(&reader, &FrameReader::payloadReceived, &reader, [&](const QByteArray &p) { payloads << p; });
    socket.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(socket.waitForConnected(10000));
    socket.write(*buildFrame(0, "VHF_OUVRERELAIS"));
    // The second check follows the wait, so "102S080201-1" must have arrived no later than "40221"
    // did.
    QTRY_VERIFY_WITH_TIMEOUT(payloads.contains("40221"), 15000);
    QVERIFY(payloads.contains("102S080201-1"));

    // NormalExit with code 0 is required, so the program must catch the signal and exit by itself;
    // being killed by the signal would show as a crash exit.
    QCOMPARE(::kill(pid_t(process.processId()), signo), 0);
    QVERIFY(waitForExit(process));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(10000));
}

void SiteSimulatorProgramTest::refusesABadScriptBeforeListening()
{
    QTemporaryDir directory;
    const QString path = directory.filePath(QStringLiteral("bad.scenario"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# two good lines first\nsend 40221\n\nwiat 100\nclose\n");
    file.close();

    QProcess process;
    process.start(simulatorPath(), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--script"), path});
    QVERIFY(waitForExit(process));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    const QByteArray error = process.readAllStandardError();
    QVERIFY2(error.contains(":4:"), error.constData());

    // A script path that does not exist is refused with the same exit code 2.
    process.start(simulatorPath(), {QStringLiteral("--script"), directory.filePath(QStringLiteral("missing"))});
    QVERIFY(waitForExit(process));
    QCOMPARE(process.exitCode(), 2);
}

void SiteSimulatorProgramTest::failsWhenThePortIsTaken()
{
    // The holder keeps the port bound for the test's whole run, so the program's listen must fail;
    // this gives exit code 1, unlike the option errors.
    QTcpServer holder;
    QVERIFY(holder.listen(QHostAddress::LocalHost, 0));
    QProcess process;
    process.start(simulatorPath(), {QStringLiteral("--port"), QString::number(holder.serverPort())});
    QVERIFY(waitForExit(process));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY(process.readAllStandardOutput().isEmpty());
    QVERIFY(!process.readAllStandardError().isEmpty());
}

void SiteSimulatorProgramTest::refusesBadOptions_data()
{
    // Each row must make the program exit with code 2 and print nothing on stdout.
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("port out of range") << QStringList{QStringLiteral("--port"), QStringLiteral("70000")};
    QTest::newRow("rate not a number") << QStringList{QStringLiteral("--rate"), QStringLiteral("fast")};
    QTest::newRow("negative rate") << QStringList{QStringLiteral("--rate"), QStringLiteral("-1")};
    QTest::newRow("unknown fault") << QStringList{QStringLiteral("--faults"), QStringLiteral("crc,fire")};
    QTest::newRow("scheduled drops without drops")
        << QStringList{QStringLiteral("--faults"), QStringLiteral("crc"), QStringLiteral("--disrupt-every"),
                       QStringLiteral("1000")};
    QTest::newRow("scheduled drops every 0 ms")
        << QStringList{QStringLiteral("--faults"), QStringLiteral("all"), QStringLiteral("--disrupt-every"),
                       QStringLiteral("0")};
    QTest::newRow("bad address") << QStringList{QStringLiteral("--listen"), QStringLiteral("local host")};
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--colour")};
    QTest::newRow("stray argument") << QStringList{QStringLiteral("extra")};
}

void SiteSimulatorProgramTest::refusesBadOptions()
{
    QFETCH(QStringList, arguments);
    QProcess process;
    process.start(simulatorPath(), arguments);
    QVERIFY(waitForExit(process));
    QCOMPARE(process.exitCode(), 2);
    QVERIFY(process.readAllStandardOutput().isEmpty());
}

void SiteSimulatorProgramTest::printsItsOptions()
{
    QProcess process;
    process.start(simulatorPath(), {QStringLiteral("--help")});
    QVERIFY(waitForExit(process));
    QCOMPARE(process.exitCode(), 0);
    const QByteArray help = process.readAllStandardOutput();
    // Only the presence of each option name is checked, not its description.
    for (const char *option : {"--listen", "--port", "--latest-version", "--rate", "--seed", "--script", "--faults",
                               "--disrupt-every", "--tally"})
        QVERIFY2(help.contains(option), option);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, which the signals from QProcess and QTcpSocket
// need.
QTEST_GUILESS_MAIN(SiteSimulatorProgramTest)
#include "tst_site_simulator_program.moc"
