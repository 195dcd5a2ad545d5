/*
 * Exercises SingleInstance in a fresh directory per test. One copy takes the lock and the socket,
 * and a later copy of the same program is refused and makes the primary emit activationRequested.
 * The lock goes away when the primary is destroyed, leftovers of a crashed copy must not block the
 * next start, and clients that send no whole known request are disconnected without an activation.
 */
#include "common/single_instance.h"

#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Both the lock file and the socket file in the directory are named from this, as NAME.lock and
// NAME.socket.
const QString programName = u"controle-vemor"_s;

// The number of a process that has ended and been reaped.
qint64 deadProcessId()
{
    // The child exits at once; waitpid reaps it so it does not linger as a zombie, whose number
    // would still belong to an existing process.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

} // namespace

class SingleInstanceTest : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void secondCopyIsRefusedAndRaisesTheFirst();
    void nextCopyRunsOnceTheFirstHasEnded();
    void lockOfACrashedCopyIsTakenOver();
    void strayClientsAreDropped_data();
    void strayClientsAreDropped();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void SingleInstanceTest::init()
{
    // init runs before each test function, so every test gets its own empty directory and no lock
    // or socket left by an earlier test can decide the outcome.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void SingleInstanceTest::secondCopyIsRefusedAndRaisesTheFirst()
{
    SingleInstance first(programName, m_dir->path());
    QVERIFY(first.tryBecomePrimary());
    // A second call on the primary still answers true.
    QVERIFY(first.tryBecomePrimary());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    SingleInstance second(programName, m_dir->path());
    QVERIFY(!second.tryBecomePrimary());
    // The refused copy's request reaches the primary only through the event loop, which wait spins
    // until the signal arrives.
    QVERIFY(activations.wait());
    QCOMPARE(activations.count(), 1);

    // Another program in the same place is no copy of ours.
    SingleInstance other(u"autre-programme"_s, m_dir->path());
    QVERIFY(other.tryBecomePrimary());
    // Gives a wrongly routed request time to arrive; the count must stay at 1.
    QTest::qWait(50);
    QCOMPARE(activations.count(), 1);
}

void SingleInstanceTest::nextCopyRunsOnceTheFirstHasEnded()
{
    {
        SingleInstance first(programName, m_dir->path());
        QVERIFY(first.tryBecomePrimary());
    }
    // Destroying the primary removes its lock file.
    QVERIFY(!QFile::exists(m_dir->filePath(programName + u".lock"_s)));

    SingleInstance next(programName, m_dir->path());
    QVERIFY(next.tryBecomePrimary());
    QSignalSpy activations(&next, &SingleInstance::activationRequested);
    QVERIFY(!SingleInstance(programName, m_dir->path()).tryBecomePrimary());
    QVERIFY(activations.wait());
}

void SingleInstanceTest::lockOfACrashedCopyIsTakenOver()
{
    // Leave what a crashed copy leaves: its lock file, naming a process that
    // no longer runs, and its socket file.
    const QString lockPath = m_dir->filePath(programName + u".lock"_s);
    QByteArray lockContent;
    {
        QLockFile lock(lockPath);
        QVERIFY(lock.tryLock(0));
        QFile file(lockPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        lockContent = file.readAll();
    }
    // Swaps only the first line, the process number, for the dead one and keeps everything from
    // the first newline on: for example "1234\nrest" becomes "5678\nrest".
    lockContent = QByteArray::number(deadProcessId()) + lockContent.mid(lockContent.indexOf('\n'));
    QFile lockFile(lockPath);
    QVERIFY(lockFile.open(QIODevice::WriteOnly));
    lockFile.write(lockContent);
    lockFile.close();
    // An empty file stands where the socket would be.
    QFile socketLeftover(m_dir->filePath(programName + u".socket"_s));
    QVERIFY(socketLeftover.open(QIODevice::WriteOnly));
    socketLeftover.close();

    SingleInstance recovered(programName, m_dir->path());
    QVERIFY(recovered.tryBecomePrimary());
    QSignalSpy activations(&recovered, &SingleInstance::activationRequested);
    QVERIFY(!SingleInstance(programName, m_dir->path()).tryBecomePrimary());
    QVERIFY(activations.wait());
}

void SingleInstanceTest::strayClientsAreDropped_data()
{
    QTest::addColumn<QByteArray>("request");

    QTest::newRow("unknown request") << QByteArray("quit\n");
    QTest::newRow("request without end of line") << QByteArray("raise");
    QTest::newRow("endless line") << QByteArray(4096, 'x');
}

void SingleInstanceTest::strayClientsAreDropped()
{
    QFETCH(QByteArray, request);

    SingleInstance primary(programName, m_dir->path());
    QVERIFY(primary.tryBecomePrimary());
    QSignalSpy activations(&primary, &SingleInstance::activationRequested);

    QLocalSocket client;
    client.connectToServer(primary.socketPath());
    QVERIFY(client.waitForConnected(1000));
    client.write(request);
    QVERIFY(client.waitForBytesWritten(1000));
    // The primary hangs up on anything but a whole known request; a silent or
    // incomplete client is dropped once it has had its time.
    QSignalSpy hungUp(&client, &QLocalSocket::disconnected);
    // A client that sends no end of line is dropped only after a timeout, hence the long wait.
    QVERIFY(hungUp.wait(10000));
    QCOMPARE(activations.count(), 0);
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "tst_single_instance.moc"
