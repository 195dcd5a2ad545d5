#pragma once

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class Lamp;

// The one clock that every flashing lamp of a thread blinks by. A column of 22
// flashing lamps costs one timer waking twice a second instead of 22, and the
// lamps blink in step rather than in a ripple.
//
// It lives only while some lamp blinks: each blinking lamp holds a share of it
// (acquire()), and the last lamp to stop blinking takes it away with it.
// Halves of the blink follow the wall clock, so lamps of different rates and
// lamps that start at different times still change together.
class BlinkClock : public QObject
{
    Q_OBJECT

public:
    // This thread's clock; made now if no lamp of the thread blinks yet.
    static std::shared_ptr<BlinkClock> acquire();
    // This thread's clock while some lamp blinks, otherwise null.
    static BlinkClock *running();

    ~BlinkClock() override;

    // Adding a lamp again keeps one entry and picks up a change of its rate.
    void add(Lamp *lamp);
    void remove(Lamp *lamp);
    qsizetype lampCount() const { return qsizetype(m_lamps.size()); }
    bool isTicking() const { return m_timer.isActive(); }

    // Which half of the blink is showing at a time: even halves are lit.
    static qint64 halfIndex(qint64 msSinceEpoch, qint64 halfPeriodMs);

private:
    BlinkClock();
    void tick();

    QTimer m_timer;
    std::vector<Lamp *> m_lamps;
};
