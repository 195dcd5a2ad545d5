#pragma once

#include <QString>

// What one desktop notification says, in plain text: the service client
// escapes the body for a server that reads markup.
struct DesktopNotification
{
    // The key of the action the desktop invokes when the notification itself is clicked.
    static constexpr QLatin1String DefaultActionKey{"default"};

    QString summary;
    QString body;
    // A category of the freedesktop list ("im.received", "network.disconnected", ...).
    QString category;
    // Empty: no default action; the notification only informs.
    QString defaultActionLabel;
    // The panel beeps for messages itself: the desktop should not add its own sound.
    bool suppressSound = false;

    bool operator==(const DesktopNotification &) const = default;
};

// Who sends the notifications: the desktop shows the program's name and icon,
// and ties them to its menu entry.
struct NotificationSource
{
    QString applicationName;
    QString iconName;
    QString desktopEntry;
};

// Why the desktop closed a notification, as the service's NotificationClosed says.
enum class NotificationClosedReason { Expired = 1, Dismissed = 2, ClosedByCall = 3, Undefined = 4 };
