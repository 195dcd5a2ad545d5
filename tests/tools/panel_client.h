/*
 * Test helper that acts as a panel on a local TCP connection. Incoming bytes go from the socket to
 * FrameReader, which appends each decoded payload to `received` and counts checksum errors.
 * Outgoing payloads are framed with a sequence number that wraps at 256. The waiting helpers poll
 * a condition while QTest::qWait runs the event loop, so socket signals keep arriving while a test
 * waits.
 */
#pragma once

#include "common/windows1252.h"
#include "link/frame_codec.h"
#include "link/frame_reader.h"
#include "link/identity.h"

#include <QTcpSocket>
#include <QTest>

#include <algorithm>

// A bare panel for the tests: frames what it sends, collects every payload
// the site sends it, and can wait for one.
class PanelClient
{
public:
    PanelClient()
    {
        QObject::connect(&m_socket, &QTcpSocket::readyRead, &m_socket, [this] { m_reader.feed(m_socket.readAll()); });
        QObject::connect(&m_reader, &FrameReader::payloadReceived, &m_socket,
                         [this](const QByteArray &payload) { received << payload; });
        QObject::connect(&m_reader, &FrameReader::checksumError, &m_socket, [this] { ++checksumErrors; });
    }

    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        // Returns false if no connection is made within ten seconds.
        return m_socket.waitForConnected(10000);
    }

    void send(QByteArrayView payload)
    {
        // Each framed send takes the next sequence number, counting 0 to 255 and back to 0.
        m_socket.write(*buildFrame(m_sequence, payload));
        m_sequence = (m_sequence + 1) % 256;
    }

    // Unframed, and leaves the sequence number as it is.
    void sendRaw(const QByteArray &bytes) { m_socket.write(bytes); }

    // Builds identity fields from the call sign, then sends each identity payload in order as
    // Windows-1252, each taking a sequence number.
    void sendIdentity(const QString &callSign, const QString &locator = QStringLiteral("JN18DU"))
    {
        IdentityValues values;
        values.version = QStringLiteral("Z080201-1");
        values.email = callSign.toLower() + QStringLiteral("@example.org");
        values.computerName = QStringLiteral("pc-") + callSign;
        values.registeredOwner = QStringLiteral("Owner");
        values.locator = locator;
        values.callSign = callSign;
        values.firstName = QStringLiteral("Prénom ") + callSign;
        values.locality = QStringLiteral("Ville ") + callSign;
        for (const QString &payload : identityPayloads(values))
            send(toWindows1252(payload));
    }

    // Waits until `payload` has come, counting from `from`; its index, or -1.
    qsizetype waitFor(const QByteArray &payload, qsizetype from = 0)
    {
        qsizetype found = -1;
        // Searches from `from` on each poll; the assignment keeps the index that was found.
        waitUntil([&] { return (found = received.indexOf(payload, from)) >= 0; });
        return found;
    }

    // Waits for a payload that begins with `prefix`, counting from `from`.
    QByteArray waitForPrefix(const QByteArray &prefix, qsizetype from = 0)
    {
        QByteArray found;
        waitUntil([&] {
            // Clamping `from` keeps the start iterator from running past the end while fewer
            // payloads have arrived.
            const auto it = std::find_if(received.begin() + std::min(from, received.size()), received.end(),
                                         [&](const QByteArray &p) { return p.startsWith(prefix); });
            if (it == received.end())
                return false;
            found = *it;
            return true;
        });
        return found;
    }

    // The newest "182" list, once it shows what `accept` wants.
    QByteArray waitForList(const std::function<bool(const QByteArray &)> &accept)
    {
        QByteArray list;
        waitUntil([&] {
            // Only the newest "182" list is offered to `accept`; an older list that would pass
            // does not count. Returns an empty array on timeout.
            const auto it = std::find_if(received.rbegin(), received.rend(),
                                         [](const QByteArray &p) { return p.startsWith("182"); });
            if (it == received.rend() || !accept(*it))
                return false;
            list = *it;
            return true;
        });
        return list;
    }

    bool waitForDisconnected()
    {
        return waitUntil([this] { return m_socket.state() == QAbstractSocket::UnconnectedState; });
    }

    template <class Condition>
    static bool waitUntil(Condition condition, int timeoutMs = 15000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(5);
        }
        return true;
    }

    QTcpSocket &socket() { return m_socket; }

    // Every payload, in arrival order; this class never clears it, so the `from` indices given to
    // the waits stay valid.
    QList<QByteArray> received;
    int checksumErrors = 0;

private:
    QTcpSocket m_socket;
    FrameReader m_reader;
    int m_sequence = 0;
};
