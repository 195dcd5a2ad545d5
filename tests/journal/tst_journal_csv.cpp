// The journal as CSV: the bytes of a row (separator, quoting, line breaks,
// texts that came in Windows-1252), the byte order mark only where asked,
// and the command line's export: no journal, bad arguments, a period, and a
// journal being written meanwhile.
#include "journal_fixture.h"

#include "common/windows1252.h"
#include "journal/journal_csv.h"
#include "journal/journal_csv_command.h"

#include <QBuffer>
#include <QProcess>
#include <QtTest>

namespace {

// Runs the export into two buffers.
struct Export
{
    // Exit status returned by exportJournalCsv. The tests expect 0 when the export runs and 2 when
    // its arguments are refused; -1 is left only if the export never ran.
    int status = -1;
    // Everything the export wrote to its output device: the header line, then one CRLF-ended row
    // per event, compared byte for byte.
    QByteArray out;
    // Everything written to the error device. It stays empty on success, and a refusal leaves
    // exactly one line ending in '\n'.
    QByteArray err;
};

// Runs the export in-process with the journal path given explicitly. The driver's csv mode calls
// it with three arguments instead, and there the journal is found under XDG_DATA_HOME.
Export runExport(const QStringList &arguments, const QString &path)
{
    QBuffer out;
    QBuffer err;
    // Both buffers are opened before the call, because the export writes to them as already-open
    // devices.
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    Export result;
    // The first argument stands for the program name, as argv[0] would in main(). The options
    // follow it, in any order.
    result.status = exportJournalCsv(arguments, out, err, path);
    result.out = out.data();
    result.err = err.data();
    return result;
}

// First line of every export: four semicolon-separated column names, the accented letter as its
// UTF-8 pair, no byte order mark, and the same CRLF ending as the rows.
const QByteArray Header = QByteArrayLiteral("Heure;Type;Indicatif;D\xC3\xA9tail\r\n");

} // namespace

// Checks the CSV bytes of single rows and the command-line export against files made by a real
// JournalStore, in a time zone the test fixes.
class TestJournalCsv : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowBytes_data();
    void rowBytes();
    void byteOrderMarkOnlyWhereAsked();
    void missingJournalGivesTheHeaderAlone();
    void badArgumentsAreRefused_data();
    void badArgumentsAreRefused();
    void sinceStartsAtLocalMidnight();
    void exportReadsWhileThePanelWrites();
    void exportRunsBeforeAnyApplicationObject();

private:
    // Shared by every test here. Each test uses its own file or subfolder name, so results don't
    // leak between them; none.sqlite is never created.
    QTemporaryDir m_dir;
};

void TestJournalCsv::initTestCase()
{
    // The times in the expected bytes are Paris's.
    qputenv("TZ", "Europe/Paris");
    // tzset makes the C library reread TZ. Without it, local-time conversions could keep the
    // previous zone, and the +01:00/+02:00 offsets in the expected bytes would not match.
    tzset();
    QVERIFY(m_dir.isValid());
}

