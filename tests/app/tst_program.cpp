// The program as a user starts it: a real process, real signals, a real second start.
#include "app/journal_controller.h"
#include "common/single_instance.h"
#include "journal/event_query.h"
#include "journal/journal_reader.h"
#include "journal/journal_store.h"
#include "site/site_state.h"
#include "tests/support/file_contents.h"
#include "tests/support/test_panel.h"
#include "views/window_raising.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QString executable = QStringLiteral(VEMOR_PANEL_EXECUTABLE);
const QString programName = QStringLiteral("controle-vemor");

// A user session of its own: configuration and runtime directories in temporary folders.
struct Session
{
    QTemporaryDir config;
    QTemporaryDir runtime;
    QTemporaryDir data;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        return env;
    }
    QString settingsPath() const { return config.filePath(QStringLiteral("ControleVemor.ini")); }
};

} // namespace

class ProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void terminationSignalSavesTheSettings_data();
    void terminationSignalSavesTheSettings();
    void closeBeforeInitialisationLeavesTheFileUntouched();
    void secondStartBringsTheFirstForwardAndEnds();
    void journalCsvCommand_data();
    void journalCsvCommand();
    void journalCsvWhileAPanelWrites();
};

void ProgramTest::terminationSignalSavesTheSettings_data()
{
    QTest::addColumn<int>("signo");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void ProgramTest::terminationSignalSavesTheSettings()
{
    QFETCH(int, signo);
    Session session;
    QProcess panel;
    panel.setProcessEnvironment(session.environment());
    panel.start(executable, {});
    QVERIFY(panel.waitForStarted());
    // The single-instance socket appears before the window; the initialisation follows the
    // first showing within a quarter of a second. The wait leaves room for a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(session.runtime.filePath(programName + QStringLiteral(".socket"))), 20000);
    QTest::qWait(4000);
    QCOMPARE(::kill(static_cast<pid_t>(panel.processId()), signo), 0);
    QVERIFY(panel.waitForFinished(20000));
    QCOMPARE(panel.exitStatus(), QProcess::NormalExit);

    const QByteArray saved = readFile(session.settingsPath());
    QVERIFY2(saved.contains("Raffraichissement=1000\r\n"), saved.constData());
    QVERIFY(saved.contains("Indicatif=Fxxxx\r\n"));
    QVERIFY(saved.contains("Bip=1\r\n"));
}

void ProgramTest::closeBeforeInitialisationLeavesTheFileUntouched()
{
    TestPanel panel;
    const QByteArray original = "[G\xe9n\xe9ral]\r\nIndicatif=F4ABC\r\n; hand-written\r\n";
    {
        QFile file(panel.settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(original);
    }
    panel.window().close();
    QCOMPARE(readFile(panel.settingsPath()), original);
}

void ProgramTest::secondStartBringsTheFirstForwardAndEnds()
{
    Session session;
    // The first copy runs here, minimised, wired as the program wires it.
    SingleInstance first(programName, session.runtime.path());
    QVERIFY(first.tryBecomePrimary());
    TestPanel panel;
    connect(&first, &SingleInstance::activationRequested, &panel.window(), [&panel] { bringForward(&panel.window()); });
    panel.window().showMinimized();
    QVERIFY(panel.window().isMinimized());

    QProcess second;
    second.setProcessEnvironment(session.environment());
    second.start(executable, {});
    QVERIFY(second.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 20000);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!panel.window().isMinimized(), 5000);
    // It ended before reading or writing any settings.
    QVERIFY(!QFile::exists(session.settingsPath()));
}

namespace {

// The program run to its end with these arguments: exit code, standard output, standard error.
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run run(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(executable, arguments);
    Run result;
    if (!program.waitForStarted() || !program.waitForFinished(30000))
        return result;
    result.exitCode = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    result.out = program.readAllStandardOutput();
    result.err = program.readAllStandardError();
    return result;
}

const QByteArray csvHeader = "Heure;Type;Indicatif;D\xC3\xA9tail\r\n";
const QByteArray csvEnglishHeader = "Time;Type;Call sign;Detail\r\n";

} // namespace

// The export needs no display and no window system: it runs where none is.
void ProgramTest::journalCsvCommand_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QString>("desktopLanguages"); // LANGUAGE; the tests' French when empty
    QTest::newRow("no journal yet: the header alone") << QStringList{u"--journal-csv"_s} << 0 << csvHeader << QString();
    QTest::newRow("a day") << QStringList{u"--journal-csv"_s, u"--since"_s, u"2026-12-01"_s} << 0 << csvHeader
                           << QString();
    QTest::newRow("no such day") << QStringList{u"--journal-csv"_s, u"--since"_s, u"2026-02-30"_s} << 2 << QByteArray()
                                 << QString();
    QTest::newRow("no day") << QStringList{u"--journal-csv"_s, u"--since"_s} << 2 << QByteArray() << QString();
    QTest::newRow("unknown option") << QStringList{u"--journal-csv"_s, u"--all"_s} << 2 << QByteArray() << QString();
    // The column titles in the desktop's language, as the window shows them.
    QTest::newRow("English desktop") << QStringList{u"--journal-csv"_s} << 0 << csvEnglishHeader << u"en_GB:fr"_s;
    QTest::newRow("German desktop, then French") << QStringList{u"--journal-csv"_s} << 0 << csvHeader << u"de:fr:en"_s;
}

