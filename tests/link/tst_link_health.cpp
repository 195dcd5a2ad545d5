// The link's health figures: against the site simulator's faults they agree
// with the link's own counters, and today's counts start afresh at midnight.
#include "link/frame_codec.h"
#include "link/link_health.h"
#include "link/site_link.h"
#include "tests/support/loopback_site.h"
#include "tests/support/simulator_process.h"

#include <QDateTime>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

IdentityValues someStation()
{
    IdentityValues identity;
    identity.callSign = u"F1ABC"_s;
    return identity;
}

} // namespace

class LinkHealthTest : public QObject
{
    Q_OBJECT

private slots:
    void figuresAgreeWithTheLinkThroughFaults();
    void todaysCountsStartAfreshAtMidnight();
};

// Bad checksums and connections dropped by the site, by turns cleanly and by
// reset: the health counts every one the link counted, and says since when
// the link is in its present state.
void LinkHealthTest::figuresAgreeWithTheLinkThroughFaults()
{
    SimulatorProcess site;
    QVERIFY2(site.start(QStringLiteral(VEMOR_SITE_SIMULATOR),
                        {u"--port"_s, u"0"_s, u"--rate"_s, u"200"_s, u"--seed"_s, u"7"_s, u"--faults"_s,
                         u"crc,close,reset"_s, u"--disrupt-every"_s, u"400"_s}),
             qPrintable(site.errors()));
    SiteLink link(someStation);
    LinkHealth health(link);
    link.setRemote(u"127.0.0.1"_s, site.port());
    QTimer reconnect;
    connect(&reconnect, &QTimer::timeout, &link, &SiteLink::onReconnectTick);
    reconnect.start(100);
    link.onReconnectTick();

    const qint64 startedMs = QDateTime::currentMSecsSinceEpoch();
    QTRY_VERIFY_WITH_TIMEOUT(link.counters().connections >= 4 && link.counters().checksumErrors >= 3, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(link.isConnected(), 5000);
    reconnect.stop();

    const LinkHealth::Figures figures = health.figures();
    const SiteLink::Counters &counters = link.counters();
    QVERIFY(figures.connected);
    QCOMPARE(quint64(figures.reconnectionsToday), counters.connections - 1);
    QCOMPARE(quint64(figures.checksumErrorsToday), counters.checksumErrors);
    QVERIFY(figures.sinceMs >= startedMs && figures.sinceMs <= health.now());
    QVERIFY(figures.lastFrameMs >= startedMs && figures.lastFrameMs <= health.now());

    // The site drops the link again soon: down since then.
    QTRY_VERIFY_WITH_TIMEOUT(!link.isConnected(), 5000);
    QVERIFY(!health.figures().connected);
    QVERIFY(health.figures().sinceMs >= figures.sinceMs);
    QCOMPARE(quint64(health.figures().reconnectionsToday), link.counters().connections - 1);
}

void LinkHealthTest::todaysCountsStartAfreshAtMidnight()
{
    QDateTime now(QDate(2026, 12, 13), QTime(23, 59, 0));
    LoopbackSite site;
    QVERIFY(site.isListening());
    SiteLink link(someStation);
    LinkHealth health(link, [&] { return now.toMSecsSinceEpoch(); });
    QCOMPARE(health.figures().sinceMs, 0);
    QCOMPARE(health.figures().lastFrameMs, 0);
    link.setRemote(u"127.0.0.1"_s, site.port());

    // Connected, dropped, connected again, and one bad frame: late in the day.
    link.onReconnectTick();
    auto first = site.accept();
    QVERIFY(first);
    QTRY_VERIFY(link.isConnected());
    first->socket->disconnectFromHost();
    QTRY_VERIFY(!link.isConnected());
    link.onReconnectTick();
    auto second = site.accept();
    QVERIFY(second);
    QTRY_VERIFY(link.isConnected());
    QByteArray bad = *buildFrame(1, "40221");
    bad[bad.size() - 2] = bad[bad.size() - 2] == '0' ? '1' : '0';
    second->socket->write(bad + *buildFrame(2, "40220"));
    QTRY_COMPARE(link.counters().payloads, quint64(1));
    QCOMPARE(health.figures().reconnectionsToday, 1);
    QCOMPARE(health.figures().checksumErrorsToday, 1);
    QCOMPARE(health.figures().lastFrameMs, now.toMSecsSinceEpoch());

    // Past midnight nothing has happened today yet; the last frame is kept.
    const qint64 lastFrame = now.toMSecsSinceEpoch();
    now = now.addSecs(120);
    QCOMPARE(health.figures().reconnectionsToday, 0);
    QCOMPARE(health.figures().checksumErrorsToday, 0);
    QCOMPARE(health.figures().lastFrameMs, lastFrame);
    QVERIFY(health.figures().connected);

    // Today's first reconnection counts one, not one more than yesterday's.
    second->socket->disconnectFromHost();
    QTRY_VERIFY(!link.isConnected());
    link.onReconnectTick();
    auto third = site.accept();
    QVERIFY(third);
    QTRY_VERIFY(link.isConnected());
    QCOMPARE(health.figures().reconnectionsToday, 1);
    QCOMPARE(health.figures().sinceMs, now.toMSecsSinceEpoch());
}

QTEST_MAIN(LinkHealthTest)
#include "tst_link_health.moc"
