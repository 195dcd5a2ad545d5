#pragma once

#include <QObject>

class MainWindow;
struct StationSettings;

// Lets the secondary windows show and store the values the panel holds: the
// identity, the two server addresses, the call sign on its test card and the
// version in the about box. What the identity window stores shows at once in
// the status bar (call sign, e-mail address); the locator there stays as it
// was at start-up, and the link keeps the address it was opened with.
class WindowValuesBinding : public QObject
{
    Q_OBJECT
public:
    WindowValuesBinding(MainWindow &window, StationSettings &settings, QObject *parent = nullptr);
};
