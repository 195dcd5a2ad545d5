// The link drill: the whole panel against the site simulator playing every
// link fault it knows (garbage between frames, bad checksums, frames in
// pieces, clean closes and resets). Short under ctest; the soak when
// VEMOR_DRILL_SECONDS asks for longer.
#include "audio/beeper.h"
#include "link/link_connection.h"
#include "link/site_link.h"
#include "tests/drills/drill_length.h"
#include "tests/drills/link_ledger.h"
#include "tests/drills/resident_memory.h"
#include "tests/support/simulator_process.h"
#include "tests/support/test_panel.h"
#include "views/main_window.h"
#include "views/panel_status_bar.h"
#include "widgets/lamp.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QtTest>

#include <cstdio>

namespace {

// Direct messages from the site's visitors beep; the drill counts nothing on
// the sound card.
class SilentBeeper final : public Beeper
{
public:
    void beep() override {}
};

// A short run cannot wait for the site's own drops (one every 25 s or so at
// its usual pace): it talks faster and drops a connection every few seconds,
// by turns cleanly and with a reset.
constexpr int ShortRunRate = 50;
constexpr int ShortRunDisruptEveryMs = 2500;
// A loose bound that only a leak trips; the soak reports the real figure.
constexpr qint64 RunawayGrowthBytes = 50 * 1024 * 1024;
constexpr int SettleTimeoutMs = 30000;

QStringList simulatorArguments()
{
    QStringList arguments{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--faults"),
                          QStringLiteral("all"),    QStringLiteral("--tally"), QStringLiteral("--seed"),
                          QStringLiteral("2024")};
    if (!DrillLength::isSoak())
        arguments << QStringLiteral("--rate") << QString::number(ShortRunRate) << QStringLiteral("--disrupt-every")
                  << QString::number(ShortRunDisruptEveryMs);
    return arguments;
}

void figure(const char *name, const QString &value)
{
    std::printf("link drill: %-34s %s\n", name, qPrintable(value));
    std::fflush(stdout);
}

} // namespace

class LinkDrillTest : public QObject
{
    Q_OBJECT

public:
    static void initMain() { DrillLength::extendTestFunctionTimeout(); }

private slots:
    void panelRidesOutEveryLinkFault();
};

void LinkDrillTest::panelRidesOutEveryLinkFault()
{
    SimulatorProcess site;
    QVERIFY2(site.start(QStringLiteral(VEMOR_SITE_SIMULATOR), simulatorArguments()), qPrintable(site.errors()));

    TestPanel panel;
    panel->setBeeper(std::make_unique<SilentBeeper>());
    SiteLink *link = &panel->link();
    auto *socket = link->connection().findChild<QTcpSocket *>(QStringLiteral("ipwIPPort1"));
    QVERIFY(socket);

    LinkLedger ledger;
    QElapsedTimer clock;
    clock.start();
    connect(&link->connection(), &LinkConnection::connected, this,
            [&] { ledger.opened(socket->localPort(), clock.elapsed()); });
    connect(&link->connection(), &LinkConnection::disconnected, this,
            [&](DisconnectReason reason, const QString &socketError) {
                ledger.ended(reasonText(reason, socketError), clock.elapsed());
            });
    connect(link, &SiteLink::payloadReceived, this, [&] { ledger.payload(); });

    panel->setLinkPort(site.port());
    panel->initialise();
    link->onReconnectTick(); // the first attempt now rather than at the first tick

    const qint64 runMs = qint64(DrillLength::seconds()) * 1000;
    const qint64 settledMs = qint64(DrillLength::settledSeconds()) * 1000;
    qint64 settledRss = 0;
    while (clock.elapsed() < runMs) {
        QTest::qWait(200);
        for (const QByteArray &line : site.takeLines())
            ledger.siteSaid(line);
        if (settledRss == 0 && clock.elapsed() >= settledMs)
            settledRss = residentBytes();
        QVERIFY2(site.isRunning(), qPrintable(site.errors()));
    }
    const qint64 endedMs = clock.elapsed();
    const qint64 connectedMs = ledger.connectedMs(endedMs);

    // Every connection the site ended is followed by a new one, and both
    // books have seen the same ones end.
    const bool settled = QTest::qWaitFor(
        [&] {
            for (const QByteArray &line : site.takeLines())
                ledger.siteSaid(line);
            return ledger.panelConnected() && ledger.siteEndedConnections() == ledger.panelEndedConnections();
        },
        SettleTimeoutMs);
    const qint64 endRss = residentBytes();
    const LinkLedger::Totals totals = ledger.reconcile();
    const SiteLink::Counters &counters = link->counters();

    figure("duration (s)", QString::number(endedMs / 1000.0, 'f', 1));
    figure("connections", QString::number(ledger.panelConnections()));
    figure("reconnections", QString::number(ledger.panelConnections() - 1));
    figure("  after a clean close / a reset", QStringLiteral("%1 / %2").arg(totals.closed).arg(totals.reset));
    figure("connected fraction (%)", QString::number(100.0 * double(connectedMs) / double(endedMs), 'f', 2));
    figure("good frames written, clean closes", QString::number(totals.writtenClosed));
    figure("  interpreted", QString::number(totals.readClosed));
    figure("good frames written, resets", QString::number(totals.writtenReset));
    figure("  interpreted", QString::number(totals.readReset));
    figure("  thrown away unwritten", QString::number(totals.neverWritten));
    figure("payloads interpreted in all", QString::number(counters.payloads));
    figure("checksum errors seen", QString::number(counters.checksumErrors));
    figure(qPrintable(QStringLiteral("RSS at %1 s (MB)").arg(DrillLength::settledSeconds())),
           QString::number(megabytes(settledRss), 'f', 1));
    figure("RSS at end (MB)", QString::number(megabytes(endRss), 'f', 1));
    figure("RSS growth (MB)", QString::number(megabytes(endRss - settledRss), 'f', 2));
    for (const QString &fault : totals.faults)
        figure("FAULT", fault);

    QVERIFY2(settled, "the panel did not reconnect after the last drop, or the books disagree on the drops");
    QVERIFY2(totals.faults.isEmpty(), qPrintable(totals.faults.join(QLatin1String("; "))));
    QVERIFY(totals.closed >= 1 || DrillLength::isSoak());
    QVERIFY(totals.reset >= 1 || DrillLength::isSoak());
    QVERIFY(counters.checksumErrors > 0);
    // The panel's own counters agree with what was seen of it from outside.
    QCOMPARE(counters.payloads, ledger.payloads());
    QCOMPARE(counters.connections, quint64(ledger.panelConnections()));
    QCOMPARE(counters.disconnections, quint64(ledger.panelEndedConnections()));
    QVERIFY(panel.find<Lamp>("AbLED6")->isChecked());
    QVERIFY(panel.find<PanelStatusBar>("StatusBar1")->panelText(3).endsWith(QStringLiteral(" > Connecté")));
    QVERIFY2(endRss - settledRss < RunawayGrowthBytes, qPrintable(QString::number(megabytes(endRss - settledRss))));
}

QTEST_MAIN(LinkDrillTest)
#include "tst_link_drill.moc"
