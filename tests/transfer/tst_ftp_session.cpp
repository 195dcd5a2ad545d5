// The FTP session against a real vsftpd on loopback: logon, listing and
// downloads on one control connection, the server's refusals, a server that
// dies or stalls mid-transfer, the UTF-8 spelling of the remote directory.
#include "tests/support/file_contents.h"
#include "tests/transfer/vsftpd_server.h"
#include "transfer/ftp_session.h"
#include "transfer/update_source.h"

#include <QtTest>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString remoteDirectory = UpdateSource::remoteDirectory;
// The versions sheet uses CR LF line ends, so a download in text mode would change its bytes.
const QByteArray sheet = "Version serveur Z080301-1\r\nVersion client Z080301-1\r\n";
const QByteArray application = VsftpdServer::patterned(300 * 1024);

// Goes through the same parser that reads the address in the settings.
FtpEndpoint endpointOf(const VsftpdServer &server)
{
    return FtpEndpoint::parse(server.address());
}



// The modes of the files this process holds open in `folder`, named or not
// (a temporary file may have no name until it is complete).
QList<int> openFileModesUnder(const QString &folder)
{
    QList<int> modes;
    // Each entry of /proc/self/fd is a link to whatever that descriptor has open.
    const QStringList descriptors =
        QDir(u"/proc/self/fd"_s).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &descriptor : descriptors) {
        const QByteArray link = QFile::encodeName(u"/proc/self/fd/"_s + descriptor);
        char target[4096];
        // readlink writes no terminating NUL, so the returned length bounds the name.
        const ssize_t length = ::readlink(link.constData(), target, sizeof target - 1);
        // stat through the /proc link reaches the open file itself even when it has no name in the
        // folder; masking with 07777 keeps the permission bits and drops the file type.
        struct stat entry {};
        if (length > 0 && QFile::decodeName(QByteArray(target, length)).startsWith(folder + u'/')
            && ::stat(link.constData(), &entry) == 0)
            modes << int(entry.st_mode & 07777);
    }
    return modes;
}

// What a transfer reported, in order.
struct Recorder
{
    QStringList events;
    // -1 until the first progress report.
    qint64 lastBytes = -1;
    std::function<void(qint64)> onProgress;

    // The hooks capture this, so the Recorder must outlive every transfer given them.
    FtpTransferEvents hooks()
    {
        FtpTransferEvents e;
        e.started = [this] { events << u"started"_s; };
        e.progress = [this](qint64 bytes) {
            // A run of progress reports is kept as one "progress" entry, so the sequence does not
            // depend on how many blocks came.
            if (events.isEmpty() || events.last() != u"progress")
                events << u"progress"_s;
            lastBytes = bytes;
            // Lets a test act in the middle of a transfer: stop or freeze the server, or sample
            // open files.
            if (onProgress)
                onProgress(bytes);
        };
        e.ended = [this] { events << u"ended"_s; };
        return e;
    }
};

} // namespace

class TestFtpSession : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void logonListAndDownloadsShareOneConnection();
    void logonFailures_data();
    void logonFailures();
    void downloadFailuresLeaveTheLocalFileAlone_data();
    void downloadFailuresLeaveTheLocalFileAlone();
    void downloadIsPrivateUntilWhole_data();
    void downloadIsPrivateUntilWhole();
    void serverKilledMidTransfer();
    void stalledServerEndsInAnError();
    void silentServerEndsInAnError();
    void longRefusalIsCutShort();
    void urlCharactersInANameAreEscaped();
    void utf8ServerGetsTheUtf8Spelling();
    void windows1252ServerIsNotAskedInUtf8();

private:
    bool startServer(VsftpdServer &server);

    std::unique_ptr<VsftpdServer> m_server;
    // A fresh local folder for each test, made in init.
    std::unique_ptr<QTemporaryDir> m_local;
};

// Starts the server and lays out the sheet, the 300 KiB application and an empty zip; any failed
// step returns false.
bool TestFtpSession::startServer(VsftpdServer &server)
{
    if (!server.start())
        return false;
    return server.putFile("Fiche de Versions.txt", sheet) && server.putFile("Z080301-1.zip", application)
           && server.putFile("empty.zip", QByteArray());
}

void TestFtpSession::initTestCase()
{
    m_server = std::make_unique<VsftpdServer>();
    if (!startServer(*m_server))
        QSKIP(qPrintable(m_server->problem()));
}

