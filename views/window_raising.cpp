/*
 * Restores, shows, raises and activates a window. Clearing only the minimised flag keeps a
 * maximised state.
 */
#include "views/window_raising.h"

#include <QWidget>

void bringForward(QWidget *window)
{
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}
