// Renders every window of the panel to PNG files, for the documentation and
// for looking at the panel without a desktop; the journal's windows show a
// simulated day of activity. In the desktop's language, as the panel chooses it:
//   render-windows [OUTPUT_DIRECTORY [WIDTHxHEIGHT]]   (default: docs/screenshots 1280x800)
//   LANGUAGE=en render-windows docs/screenshots/en
#include "app/journal_controller.h"
#include "app/panel.h"
#include "common/fixed_system_info.h"
#include "journal/journal_store.h"
#include "simulated_day.h"
#include "translations/ui_language.h"
#include "views/history_window.h"
#include "views/journal_window.h"
#include "views/main_window.h"

#include <QDeadlineTimer>
#include <QThread>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

// Grabs the widget's rendering as a PNG named `name`, then prints the path on success or an error
// on failure.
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

// A journal holding a simulated day that ends now.
bool writeSimulatedDay(const QString &path)
{
    // The records end at the current time, so the journal's windows show the last 24 hours.
    const QList<SimulatedDay::Record> records = SimulatedDay::records(QDateTime::currentMSecsSinceEpoch());
    JournalOptions options;
    options.path = path;
    // The store's queue is sized to hold every record of the day at once, plus one.
    options.queueCapacity = records.size() + 1;
    JournalStore store(options);
    store.open();
    for (const SimulatedDay::Record &record : records) {
        // std::visit hands each record to the store method for its alternative; the final else
        // takes TransmitterChange.
        std::visit(
            [&store](const auto &one) {
                using T = std::decay_t<decltype(one)>;
                if constexpr (std::is_same_v<T, JournalEvent>)
                    store.record(one);
                else if constexpr (std::is_same_v<T, Sample>)
                    store.recordSample(one);
                else
                    store.recordTransmitter(one);
            },
            record);
    }
    // Events are pumped in 50 ms slices for up to 30 s until the store reports Open. The function
    // returns true only when no record was dropped.
    QDeadlineTimer deadline(30000);
    while (store.status().state != JournalStatus::State::Open && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    store.stop();
    return store.droppedRecords() == 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const UiTranslation translation(desktopUiLanguage());
    const QDir output(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots"));
    if (!QDir().mkpath(output.path()))
        return 1;

    // A fresh settings file and the maintainers' workstation, so every tab shows.
    QTemporaryDir settings;
    // The panel's settings and journal files live in the temporary directory, and the simulated
    // day is written into that same journal file.
    Panel panel(std::make_unique<FixedSystemInfo>(QStringLiteral("PC-ESSA"), QStringLiteral("Jean Dupont"),
                                                  QStringLiteral("jdupont")),
                settings.filePath(QStringLiteral("ControleVemor.ini")), settings.filePath(QStringLiteral("journal.sqlite")));
    if (!writeSimulatedDay(settings.filePath(QStringLiteral("journal.sqlite"))))
        std::fprintf(stderr, "the simulated day was not written whole\n");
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
    // Lets pending layout and paint events run so the grab shows the window laid out.
    QApplication::processEvents();

    bool ok = true;
    // File names are taken by tab index, so they cover at most five tabs, in this order.
    const char *const tabNames[] = {"main-window-vhf", "main-window-uhf", "main-window-atv", "main-window-system",
                                    "main-window-debug"};
    auto *tabs = window.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QApplication::processEvents();
        ok &= save(&window, output, QString::fromLatin1(tabNames[tab]));
    }
    tabs->setCurrentIndex(0);

    // Each dialog that is a direct child of the main window is sized to its contents, shown, saved
    // under its lower-cased object name and hidden again.
    for (QDialog *secondary : window.findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        secondary->adjustSize();
        secondary->show();
        QApplication::processEvents();
        ok &= save(secondary, output, secondary->objectName().toLower());
        secondary->hide();
    }

    // The journal's windows, beside the panel.
    panel.journal().showJournalWindow();
    QWidget *journal = panel.journal().journalWindow();
    journal->resize(1100, 700);
    QApplication::processEvents();
    ok &= save(journal, output, QStringLiteral("journal-window"));
    panel.journal().showHistoryWindow();
    QWidget *history = panel.journal().historyWindow();
    history->resize(1100, 820);
    QApplication::processEvents();
    QMetaObject::invokeMethod(history, "historyRequested"); // drawn at its size
    QApplication::processEvents();
    ok &= save(history, output, QStringLiteral("history-window"));
    // Exit code 1 if any PNG failed to save.
    return ok ? 0 : 1;
}
