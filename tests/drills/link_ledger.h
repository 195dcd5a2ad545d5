#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <deque>

// The two sides' books of the link drill, kept per connection and matched by
// the panel's port: the panel's (payloads handed to the interpreter between
// its connection and disconnection events) and the site's tally lines
// ("tally PORT closed|reset|dropped WRITTEN QUEUED", WRITTEN being the good
// frames whose every byte the system took before the connection ended).
//
// What must hold: after a clean close the panel read exactly what was
// written, no more (none twice) and no less (none lost); after a reset, with
// frames in flight thrown away, never more than was written.
class LinkLedger
{
public:
    struct PanelSide
    {
        quint16 port = 0;
        quint64 payloads = 0;
        QString ending; // the disconnection's description
        bool ended = false;
        qint64 openedMs = 0;
        qint64 endedMs = 0;
    };
    struct SiteSide
    {
        quint16 port = 0;
        QByteArray ending;
        quint64 written = 0;
        quint64 queued = 0;
    };
    struct Totals
    {
        int closed = 0;
        int reset = 0;
        int dropped = 0;
        quint64 writtenClosed = 0;
        quint64 readClosed = 0;
        quint64 writtenReset = 0;
        quint64 readReset = 0;
        quint64 neverWritten = 0; // queued on a reset connection, thrown away before the system took them
        QStringList faults;
    };

    void opened(quint16 port, qint64 nowMs) { m_panel.push_back({port, 0, {}, false, nowMs, 0}); }
    void payload()
    {
        if (!m_panel.empty() && !m_panel.back().ended)
            ++m_panel.back().payloads;
        else
            ++m_outsideConnections;
    }
    void ended(const QString &description, qint64 nowMs)
    {
        if (m_panel.empty() || m_panel.back().ended)
            return;
        m_panel.back().ended = true;
        m_panel.back().ending = description;
        m_panel.back().endedMs = nowMs;
    }
    // Keeps a "tally" line; other lines are not for us.
    void siteSaid(const QByteArray &line)
    {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        if (fields.size() != 5 || fields[0] != "tally")
            return;
        m_site.push_back({quint16(fields[1].toUInt()), fields[2], fields[3].toULongLong(), fields[4].toULongLong()});
    }

    int panelConnections() const { return int(m_panel.size()); }
    int panelEndedConnections() const
    {
        return int(std::count_if(m_panel.begin(), m_panel.end(), [](const PanelSide &p) { return p.ended; }));
    }
    int siteEndedConnections() const { return int(m_site.size()); }
    bool panelConnected() const { return !m_panel.empty() && !m_panel.back().ended; }
    quint64 payloadsOutsideConnections() const { return m_outsideConnections; }
    quint64 payloads() const
    {
        quint64 sum = m_outsideConnections;
        for (const PanelSide &p : m_panel)
            sum += p.payloads;
        return sum;
    }
    qint64 connectedMs(qint64 nowMs) const
    {
        qint64 sum = 0;
        for (const PanelSide &p : m_panel)
            sum += (p.ended ? p.endedMs : nowMs) - p.openedMs;
        return sum;
    }

    // Pairs every connection the site ended with the panel's record of it.
    Totals reconcile() const
    {
        Totals totals;
        QHash<quint16, std::deque<const PanelSide *>> byPort;
        for (const PanelSide &p : m_panel) {
            if (p.ended)
                byPort[p.port].push_back(&p);
        }
        for (const SiteSide &site : m_site) {
            std::deque<const PanelSide *> &candidates = byPort[site.port];
            if (candidates.empty()) {
                // An attempt the panel gave up before it saw it connected.
                if (site.ending == "dropped")
                    ++totals.dropped;
                else
                    totals.faults << QStringLiteral("port %1: the site %2 a connection the panel never had")
                                         .arg(site.port)
                                         .arg(QString::fromLatin1(site.ending));
                continue;
            }
            const PanelSide &panel = *candidates.front();
            candidates.pop_front();
            const QString where = QStringLiteral("port %1 (%2)").arg(site.port).arg(QString::fromLatin1(site.ending));
            if (site.ending == "closed") {
                ++totals.closed;
                totals.writtenClosed += site.written;
                totals.readClosed += panel.payloads;
                if (panel.payloads != site.written)
                    totals.faults << QStringLiteral("%1: %2 good frames written, %3 interpreted")
                                         .arg(where)
                                         .arg(site.written)
                                         .arg(panel.payloads);
                if (site.written != site.queued)
                    totals.faults << QStringLiteral("%1: closed with %2 of %3 frames unwritten")
                                         .arg(where)
                                         .arg(site.queued - site.written)
                                         .arg(site.queued);
                if (panel.ending != QLatin1String("OK"))
                    totals.faults << QStringLiteral("%1: the panel reported \"%2\"").arg(where, panel.ending);
            } else if (site.ending == "reset") {
                ++totals.reset;
                totals.writtenReset += site.written;
                totals.readReset += panel.payloads;
                totals.neverWritten += site.queued - site.written;
                if (panel.payloads > site.written)
                    totals.faults << QStringLiteral("%1: %2 good frames written, %3 interpreted")
                                         .arg(where)
                                         .arg(site.written)
                                         .arg(panel.payloads);
            } else {
                ++totals.dropped;
                totals.faults << QStringLiteral("%1: the panel left").arg(where);
            }
        }
        for (auto it = byPort.cbegin(); it != byPort.cend(); ++it) {
            for (const PanelSide *panel : it.value())
                totals.faults << QStringLiteral("port %1: the panel lost a connection the site did not end (\"%2\")")
                                     .arg(panel->port)
                                     .arg(panel->ending);
        }
        if (m_outsideConnections > 0)
            totals.faults << QStringLiteral("%1 payloads interpreted while not connected").arg(m_outsideConnections);
        return totals;
    }

private:
    std::deque<PanelSide> m_panel;
    std::deque<SiteSide> m_site;
    quint64 m_outsideConnections = 0;
};
