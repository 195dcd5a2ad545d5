// The program as a user starts it: a real process, real signals, a real second start.
#include "common/single_instance.h"
#include "tests/support/file_contents.h"
#include "tests/support/test_panel.h"
#include "views/window_raising.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

const QString executable = QStringLiteral(VEMOR_PANEL_EXECUTABLE);
const QString programName = QStringLiteral("controle-vemor");

// A user session of its own: configuration and runtime directories in temporary folders.
struct Session
{
    QTemporaryDir config;
    QTemporaryDir runtime;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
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

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
