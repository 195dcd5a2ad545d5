#include "common/windows1252.h"
#include "link/frame_codec.h"
#include "link/frame_reader.h"
#include "link/frame_sender.h"
#include "link/identity.h"
#include "link/link_connection.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>

#include <memory>
#include <thread>

#include <poll.h>

#include <netinet/in.h>
#include <sys/ioctl.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

// The text reasonText gives for a clean close; error cases must differ from it and must not be
// empty.
const QString kOk = QStringLiteral("OK");

// What the status bar would say of a disconnection the spy caught.
QString description(const QList<QVariant> &disconnection)
{
    // The disconnected spy holds the DisconnectReason at argument 0 and the socket's error string
    // at argument 1.
    return reasonText(disconnection.at(0).value<DisconnectReason>(), disconnection.at(1).toString());
}

// A stand-in for the site server on 127.0.0.1: accepts every connection and
// records what arrives on each.
class LoopbackSite : public QObject
{
public:
    // Drains every pending connection on each newConnection. The index captured per socket points
    // readyRead at its own slot in m_received, which always runs in step with m_connections.
    LoopbackSite()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                const qsizetype index = m_connections.size();
                m_connections.append(socket);
                m_received.append(QByteArray());
                connect(socket, &QTcpSocket::readyRead, this,
                        [this, socket, index] { m_received[index] += socket->readAll(); });
            }
        });
        // Port 0 lets the system pick a free port. On failure QVERIFY records it and returns from
        // the constructor, leaving the server not listening.
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
    }

    quint16 port() const { return m_server.serverPort(); }
    qsizetype connectionCount() const { return m_connections.size(); }
    QTcpSocket *connection(qsizetype index) const { return m_connections.at(index); }
    QByteArray received(qsizetype index) const { return m_received.at(index); }

    // An abortive close: SO_LINGER with a zero timeout makes close() send a reset.
    void reset(qsizetype index)
    {
        QTcpSocket *socket = m_connections.at(index);
        // Lingering on, with a zero timeout.
        const linger abortive{1, 0};
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
        // With the option set, the peer sees a reset instead of an orderly close.
        socket->abort();
    }

private:
    QTcpServer m_server;
    QList<QTcpSocket *> m_connections; // children of m_server
    QList<QByteArray> m_received;
};

// The frames the sender writes for `payloads` numbered from `firstSequence`.
QByteArray framesFor(const QStringList &payloads, int firstSequence)
{
    // Numbers each payload in turn modulo 256, so framesFor(identity, 12) yields frames 12 to 22.
    QByteArray bytes;
    for (const QString &payload : payloads)
        bytes += *buildFrame(firstSequence++ % 256, toWindows1252(payload));
    return bytes;
}

// Only five fields are set. Both the connected handler and the expected values use this, so they
// agree by construction.
IdentityValues sparseIdentity()
{
    IdentityValues values;
    values.version = QStringLiteral("Z080201-1");
    values.computerName = QStringLiteral("SHACK-PC");
    values.registeredOwner = QStringLiteral("Jean Dupont");
    values.locator = QStringLiteral("JN23RF");
    values.callSign = QStringLiteral("F1ABC");
    return values;
}

int socketOption(int descriptor, int level, int option)
{
    // Stays -1 if getsockopt fails, so a failing call can never match an expected option value.
    int value = -1;
    socklen_t size = sizeof value;
    ::getsockopt(descriptor, level, option, &value, &size);
    return value;
}

} // namespace

class TestLinkConnection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tickConnectsAndIdentityFollows();
    void cleanCloseReconnectsWithSequenceGoingOn();
    void resetIsAnErrorAndClearsFlag();
    void refusedAttemptIsReportedEveryTick();
    void dataArrivesInPiecesBeforeTheClose();
    void siteFramesReachTheReader();
    void floodingSiteIsSlowedNotBuffered();
    void refusedWriteClosesLink();
    void writeWhileDownSendsNothing();
    void keepAliveIsTuned();
    void closeIsSilent();

