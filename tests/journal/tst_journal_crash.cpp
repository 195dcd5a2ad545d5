// A panel killed with SIGKILL in the middle of a flood: the file it leaves
// passes SQLite's integrity check, holds every event its writer had
// reported committed, in their order, and the next panel opens it as it is.
#include "journal_fixture.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

class TestJournalCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLosesNoCommittedEvent_data();
    void killedWriterLosesNoCommittedEvent();
};

void TestJournalCrash::killedWriterLosesNoCommittedEvent_data()
{
    QTest::addColumn<quint32>("seed");
    for (const quint32 seed : {1u, 2u, 3u, 4u, 5u})
        QTest::addRow("seed %u", seed) << seed;
}

void TestJournalCrash::killedWriterLosesNoCommittedEvent()
{
    QFETCH(quint32, seed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
    QRandomGenerator random(seed);
    const int killAfterMs = int(random.bounded(100, 1500));

    QProcess driver;
    driver.start(QCoreApplication::applicationDirPath() + QStringLiteral("/journal_test_driver"),
                 {QStringLiteral("flood"), path});
    QVERIFY(driver.waitForStarted(10000));
    qint64 reported = 0;
    const auto readReports = [&] {
        while (driver.canReadLine()) {
            const QByteArray line = driver.readLine().trimmed();
            if (line.startsWith("committed "))
                reported = std::max(reported, line.mid(10).toLongLong());
        }
    };
    QVERIFY(QTest::qWaitFor([&] { readReports(); return reported > 0; }, 20000));
    QTest::qWait(killAfterMs);
    driver.kill();  // SIGKILL
    QVERIFY(driver.waitForFinished(10000));
    QCOMPARE(driver.exitStatus(), QProcess::CrashExit);
    readReports();  // what it had printed before it died
    QVERIFY(reported > 0);

    {
        SqlFile file(path);
        QCOMPARE(file.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        const qint64 stored = file.value(QStringLiteral("SELECT count(*) FROM events")).toLongLong();
        QVERIFY2(stored >= reported, qPrintable(QStringLiteral("%1 stored, %2 reported").arg(stored).arg(reported)));
        // In the order they were given (some may have been dropped at the
        // queue's bound, none reordered).
        QCOMPARE(file.value(QStringLiteral("SELECT count(*) FROM (SELECT detail, lag(detail) OVER (ORDER BY id) AS previous"
                                           " FROM events) WHERE detail <= previous")).toLongLong(), qint64(0));
    }
    TestClock clock(TestEpochMs);
    JournalStore next(testOptions(path, clock));
    QVERIFY(openAndWait(next));
    QCOMPARE(next.status().state, JournalStatus::State::Open);
    QCOMPARE(next.status().issue, JournalStatus::Issue::None);
}

QTEST_GUILESS_MAIN(TestJournalCrash)
#include "tst_journal_crash.moc"
