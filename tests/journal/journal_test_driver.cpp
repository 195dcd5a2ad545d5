// A helper process for the journal's tests, not a test itself.
//
//   journal_test_driver flood PATH     floods a store with numbered events and
//                                      prints "committed N" at each report
//   journal_test_driver lock PATH MS   holds an exclusive lock on PATH for MS
//                                      ms, after printing "locked"
//   journal_test_driver csv ARGS...    the command line's export, called as
//                                      main() would, before any application object
#include "journal/journal_csv_command.h"
#include "journal/journal_store.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>

#include <cstdio>

namespace {

int flood(const QString &path)
{
    JournalOptions options;
    options.path = path;
    JournalStore store(options);
    QObject::connect(&store, &JournalStore::eventsCommitted, [](qint64 total) {
        std::printf("committed %lld\n", static_cast<long long>(total));
        std::fflush(stdout);
    });
    qint64 next = 0;
    QTimer pump;
    // A few thousand events every millisecond or so: more than the queue
    // takes at times, so the bound is in play too.
    QObject::connect(&pump, &QTimer::timeout, [&] {
        for (int i = 0; i < 2000; ++i) {
            store.record({QDateTime::currentMSecsSinceEpoch(), EventKind::MessageReceived, QStringLiteral("F1ABC"),
                          QStringLiteral("flood %1").arg(next, 12, 10, QLatin1Char('0'))});
            ++next;
        }
    });
    store.open();
    pump.start(1);
    return QCoreApplication::exec();
}

int holdLock(const QString &path, int ms)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(path);
    if (!db.open())
        return 1;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")) || !query.exec(QStringLiteral("BEGIN EXCLUSIVE"))
        || !query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS holder (x)")))
        return 1;
    std::printf("locked\n");
    std::fflush(stdout);
    QThread::msleep(ms);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 2 && QByteArray(argv[1]) == "csv") {
        QStringList arguments{QString::fromLocal8Bit(argv[0])};
        for (int i = 2; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        QFile out;
        QFile err;
        out.open(stdout, QIODevice::WriteOnly);
        err.open(stderr, QIODevice::WriteOnly);
        return exportJournalCsv(arguments, out, err);
    }
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("flood"))
        return flood(arguments[2]);
    if (arguments.size() == 4 && arguments[1] == QLatin1String("lock"))
        return holdLock(arguments[2], arguments[3].toInt());
    std::fprintf(stderr, "usage: journal_test_driver flood PATH | lock PATH MS | csv ARGS...\n");
    return 2;
}
