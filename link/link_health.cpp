/*
 * Keeps the link's health figures by following SiteLink's connected, disconnected, payload and
 * checksum signals, stamping each one with the clock. The daily counts belong to the local day
 * held in m_countedDay. Each event that counts first rolls that day over. figures() hides counts
 * from an earlier day without resetting them.
 */
#include "link/link_health.h"

#include "link/site_link.h"

#include <QDateTime>

LinkHealth::LinkHealth(const SiteLink &link, Clock clock, QObject *parent)
    : QObject(parent)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); }))
{
    m_countedDay = dayOf(m_clock());
    connect(&link, &SiteLink::connected, this, &LinkHealth::onConnected);
    connect(&link, &SiteLink::disconnected, this, &LinkHealth::onDisconnected);
    connect(&link, &SiteLink::payloadReceived, this, [this] { m_lastFrameMs = m_clock(); });
    connect(&link, &SiteLink::checksumError, this, [this] {
        rollOverToToday();
        ++m_checksumErrors;
    });
}

LinkHealth::Figures LinkHealth::figures() const
{
    const bool sameDay = dayOf(m_clock()) == m_countedDay;
    return {m_connected, m_sinceMs, sameDay ? m_reconnections : 0, sameDay ? m_checksumErrors : 0, m_lastFrameMs};
}

void LinkHealth::onConnected()
{
    rollOverToToday();
    // The first connection is not a reconnection: connect, drop, connect counts 1.
    if (m_everConnected)
        ++m_reconnections;
    m_everConnected = true;
    m_connected = true;
    m_sinceMs = m_clock();
}

void LinkHealth::onDisconnected()
{
    m_connected = false;
    m_sinceMs = m_clock();
}

void LinkHealth::rollOverToToday()
{
    const qint64 today = dayOf(m_clock());
    if (today == m_countedDay)
        return;
    m_countedDay = today;
    m_reconnections = 0;
    m_checksumErrors = 0;
}

qint64 LinkHealth::dayOf(qint64 ms) const
{
    return QDateTime::fromMSecsSinceEpoch(ms).date().toJulianDay();
}
