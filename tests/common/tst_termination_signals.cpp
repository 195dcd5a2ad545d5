/*
 * Checks that TerminationSignals turns SIGTERM, SIGINT and SIGHUP into terminationRequested
 * carrying the signal number, that only one instance installs handlers at a time, and that the
 * earlier handler is restored when it goes.
 */
#include "common/termination_signals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>

namespace {

// volatile sig_atomic_t is the type a signal handler may write and the test read afterwards.
volatile std::sig_atomic_t previousHandlerCalls = 0;

extern "C" void countingHandler(int)
{
    previousHandlerCalls = previousHandlerCalls + 1;
}

} // namespace

class TerminationSignalsTest : public QObject
{
    Q_OBJECT

private slots:
    void deliversTheSignalNumber_data();
    void deliversTheSignalNumber();
    void oneInstanceAtATimeAndPreviousHandlersComeBack();
};

void TerminationSignalsTest::deliversTheSignalNumber_data()
{
    QTest::addColumn<int>("signo");

    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void TerminationSignalsTest::deliversTheSignalNumber()
{
    QFETCH(int, signo);

    TerminationSignals termination;
    QVERIFY(termination.isInstalled());
    QSignalSpy requests(&termination, &TerminationSignals::terminationRequested);

    QCOMPARE(::raise(signo), 0);
    QCOMPARE(::kill(::getpid(), signo), 0);
    // Both deliveries, by raise and by kill, must arrive; QTRY_COMPARE spins the event loop,
    // through which the requests come.
    QTRY_COMPARE(requests.count(), 2);
    QCOMPARE(requests.at(0).at(0).toInt(), signo);
    QCOMPARE(requests.at(1).at(0).toInt(), signo);
}

void TerminationSignalsTest::oneInstanceAtATimeAndPreviousHandlersComeBack()
{
    struct sigaction counting{};
    counting.sa_handler = countingHandler;
    sigemptyset(&counting.sa_mask);
    struct sigaction original{};
    // The counting handler is what TerminationSignals finds in place; the original is kept to be
    // put back at the end.
    QCOMPARE(::sigaction(SIGHUP, &counting, &original), 0);

    {
        TerminationSignals first;
        TerminationSignals second;
        QVERIFY(first.isInstalled());
        QVERIFY(!second.isInstalled());
        QSignalSpy firstRequests(&first, &TerminationSignals::terminationRequested);
        QSignalSpy secondRequests(&second, &TerminationSignals::terminationRequested);

        QCOMPARE(::raise(SIGHUP), 0);
        QVERIFY(firstRequests.wait());
        QCOMPARE(secondRequests.count(), 0);
        // While an instance is installed, the earlier handler is not called.
        QCOMPARE(previousHandlerCalls, 0);
    }

    QCOMPARE(::raise(SIGHUP), 0);
    // With both instances gone the counting handler is back, and raise runs it before returning.
    QCOMPARE(previousHandlerCalls, 1);

    {
        TerminationSignals again;
        QVERIFY(again.isInstalled());
    }

    QCOMPARE(::sigaction(SIGHUP, &original, nullptr), 0);
}

QTEST_GUILESS_MAIN(TerminationSignalsTest)
#include "tst_termination_signals.moc"
