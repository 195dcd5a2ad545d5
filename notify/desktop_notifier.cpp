#include "notify/desktop_notifier.h"

#include "notify/displayable_text.h"
#include "notify/notification_board.h"
#include "notify/notification_texts.h"

const QString DesktopNotifier::IconName = QStringLiteral("controle-vemor");
const QString DesktopNotifier::DesktopEntry = QStringLiteral("org.valbrune.ControleVemor");

namespace {

const QString MessageKeyPrefix = QStringLiteral("message:");
const QString LinkKey = QStringLiteral("link");
// One notification for the versions: a newer name replaces the older one's.
const QString VersionKey = QStringLiteral("version");

QString messageKey(const QString &sender)
{
    return MessageKeyPrefix + sender;
}

} // namespace

DesktopNotifier::DesktopNotifier(PanelActivity panelIsActive, QObject *parent)
    : DesktopNotifier(std::move(panelIsActive), QDBusConnection::sessionBus(), {}, parent)
{
}

DesktopNotifier::DesktopNotifier(PanelActivity panelIsActive, const QDBusConnection &bus,
                                 LinkOutageWatch::Clock clock, QObject *parent)
    : QObject(parent)
    , m_panelIsActive(std::move(panelIsActive))
    , m_board(new NotificationBoard(bus, {NotificationTexts::applicationName(), IconName, DesktopEntry}, this))
    , m_outageWatch(new LinkOutageWatch(std::move(clock), LinkOutageWatch::DefaultThresholdMs, this))
{
    connect(m_board, &NotificationBoard::actionInvoked, this, &DesktopNotifier::onActionInvoked);
    connect(m_board, &NotificationBoard::closed, this, &DesktopNotifier::onClosed);
    connect(m_outageWatch, &LinkOutageWatch::outageLasting, this, &DesktopNotifier::onOutageLasting);
    connect(m_outageWatch, &LinkOutageWatch::outageEnded, this, &DesktopNotifier::onOutageEnded);
}

const NotificationServiceClient &DesktopNotifier::serviceClient() const
{
    return m_board->client();
}

void DesktopNotifier::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        m_pendingMessages.clearAll();
}

bool DesktopNotifier::mayNotify() const
{
    return m_enabled && !(m_panelIsActive && m_panelIsActive());
}

// A message that arrives while the panel is in front is read there: the
// sender's next notification starts a new series.
void DesktopNotifier::onDirectMessage(const QString &sender, const QString &text)
{
    if (!m_enabled)
        return;
    const QString who = displayableText(sender, MaxSenderLength).simplified();
    if (!mayNotify()) {
        m_pendingMessages.clear(who);
        return;
    }
    const PendingMessages::Series &series = m_pendingMessages.add(who, text);
    DesktopNotification notification;
    notification.summary = NotificationTexts::messageSummary(who, series.count);
    notification.body = NotificationTexts::messageBody(series.newestFirst, series.count);
    notification.category = QStringLiteral("im.received");
    notification.defaultActionLabel = NotificationTexts::replyAction();
    notification.suppressSound = true;
    m_board->show(messageKey(who), notification);
}

// The site repeats its announcement: each name is notified once a run, and
// only once it could be (a name announced while the panel is in front is
// notified at a later repetition, if the panel is then behind).
void DesktopNotifier::onLatestClientVersion(const QString &name, bool differsFromOwn)
{
    const QString shown = displayableText(name, MaxVersionNameLength).simplified();
    if (!differsFromOwn || shown.isEmpty() || m_versionsNotified.contains(shown) || !mayNotify())
        return;
    if (m_versionsNotified.size() >= MaxVersionsNotified)
        return;
    m_versionsNotified.insert(shown);
    DesktopNotification notification;
    notification.summary = NotificationTexts::newVersionSummary();
    notification.body = NotificationTexts::newVersionBody(shown);
    m_board->show(VersionKey, notification);
}

void DesktopNotifier::onLinkConnected()
{
    m_outageWatch->onLinkUp();
}

void DesktopNotifier::onLinkDisconnected()
{
    m_outageWatch->onLinkDown();
}

void DesktopNotifier::onOutageLasting(qint64 downForMs)
{
    if (!mayNotify())
        return;
    DesktopNotification notification;
    notification.summary = NotificationTexts::linkLostSummary();
    notification.body = NotificationTexts::linkLostBody(downForMs);
    notification.category = QStringLiteral("network.disconnected");
    m_board->show(LinkKey, notification);
}

// Judged on its own when the link is back: an operator who was at the panel
// when it was lost may have gone since.
void DesktopNotifier::onOutageEnded(qint64 downForMs)
{
    if (!mayNotify())
        return;
    DesktopNotification notification;
    notification.summary = NotificationTexts::linkFoundSummary();
    notification.body = NotificationTexts::linkFoundBody(downForMs);
    notification.category = QStringLiteral("network.connected");
    m_board->show(LinkKey, notification);
}

void DesktopNotifier::onActionInvoked(const QString &key, const QString &actionKey)
{
    if (!key.startsWith(MessageKeyPrefix) || actionKey != DesktopNotification::DefaultActionKey)
        return;
    const QString sender = key.mid(MessageKeyPrefix.size());
    m_pendingMessages.clear(sender);
    emit messageNotificationActivated(sender);
}

// An expired notification may not have been seen: the series goes on, in a
// new notification that still says it all.
void DesktopNotifier::onClosed(const QString &key, NotificationClosedReason reason)
{
    if (key.startsWith(MessageKeyPrefix) && reason != NotificationClosedReason::Expired)
        m_pendingMessages.clear(key.mid(MessageKeyPrefix.size()));
}
