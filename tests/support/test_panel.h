#pragma once

#include "app/panel.h"
#include "common/fixed_system_info.h"
#include "views/main_window.h"

#include <QTemporaryDir>

#include <memory>

// A whole panel for tests: the main window with its secondary windows, a fixed
// workstation, and a settings file and a journal in a temporary directory.
struct TestPanel
{
    explicit TestPanel(const QString &computerName = QStringLiteral("pc-test"))
        : panel(std::make_unique<Panel>(std::make_unique<FixedSystemInfo>(computerName), settingsPath(),
                                        journalPath()))
    {
    }

    QString settingsPath() const { return directory.filePath(QStringLiteral("ControleVemor.ini")); }
    // Where XDG_DATA_HOME would put it, for a program started beside the panel.
    QString dataHome() const { return directory.filePath(QStringLiteral("data")); }
    QString journalPath() const { return dataHome() + QStringLiteral("/controle-vemor/journal.sqlite"); }

    Panel *operator->() const { return panel.get(); }
    MainWindow &window() const { return panel->window(); }

    // A control of the window or its secondary windows, or a part of the panel
    // (a timer), by its object name.
    template <class W>
    W *find(const char *objectName) const
    {
        const QString name = QString::fromLatin1(objectName);
        if (W *found = panel->window().findChild<W *>(name))
            return found;
        return panel->findChild<W *>(name);
    }

    QTemporaryDir directory;
    std::unique_ptr<Panel> panel;
};
