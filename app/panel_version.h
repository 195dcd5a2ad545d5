#pragma once

#include <QString>

// The panel's own version: shown in the caption and the about box, sent on
// every connection and compared with the latest version the site announces.
inline QString panelVersion()
{
    return QStringLiteral("Z080201-1");
}
