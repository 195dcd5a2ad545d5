// The journal's files in trouble: damaged or in the way (moved aside with
// their companions, never over an older backup), a newer panel's (left
// untouched), locked by another program (5 s, then no journal), a full disk
// (paused with one warning). Each leaves exactly one line on standard error.
#include "journal_fixture.h"

#include "tests/support/file_contents.h"
#include "journal/database_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <thread>

// Exercises how JournalStore and DatabaseFile handle damaged, foreign, newer, locked or full
// files. Most cases also count the warning lines through JournalWarnings.
class TestJournalFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void unreadableFileIsMovedAsideWithItsCompanions_data();
    void unreadableFileIsMovedAsideWithItsCompanions();
    void olderBackupsAreNeverReplaced();
    void newerFileIsLeftUntouched();
    void lockedFileIsGivenUpAfterFiveSeconds_data();
    void lockedFileIsGivenUpAfterFiveSeconds();
    void lockReleasedWithinTheWaitIsOpened();
    void briefLockWhileRecordingLosesNothing();
    void fullDiskPausesTheJournalWithOneWarning_data();
    void fullDiskPausesTheJournalWithOneWarning();
    void folderThatCannotBeMadeLeavesNoJournal();

private:
    // Recreated in init() before every test and data row, so each case starts in an empty folder.
    // The full-disk case points m_path into a mounted folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void TestJournalFaults::init()
{
    // Replacing the pointer destroys the previous QTemporaryDir, which removes the last case's
    // files.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("journal.sqlite"));
}

void TestJournalFaults::unreadableFileIsMovedAsideWithItsCompanions_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a database") << "text";
    QTest::newRow("first page damaged") << "page";
    QTest::newRow("another program's database") << "foreign";
    QTest::newRow("a folder in its place") << "folder";
}

// Puts an unusable file or folder at the journal path, with stale -wal and -shm files beside it.
// Opening must move all of them to .bak and start a working journal.
void TestJournalFaults::unreadableFileIsMovedAsideWithItsCompanions()
{
    QFETCH(QString, damage);
    TestClock clock(TestEpochMs);
    if (damage == QLatin1String("text")) {
        QVERIFY(writeFile(m_path, "Réunion à 20h, this is no database\n"));
    } else if (damage == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(m_path));
    } else {
        {
            // A real journal is created first, so the "foreign" and "page" cases start from a
            // valid file of this program.
            JournalStore store(testOptions(m_path, clock));
            QVERIFY(openAndWait(store));
        }
        if (damage == QLatin1String("foreign")) {
            // The file is replaced by a valid SQLite database that only has a contacts table.
            QVERIFY(QFile::remove(m_path));
            SqlFile other(m_path);
            QVERIFY(other.exec(QStringLiteral("CREATE TABLE contacts (name TEXT)")));
        } else {
            // The header stays, the schema after it is noise.
            QByteArray bytes = readFile(m_path);
            QVERIFY(bytes.size() > 4096);
            for (int i = 100; i < 4096; ++i)
                bytes[i] = char(0xA5 ^ i);
            QVERIFY(writeFile(m_path, bytes));
        }
    }
    const bool isFolder = damage == QLatin1String("folder");
    // Read before the companions are written, so the backup can be compared with exactly what was
    // there. A folder has no bytes to compare.
    const QByteArray original = isFolder ? QByteArray() : readFile(m_path);
    // Stale companions, so the test can check that they move with the main file instead of staying
    // beside the new journal.
    QVERIFY(writeFile(m_path + QStringLiteral("-wal"), "old wal"));
    QVERIFY(writeFile(m_path + QStringLiteral("-shm"), "old shm"));

    JournalWarnings warnings;
    JournalStore store(testOptions(m_path, clock));
    // The spy is attached before opening so that the single opened signal is not missed.
    QSignalSpy opened(&store, &JournalStore::opened);
    QVERIFY(openAndWait(store));
    QCOMPARE(store.status().state, JournalStatus::State::Open);
    QCOMPARE(store.status().issue, JournalStatus::Issue::MovedAside);
    const QString backup = m_path + QStringLiteral(".bak");
    // With no earlier backup the plain ".bak" name is used, and status().detail carries that path.
    QCOMPARE(store.status().detail, backup);
    QVERIFY(store.status().text().contains(backup));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(warnings.lines().size(), 1);
    if (isFolder)
        QVERIFY(QFileInfo(backup).isDir());
    else
        QCOMPARE(readFile(backup), original);
    // The -wal is moved byte for byte. The -shm is only checked for existence, because SQLite may
    // have written into it.
    QCOMPARE(readFile(backup + QStringLiteral("-wal")), QByteArray("old wal"));
    // The "-shm" is SQLite's index of the "-wal", rebuilt from it at will: it
    // goes along, whatever SQLite has written in it.
    QVERIFY(QFileInfo::exists(backup + QStringLiteral("-shm")));

    // And the new journal works.
    store.record({TestEpochMs, EventKind::LinkConnected, {}, {}});
    // A record committed afterwards shows that the replacement journal works.
    QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(1), 5000);
}

