#include "audio/stream_client.h"

#include "audio/packet.h"
#include "audio/reassembly.h"

#include <QMutexLocker>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace {

using namespace std::chrono_literals;

// Right after a datagram the next one is likely close behind.
constexpr int kIdlePollMs = 50;
constexpr int kBusyPollMs = 1;
constexpr auto kSendLockWait = 50ms;
constexpr auto kStopWait = 3000ms;
constexpr int kStopOnByeWaitMs = 100;
constexpr int kStopOnFailureWaitMs = 3000;
// The largest UDP payload over IPv4, enough for any datagram the server sends.
constexpr int kMaxDatagram = 65507;
constexpr int kReceiveBufferBytes = 256 * 1024;

// Errors that leave the socket or the local network unusable, and those a
// datagram peer causes (a refusal reported for the connected address among
// them): the connection ends. Anything else is noted and reading goes on.
bool endsConnection(int error)
{
    switch (error) {
    case EBADF:
    case EFAULT:
    case ENOTSOCK:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ESHUTDOWN:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case EHOSTDOWN:
        return true;
    default:
        return false;
    }
}

struct AddressList
{
    addrinfo *head = nullptr;
    ~AddressList()
    {
        if (head)
            freeaddrinfo(head);
    }
};

} // namespace

struct StreamClient::AtomicCounters
{
    std::atomic<quint64> packetsSent{0};
    std::atomic<quint64> bytesSent{0};
    std::atomic<quint64> packetsReceived{0};
    std::atomic<quint64> bytesReceived{0};
    std::atomic<quint64> packetsLost{0};
    std::atomic<quint64> duplicates{0};
    std::atomic<quint64> checksumErrors{0};
    std::atomic<quint64> unknownCommands{0};
};

// One connection: from a start to the end of its network thread.
struct StreamClient::Session
{
    std::atomic<bool> stop{false};
    std::mutex finishMutex;
    std::condition_variable finishedSignal;
    bool finished = false;

    std::timed_mutex sendMutex; // also guards fd against closing under a send
    int fd = -1;
    PacketNumbering numbering;

    PacketReassembly reassembly;
    bool formatReceived = false;

    // A stop asked from inside the network thread leaves the closing to the
    // thread itself, which never waits for itself.
    std::atomic<std::thread::id> networkThread{};
    bool isNetworkThread() const { return networkThread.load() == std::this_thread::get_id(); }
};

StreamClient::StreamClient()
    : AudioPipe(QStringLiteral("unavclIPOutStream1"))
    , m_counters(std::make_unique<AtomicCounters>())
{
}

StreamClient::~StreamClient()
{
    if (m_session) {
        if (m_connected.exchange(false))
            sendOn(*m_session, PacketCommand::Bye);
        m_session->stop = true;
    }
    if (m_thread.joinable())
        m_thread.join();
    for (auto &[session, thread] : m_lingering)
        thread.join();
}

QString StreamClient::host() const
{
    QMutexLocker lock(&m_settingsMutex);
    return m_host;
}

void StreamClient::setHost(const QString &host)
{
    QMutexLocker lock(&m_settingsMutex);
    m_host = host;
}

QString StreamClient::port() const
{
    QMutexLocker lock(&m_settingsMutex);
    return m_port;
}

void StreamClient::setPort(const QString &port)
{
    QMutexLocker lock(&m_settingsMutex);
    m_port = port;
}

QString StreamClient::bindTo() const
{
    QMutexLocker lock(&m_settingsMutex);
    return m_bindTo;
}

void StreamClient::setBindTo(const QString &address)
{
    QMutexLocker lock(&m_settingsMutex);
    m_bindTo = address;
}

StreamClient::Counters StreamClient::counters() const
{
    const AtomicCounters &c = *m_counters;
    return Counters{c.packetsSent, c.bytesSent,      c.packetsReceived, c.bytesReceived,
                    c.packetsLost, c.duplicates,     c.checksumErrors,  c.unknownCommands};
}

QByteArray StreamClient::serverFormat() const
{
    QMutexLocker lock(&m_settingsMutex);
    return m_serverFormat;
}

QByteArray StreamClient::ownFormat() const
{
    QMutexLocker lock(&m_settingsMutex);
    return m_ownFormat;
}

