#include "widgets/blink_clock.h"

#include "widgets/lamp.h"

#include <QDateTime>

#include <algorithm>
#include <limits>

namespace {

// Only a way to find the clock that the blinking lamps share: it owns nothing,
// so the clock goes with the last lamp and nothing outlives the thread's lamps.
thread_local std::weak_ptr<BlinkClock> threadClock;

// A timer that fires a hair early still lands in the half it was set for.
constexpr qint64 earlyWakeToleranceMs = 2;

} // namespace

std::shared_ptr<BlinkClock> BlinkClock::acquire()
{
    std::shared_ptr<BlinkClock> clock = threadClock.lock();
    if (!clock) {
        clock = std::shared_ptr<BlinkClock>(new BlinkClock);
        threadClock = clock;
    }
    return clock;
}

BlinkClock *BlinkClock::running()
{
    return threadClock.lock().get();
}

BlinkClock::BlinkClock()
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &BlinkClock::tick);
}

BlinkClock::~BlinkClock() = default;

void BlinkClock::add(Lamp *lamp)
{
    if (std::find(m_lamps.begin(), m_lamps.end(), lamp) == m_lamps.end())
        m_lamps.push_back(lamp);
    tick();
}

void BlinkClock::remove(Lamp *lamp)
{
    m_lamps.erase(std::remove(m_lamps.begin(), m_lamps.end(), lamp), m_lamps.end());
    if (m_lamps.empty())
        m_timer.stop();
}

qint64 BlinkClock::halfIndex(qint64 msSinceEpoch, qint64 halfPeriodMs)
{
    return (msSinceEpoch + earlyWakeToleranceMs) / std::max<qint64>(1, halfPeriodMs);
}

// Shows every lamp's current half, then sleeps until the nearest change of any of them.
void BlinkClock::tick()
{
    if (m_lamps.empty()) {
        m_timer.stop();
        return;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 untilNextChange = std::numeric_limits<qint64>::max();
    for (Lamp *lamp : m_lamps) {
        const qint64 halfPeriod = lamp->blinkHalfPeriodMs();
        const qint64 half = halfIndex(now, halfPeriod);
        lamp->setShownLit(half % 2 == 0);
        untilNextChange = std::min(untilNextChange, (half + 1) * halfPeriod - now);
    }
    m_timer.start(int(std::clamp<qint64>(untilNextChange, 1, std::numeric_limits<int>::max())));
}
