// The panel's start-up, run by hand from a Release build, never as a test:
//   bench_startup make-journal PATH MIB   writes a journal of about that size
//   bench_startup [JOURNAL [--window]]    times one start: the panel built, its
//                                         window's first paint, the journal open;
//                                         with --window, the journal window's
//                                         opening and its period "Tout"
// In the desktop's language, as the panel: LANGUAGE=en times the English start.
// Each start is a process of its own: run it several times, with and without
// a large journal, and compare.
#include "app/journal_controller.h"
#include "app/panel.h"
#include "common/fixed_system_info.h"
#include "journal/journal_store.h"
#include "translations/ui_language.h"
#include "views/journal_window.h"
#include "views/main_window.h"

#include <QComboBox>
#include <QLineEdit>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr qint64 DayMs = 24 * 3600 * 1000LL;

// Events over the last year, a few hundred bytes each with their indexes,
// written straight into a journal the store made.
int makeJournal(const QString &path, qint64 mebibytes)
{
    {
        JournalOptions options;
        options.path = path;
        JournalStore store(options);
        store.open();
        QElapsedTimer waited;
        waited.start();
        while (store.status().state != JournalStatus::State::Open && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
    db.setDatabaseName(path);
    if (!db.open())
        return 1;
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA journal_mode = WAL"));
    query.exec(QStringLiteral("PRAGMA synchronous = OFF"));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QRandomGenerator random(7);
    const qint64 wanted = mebibytes * 1024 * 1024;
    qint64 written = 0;
    while (QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size() < wanted) {
        db.transaction();
        query.prepare(QStringLiteral("INSERT INTO events (time_ms, kind, call_sign, detail) VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < 200000; ++i, ++written) {
            query.addBindValue(now - qint64(random.bounded(365 * 24)) * 3600 * 1000 - random.bounded(3600000));
            query.addBindValue(random.bounded(4) == 0 ? QStringLiteral("msgin") : QStringLiteral("relay"));
            query.addBindValue(QStringLiteral("F%1ABC").arg(random.bounded(200)));
            query.addBindValue(QStringLiteral("Texte %1 de la station, relais VHF ouvert, réception %2").arg(written).arg(random.bounded(1000)));
            query.exec();
        }
        db.commit();
        query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    std::printf("%lld events, %lld MiB\n", written, QFileInfo(path).size() / (1024 * 1024));
    return 0;
}

// Notes the first paint of the main window.
class FirstPaint : public QObject
{
public:
    qint64 atNs = 0;
    QElapsedTimer *clock = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && atNs == 0)
            atNs = clock->nsecsElapsed();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("make-journal"))
        return makeJournal(arguments[2], arguments[3].toLongLong());

    const UiTranslation translation(desktopUiLanguage());
    QTemporaryDir folder;
    const QString journal = arguments.size() > 1 ? arguments[1] : folder.filePath(QStringLiteral("journal.sqlite"));
    const qint64 applicationNs = clock.nsecsElapsed();
    Panel panel(std::make_unique<FixedSystemInfo>(QStringLiteral("pc-bench")),
                folder.filePath(QStringLiteral("ControleVemor.ini")), journal);
    const qint64 builtNs = clock.nsecsElapsed();
    FirstPaint paint;
    paint.clock = &clock;
    panel.window().installEventFilter(&paint);
    panel.window().show();
    QElapsedTimer waited;
    waited.start();
    while ((paint.atNs == 0 || panel.journal().store().status().state == JournalStatus::State::Closed
            || panel.journal().store().status().state == JournalStatus::State::Opening)
           && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const qint64 openNs = clock.nsecsElapsed();
    std::printf("application %.1f ms, panel built %.1f ms, first paint %.1f ms, journal %s %.1f ms\n",
                applicationNs / 1e6, builtNs / 1e6, paint.atNs / 1e6,
                qPrintable(panel.journal().store().status().text()), openNs / 1e6);
    if (arguments.contains(QLatin1String("--window"))) {
        QElapsedTimer shown;
        shown.start();
        panel.journal().showJournalWindow();
        const qint64 openedNs = shown.nsecsElapsed();
        auto *period = panel.journal().journalWindow()->findChild<QComboBox *>(QStringLiteral("PeriodFilter"));
        shown.restart();
        period->setCurrentIndex(int(JournalWindow::Period::Everything));
        const qint64 everythingNs = shown.nsecsElapsed();
        auto *text = panel.journal().journalWindow()->findChild<QLineEdit *>(QStringLiteral("TextFilter"));
        shown.restart();
        text->setText(QStringLiteral("zzz"));
        QMetaObject::invokeMethod(panel.journal().journalWindow(), "filterChanged");
        std::printf("journal window %.1f ms (7 days), everything %.1f ms, a text found nowhere %.1f ms\n",
                    openedNs / 1e6, everythingNs / 1e6, shown.nsecsElapsed() / 1e6);
    }
    return 0;
}