bool StreamClient::applyFormat(QByteArrayView record, AudioPipe *provider, bool restore)
{
    // A record from a stage upstream becomes what this client would announce.
    if (provider) {
        QMutexLocker lock(&m_settingsMutex);
        m_ownFormat = record.toByteArray();
        return true;
    }
    return AudioPipe::applyFormat(record, provider, restore);
}

int StreamClient::sendPacket(quint8 command, QByteArrayView payload)
{
    const std::shared_ptr<Session> session = m_session;
    return session ? sendOn(*session, command, payload) : ENOTCONN;
}

int StreamClient::sendOn(Session &session, quint8 command, QByteArrayView payload)
{
    std::unique_lock lock(session.sendMutex, std::defer_lock);
    if (!lock.try_lock_for(kSendLockWait))
        return ETIMEDOUT;
    if (session.fd < 0)
        return ENOTCONN;
    int result = 0;
    for (const QByteArray &datagram : fragmentPacket(command, session.numbering.next(), payload)) {
        if (::send(session.fd, datagram.constData(), size_t(datagram.size()), MSG_NOSIGNAL) < 0) {
            result = errno;
            break;
        }
    }
    ++m_counters->packetsSent;
    m_counters->bytesSent += quint64(payload.size());
    return result;
}

bool StreamClient::doOpen()
{
    reapFinishedThreads();
    // A thread that ended its connection by itself is done or about to be.
    if (m_thread.joinable())
        m_thread.join();
    for (auto *counter : {&m_counters->packetsSent, &m_counters->bytesSent, &m_counters->packetsReceived,
                          &m_counters->bytesReceived, &m_counters->packetsLost, &m_counters->duplicates,
                          &m_counters->checksumErrors, &m_counters->unknownCommands})
        *counter = 0;
    m_error = false;
    m_lastError = 0;
    m_connected = false;
    m_session = std::make_shared<Session>();
    m_socketActive = true;
    m_thread = std::thread([this, session = m_session] { run(session); });
    return true;
}

void StreamClient::doClose()
{
    const std::shared_ptr<Session> session = m_session;
    if (!session) {
        m_socketActive = false;
        return;
    }
    if (session->isNetworkThread()) {
        session->stop = true;
        m_connected = false;
        m_socketActive = false;
        return;
    }
    if (m_connected.exchange(false))
        sendOn(*session, PacketCommand::Bye);
    session->stop = true;
    bool finished = false;
    {
        std::unique_lock lock(session->finishMutex);
        finished = session->finishedSignal.wait_for(lock, kStopWait, [&] { return session->finished; });
    }
    if (finished)
        m_thread.join();
    else
        m_lingering.emplace_back(session, std::move(m_thread));
    m_session.reset();
    m_socketActive = false;
}

void StreamClient::reapFinishedThreads()
{
    std::erase_if(m_lingering, [](auto &entry) {
        std::lock_guard lock(entry.first->finishMutex);
        if (!entry.first->finished)
            return false;
        entry.second.join();
        return true;
    });
}

void StreamClient::run(const std::shared_ptr<Session> &session)
{
    session->networkThread = std::this_thread::get_id();
    if (openSocket(*session)) {
        session->reassembly.reset();
        session->numbering.restart();
        session->formatReceived = false;
        if (!session->stop) {
            m_connected = true;
            sendOn(*session, PacketCommand::Hello);
            receive(*session);
        }
        std::lock_guard lock(session->sendMutex);
        ::close(session->fd);
        session->fd = -1;
        if (!session->stop)
            finishFromNetwork(m_connected ? kStopOnByeWaitMs : 0);
    } else {
        m_error = true;
        if (!session->stop)
            finishFromNetwork(kStopOnFailureWaitMs);
    }
    std::lock_guard lock(session->finishMutex);
    session->finished = true;
    session->finishedSignal.notify_all();
}

// The connection ended from the network side: the chain stops with it.
void StreamClient::finishFromNetwork(int waitMs)
{
    if (waitMs > 0)
        setActive(false, waitMs);
    m_connected = false;
    m_socketActive = false;
}

