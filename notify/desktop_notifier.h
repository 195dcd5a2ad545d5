#pragma once

#include "notify/desktop_notification.h"
#include "notify/link_outage_watch.h"
#include "notify/pending_messages.h"

#include <QDBusConnection>
#include <QObject>
#include <QSet>

#include <functional>

class NotificationBoard;
class NotificationServiceClient;

// The desktop notifications of the panel, for what must not be missed while
// no window of the panel is active: a direct message, the link lost for
// longer than 30 s and found again, a newer client version announced.
//
// Fed from the site's state and the link (the on* slots); while a window of
// the panel is active, or while switched off, it shows nothing. One
// notification per sender, replaced by that sender's next message and
// counting the series, until the operator activates or closes it.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    // True while a window of the panel is the active one; asked at each event.
    using PanelActivity = std::function<bool()>;

    static const QString IconName;
    static const QString DesktopEntry;
    // Version names remembered as notified; a site that announces more in one run is not heard further.
    static constexpr int MaxVersionsNotified = 64;
    static constexpr int MaxVersionNameLength = 64;
    static constexpr int MaxSenderLength = 32;

    // The session bus and the steady clock.
    explicit DesktopNotifier(PanelActivity panelIsActive, QObject *parent = nullptr);
    DesktopNotifier(PanelActivity panelIsActive, const QDBusConnection &bus, LinkOutageWatch::Clock clock,
                    QObject *parent = nullptr);

    // On by default; off, nothing is sent and the message series start afresh.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }

    // SiteState::directMessageReceived: the sender as the site sends it, blanks included.
    void onDirectMessage(const QString &sender, const QString &text);
    // SiteState::latestClientVersionReported
    void onLatestClientVersion(const QString &name, bool differsFromOwn);
    // SiteLink::connected and SiteLink::disconnected.
    void onLinkConnected();
    void onLinkDisconnected();

    LinkOutageWatch &linkOutageWatch() const { return *m_outageWatch; }
    const NotificationServiceClient &serviceClient() const;

signals:
    // The operator activated a sender's notification: the panel should come
    // forward, ready to answer `sender` (trimmed).
    void messageNotificationActivated(const QString &sender);

private:
    bool mayNotify() const;
    void onOutageLasting(qint64 downForMs);
    void onOutageEnded(qint64 downForMs);
    void onActionInvoked(const QString &key, const QString &actionKey);
    void onClosed(const QString &key, NotificationClosedReason reason);

    PanelActivity m_panelIsActive;
    NotificationBoard *m_board;
    LinkOutageWatch *m_outageWatch;
    PendingMessages m_pendingMessages;
    QSet<QString> m_versionsNotified;
    bool m_enabled = true;
};
