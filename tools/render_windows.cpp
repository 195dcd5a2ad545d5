// Renders every window of the panel to PNG files, for the documentation and
// for looking at the panel without a desktop:
//   render-windows [OUTPUT_DIRECTORY [WIDTHxHEIGHT]]   (default: docs/screenshots 1280x800)
#include "app/panel.h"
#include "common/fixed_system_info.h"
#include "views/main_window.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

bool save(QWidget *widget, const QDir &directory, const QString &name)
{
    const QString path = directory.filePath(name + QStringLiteral(".png"));
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QDir output(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots"));
    if (!QDir().mkpath(output.path()))
        return 1;

    // A fresh settings file and the maintainers' workstation, so every tab shows.
    QTemporaryDir settings;
    Panel panel(std::make_unique<FixedSystemInfo>(QStringLiteral("PC-ESSA"), QStringLiteral("Jean Dupont"),
                                                  QStringLiteral("jdupont")),
                settings.filePath(QStringLiteral("ControleVemor.ini")));
    MainWindow &window = panel.window();
    QSize size(1280, 800);
    if (argc > 2) {
        const QStringList parts = QString::fromLocal8Bit(argv[2]).split(u'x');
        if (parts.size() == 2)
            size = QSize(parts[0].toInt(), parts[1].toInt()).expandedTo(QSize(320, 240));
    }
    window.resize(size);
    window.show();
    panel.initialise();
    QApplication::processEvents();

    bool ok = true;
    const char *const tabNames[] = {"main-window-vhf", "main-window-uhf", "main-window-atv", "main-window-system",
                                    "main-window-debug"};
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        ok &= save(&window, output, QString::fromLatin1(tabNames[tab]));
    }
    tabs->setCurrentIndex(0);

    for (QDialog *secondary : window.findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        secondary->adjustSize();
        secondary->show();
        QApplication::processEvents();
        ok &= save(secondary, output, secondary->objectName().toLower());
        secondary->hide();
    }
    return ok ? 0 : 1;
}