private:
    void connectLink();

    // Declared first, so the site would also be destroyed last; cleanup resets everything
    // explicitly in that same order.
    std::unique_ptr<LoopbackSite> m_site;
    std::unique_ptr<LinkConnection> m_link;
    std::unique_ptr<FrameSender> m_sender;
    std::unique_ptr<QSignalSpy> m_connected;
    std::unique_ptr<QSignalSpy> m_failed;
    std::unique_ptr<QSignalSpy> m_disconnected;
};

void TestLinkConnection::init()
{
    m_site = std::make_unique<LoopbackSite>();
    m_link = std::make_unique<LinkConnection>();
    m_link->setRemoteHost(QStringLiteral("127.0.0.1"));
    m_link->setRemotePort(m_site->port());
    // Both callbacks read m_link when called, so the sender must not outlive the link; cleanup
    // resets it first.
    m_sender = std::make_unique<FrameSender>([this] { return m_link->isConnected(); },
                                             [this](const QByteArray &frame) { return m_link->write(frame); });
    // As the panel does on every connection.
    connect(m_link.get(), &LinkConnection::connected, m_link.get(), [this] {
        for (const QString &payload : identityPayloads(sparseIdentity()))
            m_sender->send(payload);
    });
    m_connected = std::make_unique<QSignalSpy>(m_link.get(), &LinkConnection::connected);
    m_failed = std::make_unique<QSignalSpy>(m_link.get(), &LinkConnection::attemptFailed);
    m_disconnected = std::make_unique<QSignalSpy>(m_link.get(), &LinkConnection::disconnected);
}

void TestLinkConnection::cleanup()
{
    // Spies go first, then the sender that calls into the link, then the link, then the site it
    // talks to.
    m_connected.reset();
    m_failed.reset();
    m_disconnected.reset();
    m_sender.reset();
    m_link.reset();
    m_site.reset();
}

void TestLinkConnection::connectLink()
{
    // Counting from the current total lets connectLink also serve a second connection after a
    // close.
    const qsizetype before = m_connected->count();
    m_link->tick();
    // QTRY_COMPARE spins the event loop until the count matches or its timeout ends.
    QTRY_COMPARE(m_connected->count(), before + 1);
    QVERIFY(m_link->isConnected());
    QCOMPARE(m_link->state(), LinkState::Connected);
}

void TestLinkConnection::tickConnectsAndIdentityFollows()
{
    QVERIFY(!m_link->isConnected());
    QCOMPARE(m_link->remotePort(), m_site->port());
    // A freshly made link defaults to port 51201.
    QCOMPARE(LinkConnection().remotePort(), quint16(51201));

    connectLink();
    // Eleven identity payloads, which take sequence numbers 0 to 10 on the first connection.
    const QStringList expected{"102Z080201-1", "104", "1051", "106SHACK-PC", "107Jean Dupont",
                               "1080", "1091", "110JN23RF", "103F1ABC", "111", "112"};
    QCOMPARE(identityPayloads(sparseIdentity()), expected);
    QTRY_COMPARE(m_site->received(0), framesFor(expected, 0));

    // While connected a tick does nothing.
    m_link->tick();
    // Gives a stray second connection time to reach the site before the count is checked.
    QTest::qWait(100);
    QCOMPARE(m_site->connectionCount(), 1);
    QCOMPARE(m_connected->count(), 1);
    QVERIFY(m_disconnected->isEmpty());
}

