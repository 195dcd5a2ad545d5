#pragma once

#include <QObject>

#include <functional>

class QTimer;

// Tells when the link to the site has been down for longer than a threshold,
// and when it comes back after such an outage; shorter outages pass unsaid.
// An outage starts at a disconnection: a panel that never connected has lost
// nothing.
//
// The time is read from a clock the caller may choose (a test moves its own);
// a timer asks checkOutage() when the threshold should have passed, and
// checkOutage() trusts the clock, not the timer.
class LinkOutageWatch : public QObject
{
    Q_OBJECT
public:
    // Milliseconds on a clock that never goes back; the steady clock unless a test chooses.
    using Clock = std::function<qint64()>;

    static constexpr qint64 DefaultThresholdMs = 30'000;

    explicit LinkOutageWatch(Clock clock = {}, qint64 thresholdMs = DefaultThresholdMs, QObject *parent = nullptr);

    // The link's events; a second disconnection without a connection between
    // keeps the outage's first time.
    void onLinkDown();
    void onLinkUp();

    // Reports the outage once it is longer than the threshold; the timer calls it.
    void checkOutage();

    qint64 thresholdMs() const { return m_thresholdMs; }

signals:
    // Once per outage, when it passes the threshold while the link is still down.
    void outageLasting(qint64 downForMs);
    // The link is back after an outage longer than the threshold, reported or not
    // (a machine that slept may miss the moment it passed).
    void outageEnded(qint64 downForMs);

private:
    enum class State { Up, Down, DownReported };

    qint64 downForMs() const { return m_clock() - m_downSinceMs; }

    Clock m_clock;
    qint64 m_thresholdMs;
    QTimer *m_timer;
    State m_state = State::Up;
    qint64 m_downSinceMs = 0;  // while Down or DownReported
};