bool StreamClient::openSocket(Session &session)
{
    QString hostText;
    QString portText;
    QString bindText;
    {
        QMutexLocker lock(&m_settingsMutex);
        hostText = m_host;
        portText = m_port;
        bindText = m_bindTo;
    }
    if (hostText.isEmpty())
        return false;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    AddressList server;
    if (getaddrinfo(hostText.toUtf8().constData(), portText.toUtf8().constData(), &hints, &server.head) != 0
        || !server.head)
        return false;

    const int fd = ::socket(server.head->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd < 0)
        return false;
    const int receiveBuffer = kReceiveBufferBytes;
    setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);

    // The local port is always the system's choice; "0.0.0.0" means any
    // interface whatever the server's address family.
    sockaddr_storage local{};
    socklen_t localLength = 0;
    if (server.head->ai_family == AF_INET6 && (bindText.isEmpty() || bindText == QLatin1String("0.0.0.0"))) {
        auto *any6 = reinterpret_cast<sockaddr_in6 *>(&local);
        any6->sin6_family = AF_INET6;
        any6->sin6_addr = in6addr_any;
        localLength = sizeof(sockaddr_in6);
    } else {
        addrinfo bindHints{};
        bindHints.ai_family = server.head->ai_family;
        bindHints.ai_socktype = SOCK_DGRAM;
        bindHints.ai_flags = AI_PASSIVE | AI_NUMERICHOST;
        AddressList bindAddress;
        const QByteArray bindBytes = bindText.toUtf8();
        if (getaddrinfo(bindBytes.isEmpty() ? nullptr : bindBytes.constData(), "0", &bindHints, &bindAddress.head)
                != 0
            || !bindAddress.head) {
            ::close(fd);
            return false;
        }
        std::memcpy(&local, bindAddress.head->ai_addr, bindAddress.head->ai_addrlen);
        localLength = bindAddress.head->ai_addrlen;
    }
    if (::bind(fd, reinterpret_cast<sockaddr *>(&local), localLength) != 0
        || ::connect(fd, server.head->ai_addr, server.head->ai_addrlen) != 0) {
        ::close(fd);
        return false;
    }
    std::lock_guard lock(session.sendMutex);
    session.fd = fd;
    return true;
}

void StreamClient::receive(Session &session)
{
    std::vector<char> buffer(kMaxDatagram + 1);
    QList<Packet> complete;
    bool justRead = false;
    while (!session.stop) {
        pollfd entry{session.fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, justRead ? kBusyPollMs : kIdlePollMs);
        if (ready <= 0) {
            justRead = false;
            continue;
        }
        const ssize_t got = ::recv(session.fd, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (got < 0) {
            const int error = errno;
            if (error == EAGAIN || error == EWOULDBLOCK || error == EINTR)
                continue;
            m_lastError = error;
            if (endsConnection(error))
                return;
            continue;
        }
        if (got == 0) { // a zero-length datagram closes the connection
            m_lastError = ESHUTDOWN;
            return;
        }
        justRead = true;
        complete.clear();
        session.reassembly.feed(QByteArrayView(buffer.data(), got), complete);
        const PacketReassembly::Counters &counts = session.reassembly.counters();
        m_counters->packetsLost = counts.lost;
        m_counters->duplicates = counts.duplicates;
        m_counters->checksumErrors = counts.checksumErrors;
        for (Packet &packet : complete) {
            if (session.stop)
                return;
            dispatch(session, packet);
        }
    }
}

void StreamClient::dispatch(Session &session, Packet &packet)
{
    ++m_counters->packetsReceived;
    m_counters->bytesReceived += quint64(packet.payload.size()) + PacketHeader::Size;
    switch (packet.command) {
    case PacketCommand::Format:
    case PacketCommand::FormatAlt:
        session.formatReceived = true;
        if (!packet.payload.isEmpty()) {
            {
                QMutexLocker lock(&m_settingsMutex);
                m_serverFormat = packet.payload;
            }
            forwardRecord(packet.payload, true);
            // A consumer that closed to change its format runs again.
            setConsumersActive(isOpen(), kStopOnByeWaitMs);
        }
        break;
    case PacketCommand::Data:
    case PacketCommand::DataAlt:
        if (session.formatReceived)
            newData(packet.payload);
        break;
    case PacketCommand::Text:
    case PacketCommand::UserData:
        break;
    case PacketCommand::Hello: {
        const QByteArray format = ownFormat();
        if (!format.isEmpty())
            sendOn(session, PacketCommand::Format, format);
        break;
    }
    case PacketCommand::Bye:
    case PacketCommand::Close:
        sendOn(session, PacketCommand::Bye);
        finishFromNetwork(kStopOnByeWaitMs);
        break;
    default:
        ++m_counters->unknownCommands;
        break;
    }
}
