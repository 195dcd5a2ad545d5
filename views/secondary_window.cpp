/*
 * Sets up a secondary window as a modal dialog with its object name and title, and chooses which
 * buttons its title bar shows.
 */
#include "views/secondary_window.h"

SecondaryWindow::SecondaryWindow(const char *objectName, const QString &caption, TitleButtons buttons,
                                 QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setModal(true);
    // CustomizeWindowHint switches off the default title-bar buttons, so only the listed hints
    // apply; with None, the window has a title bar and no buttons.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons == TitleButtons::SystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
}
