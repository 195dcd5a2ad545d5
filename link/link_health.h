#pragma once

#include <QObject>

#include <functional>

class SiteLink;

// The link's health at a glance: up or down and since when, the
// reconnections and the frames refused on their checksum today (the local
// day), and when the last verified frame came. Fed by the link's own signals.
class LinkHealth : public QObject
{
    Q_OBJECT
public:
    // Milliseconds since the epoch, UTC; the system clock unless a test chooses.
    using Clock = std::function<qint64()>;

    struct Figures
    {
        bool connected = false;
        qint64 sinceMs = 0;        // when the link came up or went down; 0 before the first attempt ended
        int reconnectionsToday = 0;
        int checksumErrorsToday = 0;
        qint64 lastFrameMs = 0;    // 0 before the first frame
    };

    explicit LinkHealth(const SiteLink &link, Clock clock = {}, QObject *parent = nullptr);

    Figures figures() const;
    qint64 now() const { return m_clock(); }

private:
    void onConnected();
    void onDisconnected();
    // Today's counts start afresh on a new local day.
    void rollOverToToday();
    qint64 dayOf(qint64 ms) const;

    Clock m_clock;
    bool m_connected = false;
    bool m_everConnected = false;
    qint64 m_sinceMs = 0;
    qint64 m_lastFrameMs = 0;
    qint64 m_countedDay = 0;
    int m_reconnections = 0;
    int m_checksumErrors = 0;
};
