/*
 * Talks to the freedesktop notification service on a session bus through asynchronous calls.
 * Before notifying, it asks GetCapabilities whether the server reads body markup, and queues
 * requests meanwhile; the answer decides whether bodies are HTML-escaped. Each request is answered
 * through its done callback, with the server's id or nullopt. ActionInvoked and NotificationClosed
 * count only when they come from the service's current owner, learned from replies and owner
 * changes.
 */
#include "notify/notification_service_client.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QTimer>

namespace {

const QString ServiceName = QStringLiteral("org.freedesktop.Notifications");
const QString ObjectPath = QStringLiteral("/org/freedesktop/Notifications");
const QString InterfaceName = QStringLiteral("org.freedesktop.Notifications");
constexpr uchar NormalUrgency = 1;
constexpr int ServerChoosesExpiry = -1;
// The bus's own words can run long; the line on standard error stays one short line.
constexpr int MaxReasonLength = 300;

QString oneLine(const QDBusError &error)
{
    // The name and message are joined as "name: message", runs of whitespace, newlines included,
    // become single spaces, and the result is cut at 300 characters.
    return QStringLiteral("%1: %2").arg(error.name(), error.message()).simplified().left(MaxReasonLength);
}

QVariantMap hintsFor(const DesktopNotification &notification, const NotificationSource &source)
{
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), source.desktopEntry);
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(NormalUrgency));
    if (!notification.category.isEmpty())
        hints.insert(QStringLiteral("category"), notification.category);
    if (notification.suppressSound)
        hints.insert(QStringLiteral("suppress-sound"), true);
    return hints;
}

} // namespace

NotificationServiceClient::NotificationServiceClient(const QDBusConnection &bus, NotificationSource source,
                                                     QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_source(std::move(source))
{
    // Without a bus nothing is subscribed, and show() fails each request later.
    if (!m_bus.isConnected())
        return;
    m_bus.connect(QString(), ObjectPath, InterfaceName, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString, QDBusMessage)));
    m_bus.connect(QString(), ObjectPath, InterfaceName, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint, QDBusMessage)));
    auto *ownerWatch = new QDBusServiceWatcher(ServiceName, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(ownerWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) {
                // An empty new owner means the service has gone, so its signals are ignored until
                // a reply or a new owner names one. While Asking, the pending answer sets the
                // markup itself.
                m_serviceOwner = newOwner;
                // Another server may read markup differently: ask again before its first notification.
                if (m_markup != Markup::Asking)
                    m_markup = Markup::Unknown;
            });
}

void NotificationServiceClient::show(const DesktopNotification &notification, uint replacesId, Done done)
{
    ++m_counters.requested;
    Request request{notification, replacesId, std::move(done)};
    // The callback is deferred even here, so callers never see done run inside show().
    if (!m_bus.isConnected()) {
        sayUnavailableOnce(QStringLiteral("no session bus (%1)").arg(oneLine(m_bus.lastError())));
        failLater(std::move(request.done));
        return;
    }
    switch (m_markup) {
    case Markup::Plain:
    case Markup::Read:
        send(std::move(request));
        return;
    case Markup::Unknown:
        askCapabilities();
        break;
    case Markup::Asking:
        break;
    }
    // The queue is bounded: when it is full, the oldest waiting request fails to make room, so the
    // newest content is kept.
    if (m_waitingForCapabilities.size() >= std::size_t(MaxWaitingNotifications)) {
        failLater(std::move(m_waitingForCapabilities.front().done));
        m_waitingForCapabilities.erase(m_waitingForCapabilities.begin());
    }
    m_waitingForCapabilities.push_back(std::move(request));
}

void NotificationServiceClient::askCapabilities()
{
    m_markup = Markup::Asking;
    const QDBusMessage call =
        QDBusMessage::createMethodCall(ServiceName, ObjectPath, InterfaceName, QStringLiteral("GetCapabilities"));
    // CallTimeoutMs bounds the wait, so a server that never answers still ends in the error branch
    // and frees the queue.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &NotificationServiceClient::onCapabilitiesAnswered);
}