// Each row is one event and the exact bytes JournalCsv::row must give for it. The kind travels as
// an int and is cast back in rowBytes.
void TestJournalCsv::rowBytes_data()
{
    QTest::addColumn<qint64>("timeMs");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("callSign");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("plain, winter offset")
        << TestEpochMs << int(EventKind::Relaying) << "" << "VHF ouvert"
        << QByteArray("2026-12-13T06:05:00+01:00;Relayage;;VHF ouvert\r\n");
    // 180 days before the winter instant falls in June. The same UTC moment, 05:05, is then shown
    // as 07:05+02:00 instead of 06:05+01:00.
    QTest::newRow("summer offset")
        << TestEpochMs - 180 * DayMs << int(EventKind::LinkConnected) << "" << ""
        << QByteArray("2026-06-16T07:05:00+02:00;Connexion;;\r\n");
    // A field holding the separator is wrapped in double quotes.
    QTest::newRow("semicolon quoted")
        << TestEpochMs << int(EventKind::MessageReceived) << "F1ABC" << "a;b"
        << QByteArray("2026-12-13T06:05:00+01:00;Message re\xC3\xA7u;F1ABC;\"a;b\"\r\n");
    // Inner quotes are doubled and the whole field is quoted.
    QTest::newRow("quotes doubled")
        << TestEpochMs << int(EventKind::MessageReceived) << "F1ABC" << "dit \"bonjour\""
        << QByteArray("2026-12-13T06:05:00+01:00;Message re\xC3\xA7u;F1ABC;\"dit \"\"bonjour\"\"\"\r\n");
    // CRLF and LF inside a detail are kept as they are, inside quotes; only the row's own end is
    // CRLF.
    QTest::newRow("line breaks kept inside quotes")
        << TestEpochMs << int(EventKind::MessageSent) << "" << "ligne 1\r\nligne 2\nfin"
        << QByteArray("2026-12-13T06:05:00+01:00;Message envoy\xC3\xA9;;\"ligne 1\r\nligne 2\nfin\"\r\n");
    // As the site sends it: Windows-1252 bytes, decoded by the panel.
    QTest::newRow("Windows-1252 text in UTF-8")
        << TestEpochMs << int(EventKind::MessageReceived) << "F4XYZ" << fromWindows1252("R\xE9union \xE0 20h \x80")
        << QByteArray("2026-12-13T06:05:00+01:00;Message re\xC3\xA7u;F4XYZ;R\xC3\xA9union \xC3\xA0 20h \xE2\x82\xAC\r\n");
    // The literal is split after \xA9 so that the following 'e' is not read as another hex digit
    // of the escape. The same applies to the other split literals in this file.
    QTest::newRow("unsent command")
        << TestEpochMs << int(EventKind::CommandNotSent) << "" << unsentCommandDetail(QStringLiteral("Matric17"))
        << QByteArray("2026-12-13T06:05:00+01:00;Commande non envoy\xC3\xA9""e;;Matric17 (non envoy\xC3\xA9""e)\r\n");
}

// row() formats one event on its own, without the header, and must match the expected bytes
// exactly.
void TestJournalCsv::rowBytes()
{
    QFETCH(qint64, timeMs);
    QFETCH(int, kind);
    QFETCH(QString, callSign);
    QFETCH(QString, detail);
    QFETCH(QByteArray, expected);
    QCOMPARE(JournalCsv::row({timeMs, EventKind(kind), callSign, detail}), expected);
}

void TestJournalCsv::byteOrderMarkOnlyWhereAsked()
{
    // The byte order mark itself is the UTF-8 one. The plain --journal-csv export below must not
    // start with it.
    QCOMPARE(JournalCsv::byteOrderMark(), QByteArray("\xEF\xBB\xBF"));
    QCOMPARE(JournalCsv::header(), Header);
    const Export exported = runExport({"controle-vemor", "--journal-csv"}, m_dir.filePath("none.sqlite"));
    QVERIFY(!exported.out.startsWith("\xEF\xBB\xBF"));
}

void TestJournalCsv::missingJournalGivesTheHeaderAlone()
{
    // Both the file and its folder are missing, so the export must read nothing and create
    // nothing.
    const QString path = m_dir.filePath(QStringLiteral("missing/journal.sqlite"));
    const Export exported = runExport({"controle-vemor", "--journal-csv"}, path);
    QCOMPARE(exported.status, 0);
    QCOMPARE(exported.out, Header);
    QCOMPARE(exported.err, QByteArray());
    // Exporting from a missing journal leaves neither the file nor its folder behind.
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("missing"))));
}