void TestFtpSession::init()
{
    m_local = std::make_unique<QTemporaryDir>();
    QVERIFY(m_local->isValid());
}

void TestFtpSession::logonListAndDownloadsShareOneConnection()
{
    // The shared server's log also holds earlier sessions, so only what is written from here on is
    // counted.
    const qsizetype logBefore = m_server->log().size();
    FtpSession session;
    FtpResult result = session.logon(endpointOf(*m_server), u"ftp"_s, u"F4ABC@"_s);
    QVERIFY2(result.ok, qPrintable(result.errorText));
    QVERIFY(session.isLoggedOn());

    Recorder listing;
    result = session.listDirectory(remoteDirectory, listing.hooks());
    QVERIFY2(result.ok, qPrintable(result.errorText));
    QCOMPARE(listing.events, (QStringList{u"started"_s, u"progress"_s, u"ended"_s}));
    // The listing's byte count must be above zero, so its progress reports carry real data.
    QVERIFY(listing.lastBytes > 0);

    struct Download
    {
        QString remote;
        QByteArray content;
    };
    for (const Download &download : {Download{u"Fiche de Versions.txt"_s, sheet},
                                     Download{u"Z080301-1.zip"_s, application}}) {
        Recorder recorder;
        const QString local = m_local->filePath(download.remote);
        result = session.download(remoteDirectory, download.remote, local, recorder.hooks());
        QVERIFY2(result.ok, qPrintable(result.errorText));
        QCOMPARE(readFile(local), download.content);
        QCOMPARE(recorder.events, (QStringList{u"started"_s, u"progress"_s, u"ended"_s}));
        QCOMPARE(recorder.lastBytes, qint64(download.content.size()));
    }

    // An empty file still makes a whole transfer, and an empty local file.
    Recorder empty;
    // A zero-byte remote file must produce a zero-byte local file.
    result = session.download(remoteDirectory, u"empty.zip"_s, m_local->filePath(u"empty.zip"_s), empty.hooks());
    QVERIFY2(result.ok, qPrintable(result.errorText));
    QCOMPARE(readFile(m_local->filePath(u"empty.zip"_s)), QByteArray());
    // For the empty file only the two ends of the sequence are fixed.
    QCOMPARE(empty.events.first(), u"started"_s);
    QCOMPARE(empty.events.last(), u"ended"_s);

    // A second logon on the same server reuses the connection it has.
    QVERIFY(session.logon(endpointOf(*m_server), u"ftp"_s, u"F4ABC@"_s).ok);
    session.logoff();
    QVERIFY(!session.isLoggedOn());

    // One connect, one PASS and one QUIT show that both logons, the listing and all the downloads
    // shared a single control connection.
    const QString log = m_server->log().mid(logBefore);
    QCOMPARE(log.count(u"CONNECT: Client"_s), 1);
    QCOMPARE(log.count(u"\"PASS <password>\""_s), 1);
    QCOMPARE(log.count(u"\"QUIT\""_s), 1);
}

void TestFtpSession::logonFailures_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");

    // Listens on a system-chosen port and closes it again, giving a local port that nothing
    // accepts on.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QString closedPort = u"127.0.0.1:%1"_s.arg(closed.serverPort());
    closed.close();

    // With no server the address stays empty rather than dereferencing null.
    const QString good = m_server ? m_server->address() : QString();
    QTest::newRow("refused password") << good << u"F0BAD@"_s << u"530"_s;
    QTest::newRow("nobody listening") << closedPort << u"F4ABC@"_s << u"Couldn't connect"_s;
    QTest::newRow("port out of range") << u"127.0.0.1:70000"_s << u"F4ABC@"_s << u"Port du serveur FTP invalide"_s;
    QTest::newRow("host holding a path") << u"127.0.0.1/x"_s << u"F4ABC@"_s << u"Adresse du serveur FTP invalide"_s;
    QTest::newRow("empty setting") << QString() << u"F4ABC@"_s << u"Adresse du serveur FTP vide"_s;
    // A CR LF inside the password must be refused before anything is sent.
    QTest::newRow("password holding CR LF") << good << u"F4ABC@\r\nDELE x"_s << u"caractère de contrôle"_s;
}

void TestFtpSession::logonFailures()
{
    QFETCH(QString, address);
    QFETCH(QString, password);
    QFETCH(QString, message);
    FtpSession session;
    const FtpResult result = session.logon(FtpEndpoint::parse(address), u"ftp"_s, password);
    QVERIFY(!result.ok);
    QVERIFY2(result.errorText.contains(message), qPrintable(result.errorText));
    QVERIFY(!session.isLoggedOn());
    // A failed logon leaves the session unable to list.
    QVERIFY(!session.listDirectory(remoteDirectory).ok);
}

