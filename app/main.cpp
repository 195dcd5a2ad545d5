#include "app/panel.h"
#include "app/station_settings.h"
#include "common/linux_system_info.h"
#include "common/single_instance.h"
#include "common/termination_signals.h"
#include "journal/journal_csv_command.h"
#include "notify/desktop_notifier.h"
#include "translations/ui_language.h"
#include "views/main_window.h"
#include "views/window_raising.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>

namespace {

QIcon windowIcon()
{
    QIcon own;
    for (const int size : {16, 32, 48, 64, 256})
        own.addFile(QStringLiteral(":/icons/%1x%1/apps/controle-vemor.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QStringLiteral("controle-vemor"), own);
}

} // namespace

int main(int argc, char *argv[])
{
    // "--journal-csv": the journal to standard output, without a display,
    // beside a running panel and without its single-copy guard.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (isJournalCsvCommand(arguments)) {
        QCoreApplication application(argc, argv);
        const UiTranslation translation(desktopUiLanguage()); // the column titles and kinds
        QFile out;
        QFile err;
        if (!out.open(stdout, QIODevice::WriteOnly) || !err.open(stderr, QIODevice::WriteOnly))
            return 1;
        return exportJournalCsv(arguments, out, err);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("controle-vemor"));
    // No display name: Qt would append it to every window's title on the
    // desktop, and each window shows its own caption exactly.
    // The menu entry's id, so that a Wayland shell ties the window to its name and icon.
    QApplication::setDesktopFileName(QStringLiteral("org.valbrune.ControleVemor"));
    QApplication::setWindowIcon(windowIcon());

    // One copy only: a second start brings the running panel forward and ends quietly.
    SingleInstance instance(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!instance.tryBecomePrimary())
        return 0;

    const UiTranslation translation(desktopUiLanguage());

    Panel panel(std::make_unique<LinuxSystemInfo>(), SettingsFile::defaultPath());
    // Built after the translators: its texts are in the chosen language.
    panel.setDesktopNotifier(std::make_unique<DesktopNotifier>([] { return QApplication::activeWindow() != nullptr; }));
    MainWindow &window = panel.window();
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] { bringForward(&window); });

    // Logout, Ctrl+C or a closed terminal close the panel as "Quitter" does, so the settings are saved.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window, [&window] { window.close(); });

    window.show();
    return app.exec();
}
