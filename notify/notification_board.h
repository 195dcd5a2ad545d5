#pragma once

#include "notify/desktop_notification.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include <optional>

class NotificationServiceClient;

// The desktop notifications of the program, one per key (a sender, the link,
// ...): each new content for a key replaces that key's notification in place
// rather than adding one.
//
// Replacing needs the id the server gave the last one, which comes back
// later: while a key's notification is on its way, only the newest content is
// kept, and it follows as soon as the id is known. So rapid contents end on
// the newest, in one notification.
class NotificationBoard : public QObject
{
    Q_OBJECT
public:
    // Keys followed at once; beyond, the key shown longest ago is forgotten
    // (its notification stays on the desktop, and its next content makes a new one).
    static constexpr int MaxKeys = 32;

    NotificationBoard(const QDBusConnection &bus, NotificationSource source, QObject *parent = nullptr);

    void show(const QString &key, const DesktopNotification &notification);

    const NotificationServiceClient &client() const { return *m_client; }

signals:
    void actionInvoked(const QString &key, const QString &actionKey);
    // The desktop closed the key's notification: its next content makes a new one.
    void closed(const QString &key, NotificationClosedReason reason);

private:
    struct Entry
    {
        uint shownId = 0;  // 0: none on the desktop that we know of
        bool sending = false;
        std::optional<DesktopNotification> next;  // only while sending
        quint64 lastShown = 0;
    };

    bool makeRoomFor(const QString &key);
    void send(const QString &key, Entry &entry, const DesktopNotification &notification);
    void onShown(const QString &key, std::optional<uint> id);
    QString keyShowing(uint id) const;

    NotificationServiceClient *m_client;
    QHash<QString, Entry> m_entries;
    quint64 m_showCount = 0;
};