void TestFtpSession::downloadFailuresLeaveTheLocalFileAlone_data()
{
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("remoteFile");
    QTest::addColumn<QString>("localName");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file") << remoteDirectory << u"Z999999-9.zip"_s << u"local.zip"_s << u"does not exist"_s;
    QTest::newRow("missing directory") << u"/Public/Ailleurs"_s << u"Z080301-1.zip"_s << u"local.zip"_s
                                       << u"Server denied you to change to the given directory"_s;
    QTest::newRow("empty name") << remoteDirectory << QString() << u"local.zip"_s << u"Nom du fichier distant vide"_s;
    QTest::newRow("name that climbs") << remoteDirectory << u"../../Z080301-1.zip"_s << u"local.zip"_s << u"refusé"_s;
    // When the local folder is missing, the message names the local path.
    QTest::newRow("local folder missing") << remoteDirectory << u"Z080301-1.zip"_s << u"gone/local.zip"_s
                                          << u"gone/local.zip"_s;
}

void TestFtpSession::downloadFailuresLeaveTheLocalFileAlone()
{
    QFETCH(QString, directory);
    QFETCH(QString, remoteFile);
    QFETCH(QString, localName);
    QFETCH(QString, message);

    // The user's file is always local.zip, even in the row whose target lies in a missing folder.
    const QString local = m_local->filePath(u"local.zip"_s);
    QVERIFY(writeFile(local, "the user's own file"));

    FtpSession session;
    QVERIFY(session.logon(endpointOf(*m_server), u"ftp"_s, u"F4ABC@"_s).ok);
    Recorder recorder;
    const FtpResult result = session.download(directory, remoteFile, m_local->filePath(localName), recorder.hooks());
    QVERIFY(!result.ok);
    QVERIFY2(result.errorText.contains(message), qPrintable(result.errorText));
    // A failed download never reports "ended".
    QVERIFY(!recorder.events.contains(u"ended"_s));
    QCOMPARE(readFile(local), QByteArray("the user's own file"));
    // Only the user's file remains: no partial or temporary file is left beside it.
    QCOMPARE(QDir(m_local->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"local.zip"_s});
    // The session goes on after a refusal.
    QVERIFY(session.download(remoteDirectory, u"Fiche de Versions.txt"_s, local).ok);
    QCOMPARE(readFile(local), sheet);
}

void TestFtpSession::downloadIsPrivateUntilWhole_data()
{
    QTest::addColumn<int>("before"); // -1: no file yet
    QTest::addColumn<int>("after");

    // With umask 0 a new download ends at 0644.
    QTest::newRow("new file, umask 0") << -1 << 0644;
    // A file that others could write is replaced by one at 0644.
    QTest::newRow("replacing a file anyone may write") << 0666 << 0644;
    // A private file stays private.
    QTest::newRow("replacing a private file") << 0600 << 0600;
}

// A partial download is nobody else's business, and no download is left for
// others to change.
void TestFtpSession::downloadIsPrivateUntilWhole()
{
    QFETCH(int, before);
    QFETCH(int, after);

    const QString local = m_local->filePath(u"Z080301-1.zip"_s);
    const QByteArray localPath = QFile::encodeName(local);
    if (before >= 0) {
        QVERIFY(writeFile(local, "ancienne version"));
        // chmod ignores the umask, so the earlier file gets exactly the row's mode.
        QCOMPARE(::chmod(localPath.constData(), mode_t(before)), 0);
    }
    QList<int> partialModes;
    Recorder recorder;
    // Each progress report samples the modes of every file the process holds open in the folder.
    recorder.onProgress = [&](qint64) { partialModes << openFileModesUnder(m_local->path()); };

    // A umask of 0 takes no bits off the modes the session asks for. It is restored before any
    // check, because a failing QVERIFY returns at once.
    const mode_t previousMask = ::umask(0);
    FtpSession session;
    FtpResult result = session.logon(endpointOf(*m_server), u"ftp"_s, u"F4ABC@"_s);
    if (result.ok)
        result = session.download(remoteDirectory, u"Z080301-1.zip"_s, local, recorder.hooks());
    ::umask(previousMask);
    QVERIFY2(result.ok, qPrintable(result.errorText));

    QVERIFY(!partialModes.isEmpty());
    QCOMPARE(partialModes.first(), 0600);
    // Every sample, not only the first, must be 0600.
    QCOMPARE(partialModes.count(0600), partialModes.size());
    QCOMPARE(readFile(local), application);
    struct stat saved {};
    QCOMPARE(::stat(localPath.constData(), &saved), 0);
    QCOMPARE(int(saved.st_mode & 07777), after);
}