void TestJournalCsv::badArgumentsAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row is a refused command line: a missing value, a word, an impossible day, another date
    // shape, a date with a time, --since given twice, and an unknown option.
    QTest::newRow("no date") << QStringList{"controle-vemor", "--journal-csv", "--since"};
    QTest::newRow("not a date") << QStringList{"controle-vemor", "--journal-csv", "--since", "hier"};
    QTest::newRow("no such day") << QStringList{"controle-vemor", "--journal-csv", "--since", "2026-02-30"};
    // The "--since=" form itself is accepted (see sinceStartsAtLocalMidnight); only this date
    // shape is refused.
    QTest::newRow("other shape") << QStringList{"controle-vemor", "--journal-csv", "--since=13/12/2026"};
    QTest::newRow("time too") << QStringList{"controle-vemor", "--journal-csv", "--since", "2026-12-13T06:00"};
    QTest::newRow("twice") << QStringList{"controle-vemor", "--journal-csv", "--since", "2026-12-01", "--since=2026-12-02"};
    QTest::newRow("unknown option") << QStringList{"controle-vemor", "--journal-csv", "--all"};
}

void TestJournalCsv::badArgumentsAreRefused()
{
    QFETCH(QStringList, arguments);
    const Export exported = runExport(arguments, m_dir.filePath(QStringLiteral("none.sqlite")));
    QCOMPARE(exported.status, 2);
    QCOMPARE(exported.out, QByteArray());
    // A single '\n' at the very end means exactly one error line.
    QCOMPARE(exported.err.count('\n'), 1);
    QVERIFY(exported.err.endsWith('\n'));
}

void TestJournalCsv::sinceStartsAtLocalMidnight()
{
    const QString path = m_dir.filePath(QStringLiteral("since/journal.sqlite"));
    TestClock clock(TestEpochMs);
    {
        JournalStore store(testOptions(path, clock));
        QVERIFY(openAndWait(store));
        // 2026-12-12 23:30 and 2026-12-13 00:30, Paris time.
        const qint64 midnight = QDateTime(QDate(2026, 12, 13), QTime(0, 0)).toMSecsSinceEpoch();
        store.record({midnight - 1800000, EventKind::CommandSent, {}, QStringLiteral("before")});
        store.record({midnight + 1800000, EventKind::CommandSent, {}, QStringLiteral("after")});
        // Waits until both events are committed before the store is destroyed and the export reads
        // the file.
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(2), 5000);
    }
    const Export all = runExport({"controle-vemor", "--journal-csv"}, path);
    QCOMPARE(all.status, 0);
    // Without --since every row comes out, oldest first, each ending in CRLF.
    QCOMPARE(all.out, Header + "2026-12-12T23:30:00+01:00;Commande;;before\r\n2026-12-13T00:30:00+01:00;Commande;;after\r\n");
    // Both the spaced and the "=" form, and the option either before or after --journal-csv, must
    // select the same rows.
    for (const QStringList &arguments : {QStringList{"controle-vemor", "--journal-csv", "--since", "2026-12-13"},
                                         QStringList{"controle-vemor", "--since=2026-12-13", "--journal-csv"}}) {
        const Export since = runExport(arguments, path);
        QCOMPARE(since.status, 0);
        // The period starts at local midnight of the given day, so the 23:30 event of the day
        // before is left out.
        QCOMPARE(since.out, Header + "2026-12-13T00:30:00+01:00;Commande;;after\r\n");
    }
}

