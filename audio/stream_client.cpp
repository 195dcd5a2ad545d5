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
// How long a stop, or the client's destruction, waits for the network thread.
constexpr auto kStopWait = 3000ms;
// How long a destroyed client waits for a thread that has let go of it.
constexpr auto kFinishingWait = 100ms;
constexpr int kStopOnEndWaitMs = 100;
constexpr int kStopOnFailureWaitMs = 3000;
// The largest UDP payload over IPv4, enough for any datagram the server sends.
constexpr int kMaxDatagram = 65507;
constexpr int kReceiveBufferBytes = 256 * 1024;

// Errors that leave the socket or the local network unusable, and those a
// datagram peer causes (a refusal reported for the connected address among
// them), end the connection. Anything else passes and reading goes on.
EndReason endReasonOfReadError(int error)
{
    switch (error) {
    case ECONNREFUSED:
    case ECONNRESET:
    case ECONNABORTED:
    case EHOSTDOWN:
        return EndReason::Refused;
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
        return EndReason::NetworkLost;
    case EBADF:
    case EFAULT:
    case ENOTSOCK:
    case ESHUTDOWN:
        return EndReason::SocketLost;
    default:
        return EndReason::None;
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

QString startErrorText(StartError error)
{
    switch (error) {
    case StartError::None:
        return QStringLiteral("started");
    case StartError::NoHost:
        return QStringLiteral("no server address");
    case StartError::AddressNotFound:
        return QStringLiteral("the server's address or port does not resolve");
    case StartError::NoSocket:
        return QStringLiteral("no datagram socket");
    case StartError::BadLocalAddress:
        return QStringLiteral("the local address is not a numeric address");
    case StartError::CannotBind:
        return QStringLiteral("the local address is not this machine's");
    case StartError::CannotConnect:
        return QStringLiteral("the server's address cannot be reached");
    }
    return {};
}

QString endReasonText(EndReason reason)
{
    switch (reason) {
    case EndReason::None:
        return QStringLiteral("not ended");
    case EndReason::ServerSaidBye:
        return QStringLiteral("the server said bye");
    case EndReason::ServerClosed:
        return QStringLiteral("the server sent an empty datagram");
    case EndReason::Refused:
        return QStringLiteral("the server's side refused the datagrams");
    case EndReason::NetworkLost:
        return QStringLiteral("the network is down or the server unreachable");
    case EndReason::SocketLost:
        return QStringLiteral("the socket became unusable");
    }
    return {};
}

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

// One connection, from a start to the end of its network thread. The thread
// shares it with the client; until it has claimed the client it touches
// nothing else, so a thread still resolving a name can be left behind.
struct StreamClient::Session
{
    // Copied at the start.
    QByteArray host;
    QByteArray port;
    QByteArray bindTo;

    std::atomic<bool> stop{false};
    // What a stop asked from the network thread itself leaves behind.
    StreamState endState = StreamState::Ended;

    std::timed_mutex sendMutex; // also guards fd against closing under a send
    int fd = -1;
    PacketNumbering numbering;
    PacketReassembly reassembly;
    bool formatReceived = false;

    // A stop asked from inside the network thread leaves the closing to the
    // thread itself, which never waits for itself.
    std::atomic<std::thread::id> networkThread{};
    bool isNetworkThread() const { return networkThread.load() == std::this_thread::get_id(); }

    StartError open();
    void closeSocket();

    // The network thread claims the client before it uses it and releases it
    // when done; a client being destroyed waits (bounded) for the release and
    // abandons the session, after which the thread never claims it again.
    bool claimClient();
    void releaseClient();
    void markFinished();
    bool waitFinished(std::chrono::milliseconds limit);
    bool isFinished();
    // True when the thread has ended and can be joined.
    bool abandonClient(std::chrono::steady_clock::time_point deadline);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_usingClient = false;
    bool m_abandoned = false;
    bool m_finished = false;
};

bool StreamClient::Session::claimClient()
{
    std::lock_guard lock(m_mutex);
    if (m_abandoned || stop)
        return false;
    m_usingClient = true;
    return true;
}

void StreamClient::Session::releaseClient()
{
    {
        std::lock_guard lock(m_mutex);
        m_usingClient = false;
    }
    m_changed.notify_all();
}

void StreamClient::Session::markFinished()
{
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_changed.notify_all();
}

bool StreamClient::Session::waitFinished(std::chrono::milliseconds limit)
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, limit, [this] { return m_finished; });
}

