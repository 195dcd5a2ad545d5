/*
 * Builds the identity list by putting a three-digit code in front of each value; three entries are
 * constant strings with nothing appended. Code 103 comes after 110, so the list is not in code
 * order.
 */
#include "link/identity.h"

QStringList identityPayloads(const IdentityValues &values)
{
    return {
        QStringLiteral("102") + values.version,
        QStringLiteral("104") + values.email,
        QStringLiteral("1051"),
        QStringLiteral("106") + values.computerName,
        QStringLiteral("107") + values.registeredOwner,
        QStringLiteral("1080"),
        QStringLiteral("1091"),
        QStringLiteral("110") + values.locator,
        QStringLiteral("103") + values.callSign,
        QStringLiteral("111") + values.firstName,
        QStringLiteral("112") + values.locality,
    };
}