void TestJournalCsv::exportReadsWhileThePanelWrites()
{
    const QString path = m_dir.filePath(QStringLiteral("busy/journal.sqlite"));
    TestClock clock(TestEpochMs);
    // This store stays open for the whole test, so the export reads a file that another connection
    // is writing.
    JournalStore store(testOptions(path, clock));
    QVERIFY(openAndWait(store));
    qint64 next = 0;
    // Each event gets a detail equal to its running number and a time 1 ms after the previous one,
    // so row order can be checked from the details alone.
    const auto pour = [&](int count) {
        for (int i = 0; i < count; ++i, ++next)
            store.record({TestEpochMs + next, EventKind::MessageReceived, QStringLiteral("F1ABC"), QString::number(next)});
    };
    pour(5000);
    // The first 5000 events are committed before the rounds start, so every export has rows to
    // read.
    QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(5000), 10000);
    // The store goes on writing in its thread while the export reads.
    for (int round = 0; round < 5; ++round) {
        pour(3000);
        // Read right after queuing 3000 more, without waiting, so the store is still committing
        // while the export reads. The export must still show at least this many rows.
        const qint64 committed = store.committedEvents();
        const Export exported = runExport({"controle-vemor", "--journal-csv"}, path);
        QCOMPARE(exported.status, 0);
        QCOMPARE(exported.err, QByteArray());
        // Splitting on LF leaves each row with its CR at the end, plus one empty piece after the
        // final CRLF.
        const QList<QByteArray> lines = exported.out.split('\n');
        // The header, the rows, and the empty piece after the last CRLF.
        QVERIFY(lines.size() - 2 >= committed);
        // Row n must carry detail n-1. This shows the rows come in order, starting at 0, with none
        // skipped, even while writes go on.
        for (qsizetype i = 1; i + 1 < lines.size(); ++i)
            QVERIFY(lines[i].endsWith(QByteArray(";") + QByteArray::number(i - 1) + "\r"));
    }
    // The concurrent reads did not push the writer out of the Open state.
    QCOMPARE(store.status().state, JournalStatus::State::Open);
}

void TestJournalCsv::exportRunsBeforeAnyApplicationObject()
{
    // As main() calls it: no QCoreApplication yet, no display, the journal
    // found under $XDG_DATA_HOME.
    QTemporaryDir home;
    // The journal lives under $XDG_DATA_HOME/controle-vemor. The export in the driver must find it
    // there, since it is given no path.
    const QString path = home.filePath(QStringLiteral("controle-vemor/journal.sqlite"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    // Display variables are removed so the export has to work without any display.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // Runs the driver in csv mode, which hands its arguments to exportJournalCsv before any
    // QCoreApplication exists. It returns the exit code, standard output and standard error.
    const auto run = [&](const QStringList &arguments) {
        QProcess driver;
        driver.setProcessEnvironment(environment);
        driver.start(QCoreApplication::applicationDirPath() + QStringLiteral("/journal_test_driver"),
                     QStringList{QStringLiteral("csv")} + arguments);
        driver.waitForFinished(20000);
        return std::make_tuple(driver.exitCode(), driver.readAllStandardOutput(), driver.readAllStandardError());
    };
    // Before the journal exists, the subprocess prints the header alone and exits with 0.
    const auto [missingStatus, missingOut, missingErr] = run({QStringLiteral("--journal-csv")});
    QCOMPARE(missingStatus, 0);
    QCOMPARE(missingOut, Header);

    TestClock clock(TestEpochMs);
    {
        // Written through testOptions at the same path the export will find through XDG_DATA_HOME.
        JournalStore store(testOptions(path, clock));
        QVERIFY(openAndWait(store));
        store.record({TestEpochMs, EventKind::StationArrived, QStringLiteral("F1ABC"), QString()});
        QTRY_COMPARE_WITH_TIMEOUT(store.committedEvents(), qint64(1), 5000);
    }
    const auto [status, out, err] = run({QStringLiteral("--journal-csv")});
    QCOMPARE(status, 0);
    // An empty detail still leaves its separator, so the row ends in ";" followed by CRLF.
    QCOMPARE(out, Header + "2026-12-13T06:05:00+01:00;Arriv\xC3\xA9""e;F1ABC;\r\n");
    // "--since" without a date is refused in the subprocess too: status 2 and one error line.
    const auto [badStatus, badOut, badErr] = run({QStringLiteral("--journal-csv"), QStringLiteral("--since")});
    QCOMPARE(badStatus, 2);
    QCOMPARE(badErr.count('\n'), 1);
}

QTEST_GUILESS_MAIN(TestJournalCsv)
#include "tst_journal_csv.moc"