bool StreamClient::Session::isFinished()
{
    std::lock_guard lock(m_mutex);
    return m_finished;
}

bool StreamClient::Session::abandonClient(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(m_mutex);
    // While the thread uses the client its every step is bounded and it
    // stops at the next one; a thread still resolving a name is not waited for.
    m_changed.wait_until(lock, deadline, [this] { return m_finished || !m_usingClient; });
    m_abandoned = true;
    // Past the client, what is left of the thread takes no time.
    m_changed.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + kFinishingWait),
                         [this] { return m_finished; });
    return m_finished;
}

StartError StreamClient::Session::open()
{
    if (host.isEmpty())
        return StartError::NoHost;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    AddressList server;
    if (getaddrinfo(host.constData(), port.constData(), &hints, &server.head) != 0 || !server.head)
        return StartError::AddressNotFound;

    const int socketFd = ::socket(server.head->ai_family, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (socketFd < 0)
        return StartError::NoSocket;
    const int receiveBuffer = kReceiveBufferBytes;
    setsockopt(socketFd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);

    // The local port is always the system's choice; "0.0.0.0" means any
    // interface whatever the server's address family.
    sockaddr_storage local{};
    socklen_t localLength = 0;
    if (server.head->ai_family == AF_INET6 && (bindTo.isEmpty() || bindTo == "0.0.0.0")) {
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
        if (getaddrinfo(bindTo.isEmpty() ? nullptr : bindTo.constData(), "0", &bindHints, &bindAddress.head) != 0
            || !bindAddress.head) {
            ::close(socketFd);
            return StartError::BadLocalAddress;
        }
        std::memcpy(&local, bindAddress.head->ai_addr, bindAddress.head->ai_addrlen);
        localLength = bindAddress.head->ai_addrlen;
    }
    if (::bind(socketFd, reinterpret_cast<sockaddr *>(&local), localLength) != 0) {
        ::close(socketFd);
        return StartError::CannotBind;
    }
    if (::connect(socketFd, server.head->ai_addr, server.head->ai_addrlen) != 0) {
        ::close(socketFd);
        return StartError::CannotConnect;
    }
    std::lock_guard lock(sendMutex);
    fd = socketFd;
    return StartError::None;
}

void StreamClient::Session::closeSocket()
{
    std::lock_guard lock(sendMutex);
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

StreamClient::StreamClient()
    : AudioPipe(QStringLiteral("stream client"))
    , m_counters(std::make_unique<AtomicCounters>())
{
}

StreamClient::~StreamClient()
{
    std::vector<NetworkThread> threads = std::move(m_lingering);
    {
        std::lock_guard lock(m_sessionMutex);
        if (m_network.session) {
            if (isConnected())
                sendOn(*m_network.session, PacketCommand::Bye);
            threads.push_back(std::move(m_network));
        }
    }
    for (NetworkThread &network : threads)
        network.session->stop = true;
    const auto deadline = std::chrono::steady_clock::now() + kStopWait;
    for (NetworkThread &network : threads) {
        if (network.session->abandonClient(deadline))
            network.thread.join();
        else
            network.thread.detach(); // it only holds its session now
    }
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

bool StreamClient::isOpen() const
{
    const StreamState now = state();
    return now == StreamState::Opening || now == StreamState::Connected;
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

std::shared_ptr<StreamClient::Session> StreamClient::currentSession() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_network.session;
}

bool StreamClient::sendOn(Session &session, quint8 command, QByteArrayView payload)
{
    std::unique_lock lock(session.sendMutex, std::defer_lock);
    if (!lock.try_lock_for(kSendLockWait) || session.fd < 0)
        return false;
    bool sent = true;
    for (const QByteArray &datagram : fragmentPacket(command, session.numbering.next(), payload)) {
        if (::send(session.fd, datagram.constData(), size_t(datagram.size()), MSG_NOSIGNAL) < 0) {
            sent = false;
            break;
        }
    }
    ++m_counters->packetsSent;
    m_counters->bytesSent += quint64(payload.size());
    return sent;
}

bool StreamClient::doOpen()
{
    reapFinishedThreads();
    NetworkThread previous;
    {
        std::lock_guard lock(m_sessionMutex);
        previous = std::move(m_network);
        m_network = {};
    }
    // A thread that ended its connection by itself is done or about to be.
    if (previous.session) {
        previous.session->stop = true;
        if (previous.session->isFinished())
            previous.thread.join();
        else
            m_lingering.push_back(std::move(previous));
    }
    for (auto *counter : {&m_counters->packetsSent, &m_counters->bytesSent, &m_counters->packetsReceived,
                          &m_counters->bytesReceived, &m_counters->packetsLost, &m_counters->duplicates,
                          &m_counters->checksumErrors, &m_counters->unknownCommands})
        *counter = 0;
    m_startError = StartError::None;
    m_endReason = EndReason::None;

    auto session = std::make_shared<Session>();
    {
        QMutexLocker lock(&m_settingsMutex);
        session->host = m_host.toUtf8();
        session->port = m_port.toUtf8();
        session->bindTo = m_bindTo.toUtf8();
    }
    m_state = StreamState::Opening;
    std::lock_guard lock(m_sessionMutex);
    m_network.session = session;
    m_network.thread = std::thread([this, session] { run(session); });
    return true;
}

void StreamClient::doClose()
{
    const std::shared_ptr<Session> current = currentSession();
    if (current && current->isNetworkThread()) {
        // The network thread ends its own connection; its thread is reaped
        // by the next start.
        current->stop = true;
        m_state = current->endState;
        return;
    }
    NetworkThread network;
    {
        std::lock_guard lock(m_sessionMutex);
        network = std::move(m_network);
        m_network = {};
    }
    if (network.session) {
        if (isConnected())
            sendOn(*network.session, PacketCommand::Bye);
        network.session->stop = true;
        if (network.session->waitFinished(kStopWait))
            network.thread.join();
        else
            m_lingering.push_back(std::move(network));
    }
    m_state = StreamState::Idle;
}

void StreamClient::reapFinishedThreads()
{
    std::erase_if(m_lingering, [](NetworkThread &network) {
        if (!network.session->isFinished())
            return false;
        network.thread.join();
        return true;
    });
}

void StreamClient::run(const std::shared_ptr<Session> &session)
{
    Session &s = *session;
    s.networkThread = std::this_thread::get_id();
    const StartError error = s.open();
    if (s.claimClient()) {
        if (error != StartError::None) {
            m_startError = error;
            endFromNetwork(s, StreamState::Failed, kStopOnFailureWaitMs);
        } else if (StreamState opening = StreamState::Opening;
                   m_state.compare_exchange_strong(opening, StreamState::Connected)) {
            sendOn(s, PacketCommand::Hello);
            const EndReason reason = receive(s);
            s.closeSocket();
            if (reason != EndReason::None) {
                m_endReason = reason;
                endFromNetwork(s, StreamState::Ended, kStopOnEndWaitMs);
            }
        }
        s.releaseClient();
    }
    s.closeSocket();
    s.markFinished();
}

// The connection ended from the network side: the chain stops with it. When
// another thread holds the activation longer than `waitMs`, the chain is left
// to that thread, but the client and its network thread end all the same.
void StreamClient::endFromNetwork(Session &session, StreamState end, int waitMs)
{
    session.stop = true;
    session.endState = end;
    setActive(false, waitMs);
    StreamState current = end == StreamState::Failed ? StreamState::Opening : StreamState::Connected;
    m_state.compare_exchange_strong(current, end);
}

EndReason StreamClient::receive(Session &session)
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
            if (const EndReason reason = endReasonOfReadError(errno); reason != EndReason::None)
                return reason;
            continue;
        }
        if (got == 0)
            return EndReason::ServerClosed;
        justRead = true;
        complete.clear();
        session.reassembly.feed(QByteArrayView(buffer.data(), got), complete);
        const PacketReassembly::Counters &counts = session.reassembly.counters();
        m_counters->packetsLost = counts.lost;
        m_counters->duplicates = counts.duplicates;
        m_counters->checksumErrors = counts.checksumErrors;
        for (Packet &packet : complete) {
            if (session.stop)
                return EndReason::None;
            if (const EndReason reason = dispatch(session, packet); reason != EndReason::None)
                return reason;
        }
    }
    return EndReason::None;
}

EndReason StreamClient::dispatch(Session &session, Packet &packet)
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
            setConsumersActive(isOpen(), kStopOnEndWaitMs);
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
        return EndReason::ServerSaidBye;
    default:
        ++m_counters->unknownCommands;
        break;
    }
    return EndReason::None;
}