void TestLinkConnection::cleanCloseReconnectsWithSequenceGoingOn()
{
    connectLink();
    const QStringList identity = identityPayloads(sparseIdentity());
    QTRY_COMPARE(m_site->received(0), framesFor(identity, 0));

    // An orderly close from the site side, reported as ClosedBySite with the "OK" text.
    m_site->connection(0)->disconnectFromHost();
    QTRY_COMPARE(m_disconnected->count(), 1);
    QCOMPARE(description(m_disconnected->at(0)), kOk);
    QCOMPARE(m_disconnected->at(0).at(0).value<DisconnectReason>(), DisconnectReason::ClosedBySite);
    QCOMPARE(m_link->state(), LinkState::Disconnected);

    // A command while down uses up number 11.
    m_sender->send(QStringLiteral("VHF_OUVRERELAIS"));
    // The count of 1 shows the command was dropped, not written.
    QCOMPARE(m_sender->droppedWhileDown(), quint64(1));

    connectLink();
    QTRY_COMPARE(m_site->connectionCount(), 2);
    // The second identity starts at 12, so the sequence carries on across reconnects instead of
    // restarting.
    QTRY_COMPARE(m_site->received(1), framesFor(identity, 12));
    // Nothing beyond the first identity reached the old connection.
    QCOMPARE(m_site->received(0).size(), framesFor(identity, 0).size());
}

void TestLinkConnection::resetIsAnErrorAndClearsFlag()
{
    connectLink();
    QTRY_COMPARE(m_site->connectionCount(), 1);

    // An abortive close must be reported as Broken, with a non-empty text other than "OK".
    m_site->reset(0);
    QTRY_COMPARE(m_disconnected->count(), 1);
    QCOMPARE(m_disconnected->at(0).at(0).value<DisconnectReason>(), DisconnectReason::Broken);
    const QString text = description(m_disconnected->at(0));
    QVERIFY2(text != kOk && !text.isEmpty(), qPrintable(text));
    QVERIFY(!m_link->isConnected());

    connectLink();
    // A broken link can be reconnected by the next tick.
    QTRY_COMPARE(m_site->connectionCount(), 2);
}

void TestLinkConnection::refusedAttemptIsReportedEveryTick()
{
    // The probe's port is freed when the probe is destroyed at the end of the block, so attempts
    // on it are refused.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    m_link->setRemotePort(closedPort);

    // Each tick must produce exactly one more attemptFailed, and neither connected nor
    // disconnected.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        m_link->tick();
        QTRY_COMPARE(m_failed->count(), attempt);
        // attemptFailed carries its message as argument 0.
        const QString text = m_failed->last().at(0).toString();
        QVERIFY2(text != kOk && !text.isEmpty(), qPrintable(text));
        QCOMPARE(m_link->state(), LinkState::Disconnected);
    }
    QVERIFY(m_connected->isEmpty());
    QVERIFY(m_disconnected->isEmpty());
}

void TestLinkConnection::dataArrivesInPiecesBeforeTheClose()
{
    QStringList events;
    QByteArray data;
    // events records data and the disconnection in arrival order, so the last test can check data
    // came before the close.
    connect(m_link.get(), &LinkConnection::dataReceived, m_link.get(), [&](const QByteArray &piece) {
        data += piece;
        events.append(QStringLiteral("data"));
    });
    connect(m_link.get(), &LinkConnection::disconnected, m_link.get(),
            [&](DisconnectReason reason, const QString &socketError) { events.append(reasonText(reason, socketError)); });
    connectLink();
    QTRY_COMPARE(m_site->connectionCount(), 1);

    QTcpSocket *site = m_site->connection(0);
    // Seven bytes that are not a whole frame; the link passes raw bytes on whether or not they
    // form frames.
    site->write("\x02" "005000");
    QTRY_COMPARE(data, QByteArray("\x02" "005000"));
    const QByteArray large(200000, 'x');
    site->write(large);
    // 7 earlier bytes plus 200000, so none were lost or held back.
    QTRY_COMPARE(data.size(), 7 + large.size());

    // Data and the close arrive together: the data first, then "OK".
    site->write("tail");
    site->disconnectFromHost();
    QTRY_COMPARE(m_disconnected->count(), 1);
    QVERIFY(data.endsWith("xxtail"));
    QCOMPARE(events.last(), kOk);
    // Exactly one close was reported.
    QCOMPARE(events.count(kOk), 1);
}