void TestJournalFaults::olderBackupsAreNeverReplaced()
{
    QVERIFY(writeFile(m_path, "garbage"));
    QVERIFY(writeFile(m_path + QStringLiteral(".bak"), "first"));
    // A lone companion file is enough to count ".bak.1" as taken. So, with ".bak" taken too, the
    // move goes to ".bak.2".
    QVERIFY(writeFile(m_path + QStringLiteral(".bak.1-wal"), "a companion alone takes the name too"));
    // moveAside returns the path it chose, or nullopt when it moved nothing.
    const std::optional<QString> backup = DatabaseFile::moveAside(m_path);
    QCOMPARE(backup, std::optional<QString>(m_path + QStringLiteral(".bak.2")));
    QCOMPARE(readFile(m_path + QStringLiteral(".bak")), QByteArray("first"));
    QCOMPARE(readFile(*backup), QByteArray("garbage"));
    QVERIFY(!QFileInfo::exists(m_path));

    // With every name taken, nothing moves.
    QVERIFY(writeFile(m_path, "garbage again"));
    // Fills ".bak.3" up to ".bak.(MaxBackups-1)". Together with ".bak", ".bak.1" and the ".bak.2"
    // made above, no free name is left.
    for (int i = 3; i < DatabaseFile::MaxBackups; ++i)
        QVERIFY(writeFile(m_path + QStringLiteral(".bak.%1").arg(i), "taken"));
    QVERIFY(writeFile(m_path + QStringLiteral(".bak.1"), "taken"));
    QCOMPARE(DatabaseFile::moveAside(m_path), std::nullopt);
    QCOMPARE(readFile(m_path), QByteArray("garbage again"));
}

// A journal whose schema is newer than this store's must be reported, never altered and never
// moved aside, while record() still accepts calls.
void TestJournalFaults::newerFileIsLeftUntouched()
{
    {
        SqlFile newer(m_path);
        QVERIFY(newer.exec(QStringLiteral("CREATE TABLE events (id INTEGER PRIMARY KEY, what TEXT)")));
        // Sets SQLite's header integer, which the store reads as a schema newer than its own, as
        // the NewerSchema issue below shows.
        QVERIFY(newer.exec(QStringLiteral("PRAGMA user_version = 99")));
    }
    // Compared at the end: not one byte of the file may change.
    const QByteArray before = readFile(m_path);
    TestClock clock(TestEpochMs);
    JournalWarnings warnings;
    {
        JournalStore store(testOptions(m_path, clock));
        QSignalSpy unavailable(&store, &JournalStore::unavailable);
        QVERIFY(openAndWait(store));
        QCOMPARE(unavailable.size(), 1);
        QCOMPARE(store.status().issue, JournalStatus::Issue::NewerSchema);
        QVERIFY(!store.status().text().isEmpty());
        // The panel goes on: records are taken and dropped.
        QVERIFY(store.record({TestEpochMs, EventKind::LinkConnected, {}, {}}));
        QTRY_COMPARE_WITH_TIMEOUT(store.droppedRecords(), qint64(1), 5000);
    }
    // Checked after the store is destroyed, so closing adds no second warning.
    QCOMPARE(warnings.lines().size(), 1);
    QCOMPARE(readFile(m_path), before);
    QVERIFY(!QFileInfo::exists(m_path + QStringLiteral(".bak")));
}

void TestJournalFaults::lockedFileIsGivenUpAfterFiveSeconds_data()
{
    QTest::addColumn<bool>("otherProcess");
    QTest::newRow("another connection") << false;
    QTest::newRow("another process") << true;
}

