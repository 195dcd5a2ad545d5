// The threaded FTP client: actions start and return at once, their reports
// come through the event loop, one action at a time, and shutdown cuts a
// running download without leaving anything behind.
#include "tests/transfer/vsftpd_server.h"
#include "transfer/ftp_client.h"
#include "transfer/update_source.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString remoteDirectory = UpdateSource::remoteDirectory;
// Two MiB of patterned bytes: under the 4 MiB/s cap set in initTestCase the download takes at
// least about half a second, so several progress reports fit in it.
const QByteArray big = VsftpdServer::patterned(2 * 1024 * 1024);

// A file that cannot be opened yields the text "<missing>", which never equals the expected bytes,
// so the comparison fails rather than matching an empty file.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Takes the first recorded report off the spy, so the next call waits for the next action. A
// report recorded before the wait still counts even if the wait times out. The second signal
// argument is the FtpResult, and a failure's text is logged before false is returned.
bool finishedWell(QSignalSpy &spy)
{
    if (!spy.wait(20000) && spy.isEmpty())
        return false;
    const FtpResult result = spy.takeFirst().at(1).value<FtpResult>();
    if (!result.ok)
        qWarning() << result.errorText;
    return result.ok;
}

} // namespace

class TestFtpClient : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void reportsComeThroughTheEventLoop();
    void shutdownCutsARunningDownload();
    void shutdownDoesNotLogOff();

private:
    // One server serves every test and is started once in initTestCase.
    std::unique_ptr<VsftpdServer> m_server;
};

void TestFtpClient::initTestCase()
{
    // Slow enough that a download outlasts several progress intervals.
    m_server = std::make_unique<VsftpdServer>(VsftpdServer::Options{.maxBytesPerSecond = 4 * 1024 * 1024});
    if (!m_server->start())
        QSKIP(qPrintable(m_server->problem()));
    QVERIFY(m_server->putFile("big.zip", big));
}

void TestFtpClient::reportsComeThroughTheEventLoop()
{
    QTemporaryDir local;
    FtpClient client;
    client.setRemoteHost(m_server->address());
    QSignalSpy finished(&client, &FtpClient::actionFinished);
    QSignalSpy started(&client, &FtpClient::transferStarted);
    QSignalSpy progress(&client, &FtpClient::transferProgress);
    QSignalSpy ended(&client, &FtpClient::transferEnded);

    // logon returns true once the action is accepted; its result arrives later through
    // actionFinished.
    QVERIFY(client.logon(u"ftp"_s, u"F4ABC@"_s));
    QVERIFY(client.isBusy());
    // While the logon runs, a second action is refused.
    QVERIFY(!client.listDirectory(remoteDirectory)); // one action at a time
    QVERIFY(finishedWell(finished));
    QVERIFY(!client.isBusy());

    const QString target = local.filePath(u"big.zip"_s);
    QElapsedTimer downloading;
    downloading.start();
    QVERIFY(client.download(remoteDirectory, u"big.zip"_s, target));
    // Nothing arrives while the caller has not gone back to the event loop.
    QCOMPARE(started.size() + progress.size() + ended.size() + finished.size(), 0);
    QVERIFY(finishedWell(finished));
    // However fast the blocks come, the window gets one count per interval (and the last).
    const qint64 intervals = downloading.elapsed() / FtpClient::progressInterval.count();
    QVERIFY2(progress.size() <= intervals + 2, qPrintable(u"%1 in %2 intervals"_s.arg(progress.size()).arg(intervals)));
    QCOMPARE(started.size(), 1);
    QCOMPARE(ended.size(), 1);
    QVERIFY2(progress.size() >= 3, "the count moves during the transfer");
    // The last report carries the full 2 097 152 bytes.
    QCOMPARE(progress.last().at(0).toLongLong(), qint64(big.size()));
    qint64 previous = 0;
    // Each count must exceed the one before it, so none repeats or goes back.
    for (const QList<QVariant> &report : progress) {
        QVERIFY(report.at(0).toLongLong() > previous);
        previous = report.at(0).toLongLong();
    }
    QCOMPARE(contentOf(target), big);

    QVERIFY(client.logoff());
    QVERIFY(finishedWell(finished));
    // Each action's report was taken in turn, so an empty spy shows that logon, download and
    // logoff each sent exactly one actionFinished.
    QCOMPARE(finished.size(), 0);
}

void TestFtpClient::shutdownCutsARunningDownload()
{
    QTemporaryDir local;
    const QString target = local.filePath(u"big.zip"_s);
    {
        // A file already at the target must come through an interrupted download unchanged.
        QFile previous(target);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous version");
    }
    FtpClient client;
    client.setRemoteHost(m_server->address());
    QSignalSpy finished(&client, &FtpClient::actionFinished);
    QSignalSpy progress(&client, &FtpClient::transferProgress);
    QVERIFY(client.logon(u"ftp"_s, u"F4ABC@"_s));
    QVERIFY(finishedWell(finished));
    QVERIFY(client.download(remoteDirectory, u"big.zip"_s, target));
    // The first progress report shows bytes are flowing before shutdown is called.
    QVERIFY(progress.wait(10000));

    QElapsedTimer clock;
    clock.start();
    // How long shutdown blocks is only logged; right after it returns, the client must be idle.
    client.shutdown();
    qInfo("shutdown during a download took %lld ms", clock.elapsed());

    QVERIFY(!client.isBusy());
    QVERIFY(!client.download(remoteDirectory, u"big.zip"_s, target));
    // Gives any queued report time to arrive; the cut download must send none.
    QTest::qWait(100);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(contentOf(target), QByteArray("previous version"));
    // Only the original file remains, with no partial or hidden temporary file beside it.
    QCOMPARE(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"big.zip"_s});
}

void TestFtpClient::shutdownDoesNotLogOff()
{
    FtpClient client;
    client.setRemoteHost(m_server->address());
    QSignalSpy finished(&client, &FtpClient::actionFinished);
    QVERIFY(client.logon(u"ftp"_s, u"F4ABC@"_s));
    QVERIFY(finishedWell(finished));
    // Earlier tests logged off on the same server, so only QUIT lines added after this count are
    // compared.
    const qsizetype quitsBefore = m_server->log().count(u"\"QUIT\""_s);
    client.shutdown();
    QTest::qWait(100);
    // shutdown drops the connection without sending QUIT.
    QCOMPARE(m_server->log().count(u"\"QUIT\""_s), quitsBefore);
}

QTEST_GUILESS_MAIN(TestFtpClient)
#include "tst_ftp_client.moc"