void TestLinkConnection::siteFramesReachTheReader()
{
    FrameReader reader;
    // The reader is fed directly from each dataReceived piece.
    connect(m_link.get(), &LinkConnection::dataReceived, &reader, &FrameReader::feed);
    QSignalSpy pieces(m_link.get(), &LinkConnection::dataReceived);
    QSignalSpy payloads(&reader, &FrameReader::payloadReceived);
    connectLink();
    QTRY_COMPARE(m_site->connectionCount(), 1);

    // Three frames cut inside a header, inside a payload and inside a checksum,
    // each cut delivered before the next is written.
    const QByteArray frames = *buildFrame(0, "40221") + *buildFrame(1, "601") + *buildFrame(2, "20412,5");
    QTcpSocket *site = m_site->connection(0);
    qsizetype sent = 0;
    for (const qsizetype cut : {5, 26, 48, int(frames.size())}) {
        site->write(frames.sliced(sent, cut - sent));
        sent = cut;
        const qsizetype before = pieces.count();
        // Waits for at least one new piece, so each cut has reached the link before the next is
        // written.
        QTRY_VERIFY(pieces.count() > before);
    }
    QCOMPARE(payloads.count(), 3);
    QCOMPARE(payloads.at(0).at(0).toByteArray(), QByteArray("40221"));
    QCOMPARE(payloads.at(1).at(0).toByteArray(), QByteArray("601"));
    QCOMPARE(payloads.at(2).at(0).toByteArray(), QByteArray("20412,5"));
}

// A site that sends faster than the panel interprets waits on TCP: the link
// keeps no buffer of its own (what waits is in the kernel's receive window),
// hands the data on in pieces of at most 64 KiB, and loses nothing.
void TestLinkConnection::floodingSiteIsSlowedNotBuffered()
{
    // The link's socket is found as a child named "ipwIPPort1".
    auto *socket = m_link->findChild<QTcpSocket *>(QStringLiteral("ipwIPPort1"));
    QVERIFY(socket);
    qint64 received = 0;
    qint64 mostHeldBySocket = 0;
    qint64 mostPerPiece = 0;
    bool inOrder = true;
    connect(m_link.get(), &LinkConnection::dataReceived, m_link.get(), [&](const QByteArray &piece) {
        // Whatever the socket says it has beyond what the kernel holds, it holds itself.
        const qint64 available = socket->bytesAvailable();
        int inKernel = 0;
        ::ioctl(int(socket->socketDescriptor()), FIONREAD, &inKernel);
        // FIONREAD gives the bytes still in the kernel's queue. A positive difference would mean
        // the QTcpSocket had read ahead into its own buffer.
        mostHeldBySocket = std::max(mostHeldBySocket, available - inKernel);
        mostPerPiece = std::max(mostPerPiece, qint64(piece.size()));
        // Samples every 4093rd byte against the i % 251 pattern at its absolute offset, and stops
        // at the first mismatch.
        for (qsizetype i = 0; i < piece.size() && inOrder; i += 4093)
            inOrder = piece[i] == char((received + i) % 251);
        received += piece.size();
        // Makes the receiver slower than the sending thread, so the kernel window fills.
        QThread::usleep(2000); // the interpreter's share of the work
    });
    connectLink();
    QTRY_COMPARE(m_site->connectionCount(), 1);
    // The window a fast link tunes itself to: more than one event reads.
    const int window = 8 * 1024 * 1024;
    // SO_RCVBUFFORCE needs privilege. If it fails, SO_RCVBUF is used, which the system may cap.
    if (::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_RCVBUFFORCE, &window, sizeof window) != 0)
        ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &window, sizeof window);

    // A site of its own thread, as a real one is, keeps the panel's socket full.
    constexpr qint64 total = 32 * 1024 * 1024;
    QByteArray flood(total, Qt::Uninitialized);
    for (qint64 i = 0; i < total; ++i)
        flood[i] = char(i % 251);
    // The site thread writes through the raw descriptor, so it never touches the QTcpSocket from
    // another thread.
    const int siteSocket = int(m_site->connection(0)->socketDescriptor());
    std::thread site([&] {
        for (qint64 sent = 0; sent < total;) {
            // MSG_NOSIGNAL keeps a vanished peer from raising SIGPIPE.
            const ssize_t written = ::send(siteSocket, flood.constData() + sent, size_t(total - sent), MSG_NOSIGNAL);
            if (written > 0) {
                sent += written;
            } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
                pollfd writable{siteSocket, POLLOUT, 0};
                ::poll(&writable, 1, 100);
            } else {
                // Any other error, or a zero return, ends the thread; the wait below then times
                // out short of total.
                return;
            }
        }
    });
    // Runs the event loop for up to 60 s so the link keeps reading.
    const bool all = QTest::qWaitFor([&] { return received == total; }, 60000);
    // Joined before any QVERIFY, since a failing one returns and destroying a joinable std::thread
    // terminates the program.
    site.join();
    QVERIFY2(all, qPrintable(QString::number(received)));
    QVERIFY(inOrder);
    QVERIFY2(mostHeldBySocket <= 0, qPrintable(QString::number(mostHeldBySocket)));
    // Pieces handed on must never exceed 64 KiB.
    QVERIFY(mostPerPiece <= 64 * 1024);
    QVERIFY(m_link->isConnected());
}

