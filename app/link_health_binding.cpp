/*
 * Turns LinkHealth's figures into one French line and pushes it to the main window and the Debug
 * tab, once at construction and then each second from its own timer. describe is static and takes
 * the current time as an argument, so its text depends only on the figures and that time; text()
 * gives it the health's own figures and clock.
 */
#include "app/link_health_binding.h"

#include "views/debug_tab.h"
#include "views/main_window.h"

#include <QDateTime>

namespace {

constexpr int refreshIntervalMs = 1000;

// "12 s", "3 min 20 s", "2 h 05 min".
QString durationText(qint64 ms)
{
    // Dividing first truncates toward zero and negatives clamp to 0, so a clock that went back
    // shows "0 s". Examples: 200000 ms gives 200 s, so "3 min 20 s"; 7500000 ms gives 7500 s, so
    // "2 h 05 min", with the minutes padded to two digits.
    const qint64 seconds = std::max<qint64>(0, ms / 1000);
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    if (seconds < 3600)
        return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
    return QStringLiteral("%1 h %2 min").arg(seconds / 3600).arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'));
}

QString timeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

LinkHealthBinding::LinkHealthBinding(const LinkHealth &health, MainWindow &window, QObject *parent)
    : QObject(parent)
    , m_health(health)
    , m_window(window)
{
    setObjectName(QStringLiteral("LinkHealthBinding"));
    m_timer.setInterval(refreshIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &LinkHealthBinding::refresh);
    m_timer.start();
    // Runs once now so that both texts appear at once, not only after the first second.
    refresh();
}

QString LinkHealthBinding::text() const
{
    return describe(m_health.figures(), m_health.now());
}

QString LinkHealthBinding::describe(const LinkHealth::Figures &figures, qint64 now)
{
    QString state;
    // A sinceMs of zero is read as no connection yet, and a lastFrameMs of zero as no frame yet.
    if (figures.sinceMs == 0)
        state = tr("Pas encore connectée");
    else
        state = tr("%1 depuis %2 (%3)")
                    .arg(figures.connected ? tr("Connectée") : tr("Déconnectée"),
                         timeText(figures.sinceMs), durationText(now - figures.sinceMs));
    const QString lastFrame = figures.lastFrameMs == 0
                                  ? tr("aucune trame reçue")
                                  : tr("dernière trame il y a %1").arg(
                                        durationText(now - figures.lastFrameMs));
    return tr("%1 ; reconnexions aujourd'hui : %2 ; erreurs de contrôle aujourd'hui : %3 ; %4")
        .arg(state)
        .arg(figures.reconnectionsToday)
        .arg(figures.checksumErrorsToday)
        .arg(lastFrame);
}

void LinkHealthBinding::refresh()
{
    const QString health = text();
    m_window.showLinkHealth(health);
    m_window.debugTab().showLinkHealth(health);
}
