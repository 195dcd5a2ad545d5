#pragma once

#include "notify/desktop_notification.h"

#include <QDBusConnection>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class QDBusMessage;
class QDBusPendingCallWatcher;

// The freedesktop notification service (org.freedesktop.Notifications) on one
// D-Bus connection, spoken to without ever waiting for it: every call is
// asynchronous and has a time limit. A desktop without the service is said
// once on standard error and never again; calls go on being tried, so that a
// service started later is used.
//
// The service's signals are followed from whoever sends them, then kept only
// from the service that answered: naming the service in the match would make
// Qt ask the bus for its owner and wait for the answer.
//
// Before its first notification to a service the client asks its
// capabilities: a body is escaped only for a server that reads markup, since
// any other shows the escapes as they are.
class NotificationServiceClient : public QObject
{
    Q_OBJECT
public:
    // Long enough for the bus to start an activatable service.
    static constexpr int CallTimeoutMs = 10'000;
    // Notifications waiting for the capabilities; beyond, the oldest is dropped.
    static constexpr int MaxWaitingNotifications = 32;

    // Diagnostics since the start: every notification asked for ends shown or failed.
    struct Counters
    {
        quint64 requested = 0;
        quint64 shown = 0;
        quint64 failed = 0;
    };

    // The id the server gave the notification, or none when it was not shown.
    using Done = std::function<void(std::optional<uint> id)>;

    NotificationServiceClient(const QDBusConnection &bus, NotificationSource source, QObject *parent = nullptr);

    // Shows `notification` in place of the one with id `replacesId` (0: a new
    // one). `done` is always called later, from the event loop.
    void show(const DesktopNotification &notification, uint replacesId, Done done);

    const Counters &counters() const { return m_counters; }

signals:
    // For every notification on the desktop, this program's or not: the ids tell.
    void actionInvoked(uint id, const QString &actionKey);
    void notificationClosed(uint id, NotificationClosedReason reason);

private slots:
    // QtDBus ties a bus signal to a slot by its signature only.
    void onActionInvoked(uint id, const QString &actionKey, const QDBusMessage &signal);
    void onNotificationClosed(uint id, uint reason, const QDBusMessage &signal);

private:
    // What the current server does with markup in a body, once asked.
    enum class Markup { Unknown, Asking, Plain, Read };

    struct Request
    {
        DesktopNotification notification;
        uint replacesId = 0;
        Done done;
    };

    void askCapabilities();
    void onCapabilitiesAnswered(QDBusPendingCallWatcher *watcher);
    void send(Request request);
    void onNotifyAnswered(QDBusPendingCallWatcher *watcher, const Done &done);
    void failLater(Done done);
    void sayUnavailableOnce(const QString &why);
    bool isFromTheService(const QDBusMessage &signal) const;

    QDBusConnection m_bus;
    NotificationSource m_source;
    Markup m_markup = Markup::Unknown;
    // The unique bus name of the service that answered last: only its signals are heard.
    QString m_serviceOwner;
    std::vector<Request> m_waitingForCapabilities;
    bool m_unavailableSaid = false;
    Counters m_counters;
};
