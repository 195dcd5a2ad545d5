#pragma once

#include <QString>

// The values that introduce the station to the site, as the identity window edits them.
struct StationIdentity
{
    QString callSign;
    QString locator;
    QString email;
    QString firstName;
    QString locality;

    bool operator==(const StationIdentity &) const = default;
};
