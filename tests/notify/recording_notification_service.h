#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>

// A notification service of the test's own: it takes org.freedesktop.Notifications
// on a connection of its own to the (private) session bus, records every
// Notify it takes, and sends the signals a desktop sends when the operator
// clicks or closes a notification.
class RecordingNotificationService : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call
    {
        QString appName;
        uint replacesId = 0;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
        uint id = 0;  // what the service answered
    };

    // `connectionName` tells apart two services of one test (the real one and an impostor).
    explicit RecordingNotificationService(
        const QString &connectionName = QStringLiteral("recording-notification-service"), QObject *parent = nullptr);
    ~RecordingNotificationService() override;

    // Takes the service's name on the bus, or gives it up: no owner then.
    bool start();
    void stop();

    void setCapabilities(const QStringList &capabilities) { m_capabilities = capabilities; }
    // Answers every Notify with an error, as a broken service would.
    void setRefusing(bool refusing) { m_refusing = refusing; }

    const QList<Call> &calls() const { return m_calls; }
    const Call &lastCall() const { return m_calls.constLast(); }

    // What the desktop sends when the operator clicks or closes a notification.
    void invokeAction(uint id, const QString &actionKey);
    void close(uint id, uint reason);
    // Returns once the bus has handled everything sent before.
    void flush();

public slots:
    // The service's methods on the bus.
    QStringList GetCapabilities();
    uint Notify(const QString &appName, uint replacesId, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout);
    void CloseNotification(uint id);

private:
    void sendSignal(const QString &name, const QVariantList &arguments);

    QString m_connectionName;
    QDBusConnection m_bus;
    QStringList m_capabilities{QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")};
    bool m_refusing = false;
    QList<Call> m_calls;
    QSet<uint> m_shown;
    uint m_lastId = 0;
};