void TestFtpSession::serverKilledMidTransfer()
{
    // Three MiB at 1 MiB/s lasts about three seconds, so stopping at the first progress report
    // falls in the middle of the transfer.
    VsftpdServer slow({.maxBytesPerSecond = 1024 * 1024});
    QVERIFY2(startServer(slow), qPrintable(slow.problem()));
    QVERIFY(slow.putFile("big.zip", VsftpdServer::patterned(3 * 1024 * 1024)));
    const QString local = m_local->filePath(u"big.zip"_s);
    QVERIFY(writeFile(local, "previous version"));

    FtpSession session;
    QVERIFY(session.logon(endpointOf(slow), u"ftp"_s, u"F4ABC@"_s).ok);
    Recorder recorder;
    // Called on every report; after the first, stop does nothing because the process is gone.
    recorder.onProgress = [&slow](qint64) { slow.stop(); };
    const FtpResult result = session.download(remoteDirectory, u"big.zip"_s, local, recorder.hooks());
    QVERIFY(!result.ok);
    // Which end the client sees close first decides its words; either way it says so.
    QVERIFY(!result.errorText.isEmpty());
    // Some bytes arrived before the server died.
    QVERIFY(recorder.lastBytes > 0);
    QVERIFY(!recorder.events.contains(u"ended"_s));
    QCOMPARE(readFile(local), QByteArray("previous version"));
    QCOMPARE(QDir(m_local->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"big.zip"_s});
}

void TestFtpSession::stalledServerEndsInAnError()
{
    // At 256 KiB/s the 2 MiB transfer lasts about eight seconds, far longer than the one-second
    // limits below.
    VsftpdServer slow({.maxBytesPerSecond = 256 * 1024});
    QVERIFY2(startServer(slow), qPrintable(slow.problem()));
    QVERIFY(slow.putFile("big.zip", VsftpdServer::patterned(2 * 1024 * 1024)));

    FtpTimeouts quick;
    quick.lowSpeed = std::chrono::seconds(1);
    quick.serverResponse = std::chrono::seconds(1);
    FtpSession session(quick);
    QVERIFY(session.logon(endpointOf(slow), u"ftp"_s, u"F4ABC@"_s).ok);
    Recorder recorder;
    // SIGSTOP on the session processes keeps the connection open with nothing flowing, so the
    // one-second low-speed limit ends the transfer with "too slow".
    recorder.onProgress = [&slow](qint64) { slow.freeze(); };
    const FtpResult result = session.download(remoteDirectory, u"big.zip"_s, m_local->filePath(u"big.zip"_s),
                                              recorder.hooks());
    QVERIFY(!result.ok);
    QVERIFY2(result.errorText.contains(u"too slow"_s), qPrintable(result.errorText));
    // No file existed before, and none may be left.
    QVERIFY(QDir(m_local->path()).isEmpty(QDir::Files | QDir::Hidden));
}

void TestFtpSession::silentServerEndsInAnError()
{
    // The system completes the connection; nobody ever greets.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    FtpTimeouts quick;
    quick.serverResponse = std::chrono::seconds(1);
    FtpSession session(quick);
    const FtpResult result =
        session.logon(FtpEndpoint::parse(u"127.0.0.1:%1"_s.arg(silent.serverPort())), u"ftp"_s, u"F4ABC@"_s);
    QVERIFY(!result.ok);
    // Accepts "timeout" or "timed out".
    QVERIFY2(result.errorText.contains(QRegularExpression(u"time(d )?out"_s)), qPrintable(result.errorText));
}

