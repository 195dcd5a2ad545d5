#pragma once

#include "link/link_health.h"

#include <QObject>
#include <QTimer>

class MainWindow;

// The link's health at a glance, every second: on the "Connexion " lamp's
// tooltip and accessible description, and on a line of the Debug tab.
class LinkHealthBinding : public QObject
{
    Q_OBJECT
public:
    LinkHealthBinding(const LinkHealth &health, MainWindow &window, QObject *parent = nullptr);

    // "Connectée depuis 14:02:11 (3 min 20 s) ; reconnexions aujourd'hui : 2 ; …"
    static QString describe(const LinkHealth::Figures &figures, qint64 nowMs);
    QString text() const;
    void refresh();

private:
    const LinkHealth &m_health;
    MainWindow &m_window;
    QTimer m_timer;
};
