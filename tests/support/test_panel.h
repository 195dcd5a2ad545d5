#pragma once

#include "app/main_window.h"
#include "common/fixed_system_info.h"

#include <QTemporaryDir>

#include <memory>

// A whole panel for tests: the main window with its secondary windows, a fake
// workstation and a settings file in a temporary directory.
struct TestPanel
{
    explicit TestPanel(const QString &computerName = QStringLiteral("pc-test"))
        : form(std::make_unique<TForm1>(std::make_unique<FixedSystemInfo>(computerName), settingsPath()))
    {
    }

    QString settingsPath() const { return directory.filePath(QStringLiteral("ControleVemor.ini")); }

    template <class W>
    W *find(const char *objectName) const
    {
        return form->findChild<W *>(QString::fromLatin1(objectName));
    }

    QTemporaryDir directory;
    std::unique_ptr<TForm1> form;
};