// A server's refusal goes into the error box: however long the server makes
// it (libcurl takes lines up to 300 KB), the box gets a few hundred characters.
void TestFtpSession::longRefusalIsCutShort()
{
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    const QString address = u"127.0.0.1:%1"_s.arg(listener.serverPort());
    // One refusal line of about 100 KiB.
    const QByteArray refusal = "530 " + QByteArray(100 * 1024, 'x') + "\r\n";
    // Greets, then refuses whatever comes, from a thread: the session blocks this one.
    const int listening = int(listener.socketDescriptor());
    std::thread server([&] {
        pollfd incoming{listening, POLLIN, 0};
        // Gives up if no one connects within 10 s, so the join below cannot wait forever.
        if (::poll(&incoming, 1, 10000) != 1)
            return;
        const int client = ::accept(listening, nullptr, nullptr);
        if (client < 0)
            return;
        const auto say = [client](const QByteArray &line) {
            // send may write only part of the line, so it loops until the whole line is gone;
            // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
            for (qsizetype sent = 0; sent < line.size();) {
                const ssize_t written =
                    ::send(client, line.constData() + sent, size_t(line.size() - sent), MSG_NOSIGNAL);
                if (written <= 0)
                    return;
                sent += written;
            }
        };
        say("220 bienvenue\r\n");
        char command[512];
        // Whatever arrives first, a single read, gets the long refusal.
        if (::recv(client, command, sizeof command, 0) > 0)
            say(refusal);
        ::shutdown(client, SHUT_RDWR);
        ::close(client);
    });

    FtpTimeouts quick;
    quick.serverResponse = std::chrono::seconds(5);
    FtpSession session(quick);
    const FtpResult result = session.logon(FtpEndpoint::parse(address), u"ftp"_s, u"F4ABC@"_s);
    // Joined before any check: a QVERIFY that returns early would destroy a joinable std::thread,
    // which calls std::terminate.
    server.join();
    QVERIFY(!result.ok);
    QVERIFY2(result.errorText.size() < 1000, qPrintable(QString::number(result.errorText.size())));
}

// The name goes into libcurl's URL: characters that mean something there
// ("#", "?", "%", ";type=") must reach the server as part of the name.
void TestFtpSession::urlCharactersInANameAreEscaped()
{
    const QByteArray content = "nom piégé";
    const QString name = u"Z08 #1?a=b&c%41;type=a.zip"_s;
    // The name goes onto disk as-is, so the server holds exactly these characters.
    QVERIFY(m_server->putFile(name.toUtf8(), content));
    FtpSession session;
    FtpResult result = session.logon(endpointOf(*m_server), u"ftp"_s, u"F4ABC@"_s);
    QVERIFY2(result.ok, qPrintable(result.errorText));
    const QString local = m_local->filePath(u"copie.zip"_s);
    result = session.download(remoteDirectory, name, local);
    QVERIFY2(result.ok, qPrintable(result.errorText));
    QCOMPARE(readFile(local), content);
}

void TestFtpSession::utf8ServerGetsTheUtf8Spelling()
{
    // This server stores the remote directory in UTF-8 bytes and has utf8_filesystem set.
    VsftpdServer utf8({.utf8Names = true});
    QVERIFY2(startServer(utf8), qPrintable(utf8.problem()));
    FtpSession session;
    QVERIFY(session.logon(endpointOf(utf8), u"ftp"_s, u"F4ABC@"_s).ok);
    FtpResult result = session.listDirectory(remoteDirectory);
    QVERIFY2(result.ok, qPrintable(result.errorText));
    // After the listing the session has switched to UTF-8 names.
    QVERIFY(session.usesUtf8Names());
    const QString local = m_local->filePath(u"sheet.txt"_s);
    result = session.download(remoteDirectory, u"Fiche de Versions.txt"_s, local);
    QVERIFY2(result.ok, qPrintable(result.errorText));
    QCOMPARE(readFile(local), sheet);
    // Tried once in Windows-1252, then UTF-8 for good.
    const QString log = utf8.log();
    QCOMPARE(log.count(u"550 Failed to change directory"_s), 1);
    QCOMPARE(log.count(u"\"OPTS UTF8 ON\""_s), 1);
}

void TestFtpSession::windows1252ServerIsNotAskedInUtf8()
{
    FtpSession session;
    QVERIFY(session.logon(endpointOf(*m_server), u"ftp"_s, u"F4ABC@"_s).ok);
    // The deepest folder does not exist, so the listing fails, and the failure alone must not send
    // OPTS UTF8 to this server.
    const FtpResult result = session.listDirectory(u"/Public/Site VEMOR/Panneau de Controle à Distance/Archives"_s);
    QVERIFY(!result.ok);
    QVERIFY(!session.usesUtf8Names());
    QVERIFY(!m_server->log().contains(u"OPTS UTF8"_s));
}

QTEST_GUILESS_MAIN(TestFtpSession)
#include "tst_ftp_session.moc"