void NotificationServiceClient::onCapabilitiesAnswered(QDBusPendingCallWatcher *watcher)
{
    watcher->deleteLater();
    const QDBusPendingReply<QStringList> reply = *watcher;
    std::vector<Request> waiting;
    // Taking the queue first empties it before any done or send runs, so a show() made from a
    // callback queues anew rather than into the list being walked.
    waiting.swap(m_waitingForCapabilities);
    if (reply.isError()) {
        m_markup = Markup::Unknown;
        sayUnavailableOnce(QStringLiteral("the notification service did not answer (%1)").arg(oneLine(reply.error())));
        for (Request &request : waiting) {
            ++m_counters.failed;
            request.done(std::nullopt);
        }
        return;
    }
    // The connection that replied is the service's owner, whose signals are accepted from then on.
    m_serviceOwner = reply.reply().service();
    // Capabilities ["body", "body-markup"] give Read, and bodies are then escaped; without
    // "body-markup" the body goes as written.
    m_markup = reply.value().contains(QStringLiteral("body-markup")) ? Markup::Read : Markup::Plain;
    for (Request &request : waiting)
        send(std::move(request));
}

void NotificationServiceClient::send(Request request)
{
    const DesktopNotification &notification = request.notification;
    QStringList actions;
    // Actions go as pairs of key and label; an empty label sends no actions, so no default action
    // is offered.
    if (!notification.defaultActionLabel.isEmpty())
        actions << QString(DesktopNotification::DefaultActionKey) << notification.defaultActionLabel;
    // "a < b" goes as "a &lt; b" to a server that reads markup, so it shows as written.
    const QString body = m_markup == Markup::Read ? notification.body.toHtmlEscaped() : notification.body;

    QDBusMessage call =
        QDBusMessage::createMethodCall(ServiceName, ObjectPath, InterfaceName, QStringLiteral("Notify"));
    // The arguments follow Notify's order and types: the replaces id as uint and the expiry as
    // int32. A replaces id of 0 asks for a new notification.
    call << m_source.applicationName << request.replacesId << m_source.iconName << notification.summary << body
         << actions << hintsFor(notification, m_source) << qint32(ServerChoosesExpiry);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, done = std::move(request.done)](QDBusPendingCallWatcher *finished) {
                onNotifyAnswered(finished, done);
            });
}

void NotificationServiceClient::onNotifyAnswered(QDBusPendingCallWatcher *watcher, const Done &done)
{
    watcher->deleteLater();
    const QDBusPendingReply<uint> reply = *watcher;
    if (reply.isError()) {
        ++m_counters.failed;
        sayUnavailableOnce(QStringLiteral("the notification service did not answer (%1)").arg(oneLine(reply.error())));
        done(std::nullopt);
        return;
    }
    ++m_counters.shown;
    // Each answered Notify refreshes the owner, so after a server change its signals are accepted
    // again once it has answered.
    m_serviceOwner = reply.reply().service();
    done(reply.value());
}

void NotificationServiceClient::failLater(Done done)
{
    ++m_counters.failed;
    // The zero-delay single shot runs done from the event loop, after show() has returned.
    QTimer::singleShot(0, this, [done = std::move(done)] { done(std::nullopt); });
}

void NotificationServiceClient::sayUnavailableOnce(const QString &why)
{
    if (m_unavailableSaid)
        return;
    m_unavailableSaid = true;
    qWarning("desktop notifications: not shown, %s; not said again", qUtf8Printable(why));
}

bool NotificationServiceClient::isFromTheService(const QDBusMessage &signal) const
{
    // An empty owner rejects every signal: none is accepted before the owner is known.
    return !m_serviceOwner.isEmpty() && signal.service() == m_serviceOwner;
}

void NotificationServiceClient::onActionInvoked(uint id, const QString &actionKey, const QDBusMessage &signal)
{
    if (isFromTheService(signal))
        emit actionInvoked(id, actionKey);
}

void NotificationServiceClient::onNotificationClosed(uint id, uint reason, const QDBusMessage &signal)
{
    if (!isFromTheService(signal))
        return;
    // Reasons outside 1 to 4 map to Undefined, so the enum never holds an unlisted value.
    const bool known =
        reason >= uint(NotificationClosedReason::Expired) && reason <= uint(NotificationClosedReason::Undefined);
    emit notificationClosed(id, known ? NotificationClosedReason(reason) : NotificationClosedReason::Undefined);
}
