#pragma once

#include <QObject>

class MainWindow;
class SiteState;

// Shows the site's state in the main window and its secondary windows: each
// report of the state goes to the view that shows it, and only there.
class SiteStateBinding : public QObject
{
    Q_OBJECT
public:
    SiteStateBinding(const SiteState &state, MainWindow &window, QObject *parent = nullptr);

private:
    void bindSwitches();
    void bindLevels();
    void bindMeasurementsAndTexts();
    void bindAtv();
    void bindStations();
    void bindMessagesAndVersions();

    const SiteState &m_state;
    MainWindow &m_window;
};
