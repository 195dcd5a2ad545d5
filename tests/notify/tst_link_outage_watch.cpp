// The link's outage rule on its own: only an outage longer than the threshold
// is told, once while it lasts and once when it ends, on a clock the test
// moves; and the watch's own timer, on the real clock.
#include "notify/link_outage_watch.h"

#include <QSignalSpy>
#include <QtTest>

// Two tests: a table of events on a clock the test sets by hand, and one run on the watch's own
// timer with a short threshold.
class LinkOutageWatchTest : public QObject
{
    Q_OBJECT

private slots:
    void onlyOutagesBeyondTheThresholdAreTold_data();
    void onlyOutagesBeyondTheThresholdAreTold();
    void theTimerTellsTheOutageOnItsOwn();
};

void LinkOutageWatchTest::onlyOutagesBeyondTheThresholdAreTold_data()
{
    // Events at a time in ms: "down 0, check 31000, up 40000"; what was told:
    // "lasting 31000, ended 40000".
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("told");
    // The threshold in these rows is 30000 ms; an outage of exactly that length, as in the next
    // row, is not told, since only a longer one counts.
    QTest::newRow("back within the threshold") << "down 0, check 29000, up 29500" << "";
    QTest::newRow("back at the threshold") << "down 0, check 30000, up 30000" << "";
    QTest::newRow("lost beyond it, then back") << "down 0, check 31000, up 45000" << "lasting 31000, ended 45000";
    QTest::newRow("told once however often asked")
        << "down 0, check 31000, check 32000, check 90000, up 95000" << "lasting 31000, ended 95000";
    // With no check while down, nothing says lasting; the end alone is told because 31000 ms is
    // beyond the threshold.
    QTest::newRow("back beyond it before the timer (a machine that slept)") << "down 0, up 31000" << "ended 31000";
    QTest::newRow("an early timer waits for the rest") << "down 0, check 10000, check 30500, up 30600"
                                                       << "lasting 30500, ended 30600";
    // The second down does not restart the outage: the check at 31000 still measures from 0.
    QTest::newRow("a second disconnection keeps the first time") << "down 0, down 20000, check 31000, up 32000"
                                                                 << "lasting 31000, ended 32000";
    // The second outage is measured from 25000, so the check at 50000 finds only 25000 ms and
    // nothing is told.
    QTest::newRow("each outage on its own") << "down 0, up 20000, down 25000, check 50000, up 54000"
                                            << "";
    // The second outage, 40000 ms long, had no check while it lasted, so only its end is told.
    QTest::newRow("two long outages") << "down 0, check 31000, up 32000, down 40000, up 80000"
                                      << "lasting 31000, ended 32000, ended 40000";
    QTest::newRow("never connected, never lost") << "check 31000, up 40000" << "";
}

void LinkOutageWatchTest::onlyOutagesBeyondTheThresholdAreTold()
{
    QFETCH(QString, events);
    QFETCH(QString, told);
    qint64 nowMs = 0;
    // The clock reads nowMs by reference, so setting it before each call moves the watch's time.
    LinkOutageWatch watch([&nowMs] { return nowMs; });
    QStringList said;
    connect(&watch, &LinkOutageWatch::outageLasting, this,
            [&said](qint64 downForMs) { said << QStringLiteral("lasting %1").arg(downForMs); });
    connect(&watch, &LinkOutageWatch::outageEnded, this,
            [&said](qint64 downForMs) { said << QStringLiteral("ended %1").arg(downForMs); });

    for (const QString &event : events.split(QStringLiteral(", "))) {
        const QStringList words = event.split(u' ');
        QCOMPARE(words.size(), 2);
        nowMs = words.at(1).toLongLong();
        // Any word other than down or up is taken as a check.
        if (words.at(0) == QStringLiteral("down"))
            watch.onLinkDown();
        else if (words.at(0) == QStringLiteral("up"))
            watch.onLinkUp();
        else
            watch.checkOutage();
    }
    QCOMPARE(said.join(QStringLiteral(", ")), told);
}

void LinkOutageWatchTest::theTimerTellsTheOutageOnItsOwn()
{
    constexpr qint64 thresholdMs = 50;
    // An empty clock and a 50 ms threshold: the watch's timer must fire on its own, so the test
    // waits on the real clock.
    LinkOutageWatch watch({}, thresholdMs);
    QSignalSpy lasting(&watch, &LinkOutageWatch::outageLasting);
    QSignalSpy ended(&watch, &LinkOutageWatch::outageEnded);
    watch.onLinkDown();
    QVERIFY(lasting.wait(5000));
    QVERIFY(lasting.first().first().toLongLong() > thresholdMs);
    watch.onLinkUp();
    // The end is counted right after onLinkUp with no wait, so it must be emitted within that
    // call.
    QCOMPARE(ended.size(), 1);
    QVERIFY(ended.first().first().toLongLong() > thresholdMs);
}

QTEST_GUILESS_MAIN(LinkOutageWatchTest)
#include "tst_link_outage_watch.moc"
