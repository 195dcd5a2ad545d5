/*
 * Plays the desktop's notification service for the tests on a bus connection of its own, under a
 * connection name the caller chooses. Notify records each request with the id it answered, and
 * m_shown tracks which ids are shown. close and CloseNotification take an id out of m_shown and
 * send NotificationClosed. invokeAction sends ActionInvoked. start must follow construction before
 * any client can reach the service.
 */
#include "recording_notification_service.h"

#include <QDBusMessage>

namespace {

const QString ServiceName = QStringLiteral("org.freedesktop.Notifications");
const QString ObjectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString InterfaceName = QStringLiteral("org.freedesktop.Notifications");
// Reason sent when CloseNotification closes a notification; tests expect the value 3 for "closed
// by a call".
constexpr uint ClosedByCall = 3;

} // namespace

RecordingNotificationService::RecordingNotificationService(const QString &connectionName, QObject *parent)
    : QObject(parent)
    , m_connectionName(connectionName)
    , m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
{
    // Exports the public slots, which are the service's methods on the bus.
    m_bus.registerObject(ObjectPath, this, QDBusConnection::ExportAllSlots);
}

RecordingNotificationService::~RecordingNotificationService()
{
    m_bus.unregisterObject(ObjectPath);
    // Closing the named connection releases the service name as well, so the next test's service
    // can take it.
    QDBusConnection::disconnectFromBus(m_connectionName);
}

bool RecordingNotificationService::start()
{
    return m_bus.isConnected() && m_bus.registerService(ServiceName);
}

void RecordingNotificationService::stop()
{
    m_bus.unregisterService(ServiceName);
}

void RecordingNotificationService::invokeAction(uint id, const QString &actionKey)
{
    sendSignal(QStringLiteral("ActionInvoked"), {QVariant::fromValue(id), actionKey});
}

void RecordingNotificationService::close(uint id, uint reason)
{
    // Forgetting the id makes a later Notify that replaces it get a new id.
    m_shown.remove(id);
    sendSignal(QStringLiteral("NotificationClosed"), {QVariant::fromValue(id), QVariant::fromValue(reason)});
}

void RecordingNotificationService::flush()
{
    // A blocking call on the same connection: its reply comes only after the messages queued
    // before it.
    m_bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                              QStringLiteral("/org/freedesktop/DBus"),
                                              QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")));
}

QStringList RecordingNotificationService::GetCapabilities()
{
    return m_capabilities;
}

// As a desktop does: a replaced notification keeps its id, one no longer
// shown is replaced by a new one.
uint RecordingNotificationService::Notify(const QString &appName, uint replacesId, const QString &icon,
                                          const QString &summary, const QString &body, const QStringList &actions,
                                          const QVariantMap &hints, int expireTimeout)
{
    if (m_refusing) {
        // The error reply goes back through QDBusContext; the returned 0 is then not sent.
        sendErrorReply(QDBusError::Failed, QStringLiteral("refused for the test"));
        return 0;
    }
    // Example: with ids 1 and 2 shown, replacesId 2 answers 2; replacesId 0 or a closed id answers
    // 3.
    const uint id = m_shown.contains(replacesId) ? replacesId : ++m_lastId;
    m_shown.insert(id);
    m_calls.append({appName, replacesId, icon, summary, body, actions, hints, expireTimeout, id});
    return id;
}

void RecordingNotificationService::CloseNotification(uint id)
{
    // Unknown ids are ignored: no NotificationClosed is sent.
    if (m_shown.contains(id))
        close(id, ClosedByCall);
}

void RecordingNotificationService::sendSignal(const QString &name, const QVariantList &arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(ObjectPath, InterfaceName, name);
    signal.setArguments(arguments);
    m_bus.send(signal);
}