void TestLinkConnection::refusedWriteClosesLink()
{
    connectLink();
    QTRY_COMPARE(m_site->connectionCount(), 1);
    m_site->reset(0);

    // The reset has reached our socket, but no event has told the link yet:
    // the write is the first to hear of it.
    QVERIFY(!m_link->write(*buildFrame(0, "1051")));
    // The failed write closes the link and emits disconnected at once.
    QVERIFY(!m_link->isConnected());
    QCOMPARE(m_disconnected->count(), 1);
    const QString text = description(m_disconnected->at(0));
    QVERIFY2(text != kOk && !text.isEmpty(), qPrintable(text));

    QTest::qWait(50);
    // After 50 ms the socket's own error event has not produced a second disconnection.
    QCOMPARE(m_disconnected->count(), 1);
}

void TestLinkConnection::writeWhileDownSendsNothing()
{
    // Without a tick there is no connection: write refuses, the sender counts a drop, and the site
    // sees nothing.
    QVERIFY(!m_link->write(*buildFrame(0, "1051")));
    m_sender->send(QStringLiteral("1051"));
    QCOMPARE(m_sender->droppedWhileDown(), quint64(1));
    QCOMPARE(m_site->connectionCount(), 0);
}

void TestLinkConnection::keepAliveIsTuned()
{
    connectLink();
    const auto *socket = m_link->findChild<QTcpSocket *>(QStringLiteral("ipwIPPort1"));
    QVERIFY(socket);
    const int descriptor = int(socket->socketDescriptor());
    // The kernel options must equal LinkConnection's keep-alive constants.
    QCOMPARE(socketOption(descriptor, SOL_SOCKET, SO_KEEPALIVE), 1);
    QCOMPARE(socketOption(descriptor, IPPROTO_TCP, TCP_KEEPIDLE), LinkConnection::KeepAliveIdleSeconds);
    QCOMPARE(socketOption(descriptor, IPPROTO_TCP, TCP_KEEPINTVL), LinkConnection::KeepAliveIntervalSeconds);
    QCOMPARE(socketOption(descriptor, IPPROTO_TCP, TCP_KEEPCNT), LinkConnection::KeepAliveProbes);
}

void TestLinkConnection::closeIsSilent()
{
    connectLink();
    QTRY_COMPARE(m_site->connectionCount(), 1);
    QTcpSocket *site = m_site->connection(0);

    // A close asked for locally emits no disconnected signal, yet the site still sees the
    // connection end.
    m_link->close();
    QVERIFY(!m_link->isConnected());
    QTRY_COMPARE(site->state(), QAbstractSocket::UnconnectedState);
    QVERIFY(m_disconnected->isEmpty());
}

QTEST_GUILESS_MAIN(TestLinkConnection)
#include "tst_link_connection.moc"
