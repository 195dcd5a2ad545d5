#pragma once

#include <QByteArray>

// What the site knows of one connected panel, gathered from its identity
// payloads and its connection. Texts are kept as the Windows-1252 bytes the
// panel sent, so they go back out exactly as they came.
struct StationRecord
{
    QByteArray callSign;
    QByteArray locator;
    QByteArray email;
    QByteArray firstName;
    QByteArray locality;
    QByteArray panelVersion;
    // The panel's address as this server sees it, not as the panel believes.
    QByteArray publicAddress;
    bool voip = false;
    bool highlight = false;
};