void ProgramTest::journalCsvCommand()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QString, desktopLanguages);
    Session session;
    QProcessEnvironment environment = session.environment();
    if (!desktopLanguages.isEmpty())
        environment.insert(u"LANGUAGE"_s, desktopLanguages);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"WAYLAND_DISPLAY"_s);
    const Run result = run(arguments, environment);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, out);
    // A bad argument is said in one line; a good run says nothing.
    QCOMPARE(result.err.count('\n'), exitCode == 0 ? 0 : 1);
    // The journal is read, never made.
    QVERIFY(QDir(session.data.path()).isEmpty());
}

// A panel records while the export reads: the export gives what was stored
// when it began, the panel goes on recording, and nothing is lost.
void ProgramTest::journalCsvWhileAPanelWrites()
{
    TestPanel panel;
    panel->initialise();
    JournalStore &store = panel->journal().store();
    QTRY_COMPARE(store.status().state, JournalStatus::State::Open);
    SiteState &state = panel->siteState();
    int reports = 0;
    QTimer writer;
    connect(&writer, &QTimer::timeout, this, [&] { state.reportSwitch(Reading::VhfRelaying, ++reports % 2 == 1); });
    writer.start(2);
    QTRY_VERIFY(store.committedEvents() >= 50);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"XDG_DATA_HOME"_s, panel.dataHome());
    environment.remove(u"DISPLAY"_s);
    environment.remove(u"QT_QPA_PLATFORM"_s);
    QProcess exporter;
    exporter.setProcessEnvironment(environment);
    const qint64 committedBefore = store.committedEvents();
    exporter.start(executable, {u"--journal-csv"_s});
    QTRY_VERIFY_WITH_TIMEOUT(exporter.state() == QProcess::NotRunning, 30000);
    QCOMPARE(exporter.exitCode(), 0);
    const QList<QByteArray> lines = exporter.readAllStandardOutput().split('\n');
    QVERIFY(lines.first() + '\n' == csvHeader);
    const qsizetype rows = lines.size() - 2; // the header, and the empty piece after the last CRLF
    QVERIFY2(rows >= committedBefore, qPrintable(u"%1 rows, %2 stored before"_s.arg(rows).arg(committedBefore)));
    for (qsizetype i = 1; i <= rows; ++i)
        QVERIFY(lines[i].contains(";Relayage;;Relais VHF "));

    // The panel went on recording meanwhile, and stores everything at the end.
    const qint64 committedAfter = store.committedEvents();
    QTRY_VERIFY(store.committedEvents() > committedAfter);
    writer.stop();
    store.stop();
    QCOMPARE(store.status().issue, JournalStatus::Issue::None);
    QCOMPARE(store.droppedRecords(), 0);
    JournalReader reader;
    QCOMPARE(reader.open(panel.journalPath()), JournalReader::Result::Opened);
    QCOMPARE(EventQuery(reader, {}).count(), qint64(reports));
}

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
