#pragma once

#include <QString>
#include <QStringList>

// Who is at this panel, as the site server is told after every connection.
struct IdentityValues
{
    QString version;
    QString email;
    QString computerName;
    QString registeredOwner;
    QString locator;
    QString callSign;
    QString firstName;
    QString locality;
};

// The eleven identity payloads in the order the site server expects them.
// Values go out as they are: an empty one leaves the bare code ("104").
QStringList identityPayloads(const IdentityValues &values);
