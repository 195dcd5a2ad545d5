/*
 * Maps each key to the desktop notification last shown for it, through the Entry records in
 * m_entries. show() keeps the newest content while a request is on its way; otherwise it sends the
 * content with the last known id so that it replaces that notification. onShown records the
 * returned id, sends any waiting content, and drops entries that have nothing on the desktop. The
 * client's signals come by id and are turned back into keys by searching the entries.
 */
#include "notify/notification_board.h"

#include "notify/notification_service_client.h"

NotificationBoard::NotificationBoard(const QDBusConnection &bus, NotificationSource source, QObject *parent)
    : QObject(parent)
    , m_client(new NotificationServiceClient(bus, std::move(source), this))
{
    connect(m_client, &NotificationServiceClient::actionInvoked, this, [this](uint id, const QString &actionKey) {
        const QString key = keyShowing(id);
        if (!key.isNull())
            emit actionInvoked(key, actionKey);
    });
    connect(m_client, &NotificationServiceClient::notificationClosed, this,
            [this](uint id, NotificationClosedReason reason) {
                const QString key = keyShowing(id);
                if (key.isNull())
                    return;
                // An entry still sending is kept with its id cleared, so its callback still finds
                // it and its next send makes a new notification. An entry at rest is removed.
                Entry &entry = m_entries[key];
                entry.shownId = 0;
                if (!entry.sending)
                    m_entries.remove(key);
                emit closed(key, reason);
            });
}

void NotificationBoard::show(const QString &key, const DesktopNotification &notification)
{
    if (!makeRoomFor(key))
        return;
    Entry &entry = m_entries[key];
    // Every show counts as use, even one that is held back, so makeRoomFor evicts the key least
    // recently asked for.
    entry.lastShown = ++m_showCount;
    if (entry.sending) {
        entry.next = notification;
        return;
    }
    send(key, entry, notification);
}

// Only a key at rest can be forgotten: one on its way must learn its id.
bool NotificationBoard::makeRoomFor(const QString &key)
{
    if (m_entries.contains(key) || m_entries.size() < MaxKeys)
        return true;
    auto oldest = m_entries.end();
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (!it->sending && (oldest == m_entries.end() || it->lastShown < oldest->lastShown))
            oldest = it;
    }
    if (oldest == m_entries.end())
        return false;
    m_entries.erase(oldest);
    return true;
}

void NotificationBoard::send(const QString &key, Entry &entry, const DesktopNotification &notification)
{
    entry.sending = true;
    m_client->show(notification, entry.shownId, [this, key](std::optional<uint> id) { onShown(key, id); });
}

void NotificationBoard::onShown(const QString &key, std::optional<uint> id)
{
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return;
    Entry &entry = *it;
    entry.sending = false;
    // A failure leaves the last notification shown, if any, as it was.
    if (id)
        entry.shownId = *id;
    if (std::optional<DesktopNotification> next = std::exchange(entry.next, std::nullopt))
        send(key, entry, *next);
    else if (entry.shownId == 0)
        m_entries.remove(key);
}

QString NotificationBoard::keyShowing(uint id) const
{
    // Zero marks no notification, so it must never match an entry.
    if (id == 0)
        return {};
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it) {
        if (it->shownId == id)
            return it.key();
    }
    return {};
}
