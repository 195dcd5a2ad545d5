/*
 * Sums a counter's growth into a total that survives counter restarts, and reports growth across
 * the last readingsKept readings.
 */
#include "audio/recent_count.h"

RecentCount::RecentCount(int readingsKept)
    : m_readingsKept(readingsKept)
{
}

void RecentCount::read(quint64 counter)
{
    // A counter below the last reading started again from zero.
    m_total += counter >= m_last ? counter - m_last : counter;
    m_last = counter;
    m_totals.push_back(m_total);
    // With 3 readings kept, four totals remain.
    while (int(m_totals.size()) > m_readingsKept + 1)
        m_totals.pop_front();
}

quint64 RecentCount::recent() const
{
    return m_totals.back() - m_totals.front();
}

void RecentCount::clear()
{
    m_last = 0;
    m_total = 0;
    m_totals = {0};
}
