#pragma once

#include <QObject>

class MainWindow;
class SiteLink;

// Shows the link in the main window: the "Connexion " lamp, the status bar's
// link state (time and " > Connecté" or " > Déconnecté") and last link event
// ("OK" or the socket's error text), and, while the Debug tab's trace is
// switched on, one "Erreur CRC" line per frame refused on its checksum.
class LinkStatusBinding : public QObject
{
    Q_OBJECT
public:
    LinkStatusBinding(SiteLink &link, MainWindow &window, QObject *parent = nullptr);

    bool isTracing() const { return m_tracing; }

private:
    void showLinkState(const QString &state);

    MainWindow &m_window;
    bool m_tracing = false;
};