// Whether the lock is held by another connection in this process or by a separate process, the
// store gives up after about five seconds. It reports Locked with one warning and does not move
// the file.
void TestJournalFaults::lockedFileIsGivenUpAfterFiveSeconds()
{
    QFETCH(bool, otherProcess);
    std::unique_ptr<SqlFile> holder;
    QProcess driver;
    if (otherProcess) {
        // The driver holds an exclusive lock for 20000 ms. Waiting for its "locked" line ensures
        // the lock exists before the store tries to open.
        driver.start(QCoreApplication::applicationDirPath() + QStringLiteral("/journal_test_driver"),
                     {QStringLiteral("lock"), m_path, QStringLiteral("20000")});
        QVERIFY(driver.waitForReadyRead(10000));
        QCOMPARE(driver.readLine().trimmed(), QByteArray("locked"));
    } else {
        holder = std::make_unique<SqlFile>(m_path);
        // Exclusive locking mode plus an exclusive transaction with a write keeps the lock held
        // until this SqlFile is destroyed.
        QVERIFY(holder->exec(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE")));
        QVERIFY(holder->exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(holder->exec(QStringLiteral("CREATE TABLE holder (x)")));
    }
    TestClock clock(TestEpochMs);
    JournalWarnings warnings;
    JournalStore store(testOptions(m_path, clock));
    QElapsedTimer elapsed;
    elapsed.start();
    // A longer wait than the default, because the store alone spends about five seconds retrying.
    QVERIFY(openAndWait(store, 20000));
    // 4900 rather than 5000 leaves room for timer slack.
    QVERIFY2(elapsed.elapsed() >= 4900, qPrintable(QString::number(elapsed.elapsed())));
    QCOMPARE(store.status().state, JournalStatus::State::Unavailable);
    QCOMPARE(store.status().issue, JournalStatus::Issue::Locked);
    QCOMPARE(warnings.lines().size(), 1);
    QVERIFY(!QFileInfo::exists(m_path + QStringLiteral(".bak")));
    if (otherProcess) {
        // Kills the driver so it does not keep the file locked for the rest of its 20 s sleep.
        driver.kill();
        driver.waitForFinished(5000);
    }
}

void TestJournalFaults::lockReleasedWithinTheWaitIsOpened()
{
    TestClock clock(TestEpochMs);
    {
        JournalStore store(testOptions(m_path, clock));
        QVERIFY(openAndWait(store));
    }
    // A writer of another program in the middle of its transaction, for a second.
    auto holder = std::make_unique<SqlFile>(m_path);
    // An open write transaction with a pending insert holds the write lock. The events table and
    // its time_ms and kind columns come from the journal created just above.
    QVERIFY(holder->exec(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(holder->exec(QStringLiteral("INSERT INTO events (time_ms, kind) VALUES (0, 'cmd')")));
    // Fires on the event loop that openAndWait runs, so the lock goes away about one second into
    // the store's wait.
    QTimer::singleShot(1000, this, [&] { holder.reset(); });
    JournalWarnings warnings;
    JournalStore store(testOptions(m_path, clock));
    QVERIFY(openAndWait(store, 20000));
    QCOMPARE(store.status().state, JournalStatus::State::Open);
    QCOMPARE(store.status().issue, JournalStatus::Issue::None);
    // A lock cleared within the wait leaves no warning at all.
    QVERIFY(warnings.lines().isEmpty());
}

// A write lock held for 1.5 s while events arrive must delay the commits but not drop them.
void TestJournalFaults::briefLockWhileRecordingLosesNothing()
{
    TestClock clock(TestEpochMs);
    JournalWarnings warnings;
    JournalStore store(testOptions(m_path, clock));
    QVERIFY(openAndWait(store));
    auto holder = std::make_unique<SqlFile>(m_path);
    QVERIFY(holder->exec(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(holder->exec(QStringLiteral("INSERT INTO events (time_ms, kind) VALUES (0, 'cmd')")));
    for (int i = 0; i < 100; ++i)
        QVERIFY(store.record({TestEpochMs + i, EventKind::CommandSent, {}, QString::number(i)}));
    QTest::qWait(1500);
    // Nothing can be committed while the other connection holds the write lock.
    QCOMPARE(store.committedEvents(), qint64(0));
    // Once the transaction is rolled back and the connection is closed, all 100 queued events must
    // be committed, without any warning.
    QVERIFY(holder->exec(QStringLiteral("ROLLBACK")));
    holder.reset();
    QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(100), 5000);
    QCOMPARE(store.status().state, JournalStatus::State::Open);
    QVERIFY(warnings.lines().isEmpty());
}

void TestJournalFaults::fullDiskPausesTheJournalWithOneWarning_data()
{
    QTest::addColumn<bool>("tmpfs");
    // SQLite's page limit stands in for the disk: past it, SQLITE_FULL, the
    // same error as a full file system.
    QTest::newRow("page limit") << false;
    // A real full file system, where the test may mount one (root with the
    // right to mount): the WAL's write fails with ENOSPC.
    QTest::newRow("tmpfs of 256 KiB") << true;
}

// A small tmpfs mounted for the life of the object.
class TinyFileSystem
{
public:
    // Mounting needs root and the right to mount. Otherwise isMounted() returns false and the
    // caller skips the case.
    explicit TinyFileSystem(const QString &folder)
        : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                                 QStringLiteral("size=256k"), QStringLiteral("tmpfs"), folder})
                    == 0;
    }
    ~TinyFileSystem()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_folder});
    }
    bool isMounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

void TestJournalFaults::fullDiskPausesTheJournalWithOneWarning()
{
    QFETCH(bool, tmpfs);
    std::unique_ptr<TinyFileSystem> fileSystem;
    if (tmpfs) {
        fileSystem = std::make_unique<TinyFileSystem>(m_dir->filePath(QStringLiteral("tiny")));
        if (!fileSystem->isMounted())
            QSKIP("no tmpfs can be mounted here (needs root and the right to mount)");
        // Points the journal into the mounted folder. init() sets m_path again for the next case.
        m_path = m_dir->filePath(QStringLiteral("tiny/journal.sqlite"));
        // Room to give back later.
        QVERIFY(writeFile(m_dir->filePath(QStringLiteral("tiny/filler")), QByteArray(96 * 1024, 'f')));
    }
    TestClock clock(TestEpochMs);
    JournalOptions options = testOptions(m_path, clock);
    // In the page-limit row, 40 pages bound the file's size.
    options.maxPageCount = tmpfs ? 0 : 40;
    options.pausedRetry = std::chrono::milliseconds(200);
    JournalWarnings warnings;
    JournalStore store(options);
    QSignalSpy paused(&store, &JournalStore::paused);
    QVERIFY(openAndWait(store));
    QCOMPARE(store.status().state, JournalStatus::State::Open);
    // 20 rounds of 200 events, each with a 200-character detail, give about 800000 characters.
    // That is far past both limits, and the short waits let the store commit in between.
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 200; ++i)
            store.record({TestEpochMs + i, EventKind::MessageReceived, QStringLiteral("F1ABC"), QString(200, QLatin1Char('m'))});
        QTest::qWait(60);
    }
    QTRY_COMPARE_WITH_TIMEOUT(store.status().state, JournalStatus::State::Paused, 5000);
    // Retried every 200 ms, and still full: one warning, one pause.
    QTest::qWait(1000);
    QCOMPARE(paused.size(), 1);
    QCOMPARE(store.status().issue, JournalStatus::Issue::DiskFull);
    QCOMPARE(warnings.lines().size(), 1);
    // Some events were committed before the limit and later ones were dropped, so both counters
    // are above zero.
    QVERIFY(store.droppedRecords() > 0);
    QVERIFY(store.committedEvents() > 0);
    if (tmpfs) {
        // Room again: the journal writes again by itself, and says so once.
        QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("tiny/filler"))));
        const qint64 before = store.committedEvents();
        // An event to write once room is back, so the store has something to commit.
        store.record({TestEpochMs, EventKind::LinkConnected, {}, {}});
        QTRY_COMPARE_WITH_TIMEOUT(store.status().state, JournalStatus::State::Open, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), before + 1, 5000);
        // The return to writing is the second and only other warning line.
        QCOMPARE(warnings.lines().size(), 2);
    }
    QElapsedTimer elapsed;
    elapsed.start();
    store.stop();
    // stop() must finish within three seconds, even with a journal that has just been full.
    QVERIFY(elapsed.elapsed() < 3000);
    SqlFile file(m_path);
    QCOMPARE(file.value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // The file must pass SQLite's integrity check and hold exactly the events the store reported
    // committed.
    QCOMPARE(file.value(QStringLiteral("SELECT count(*) FROM events")).toLongLong(), store.committedEvents());
}

void TestJournalFaults::folderThatCannotBeMadeLeavesNoJournal()
{
    // A file where the folder should be: even root cannot make it.
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("controle-vemor")), "a file"));
    TestClock clock(TestEpochMs);
    JournalWarnings warnings;
    // The journal's folder would have to be made where a plain file already stands.
    JournalStore store(testOptions(m_dir->filePath(QStringLiteral("controle-vemor/journal.sqlite")), clock));
    QVERIFY(openAndWait(store));
    QCOMPARE(store.status().state, JournalStatus::State::Unavailable);
    QCOMPARE(store.status().issue, JournalStatus::Issue::CannotCreateFolder);
    QCOMPARE(warnings.lines().size(), 1);
}

QTEST_GUILESS_MAIN(TestJournalFaults)
#include "tst_journal_faults.moc"
