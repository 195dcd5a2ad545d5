// The panel against the real site simulator: what the operator does travels to the
// site, and what the site reports comes back onto the panel.
#include "link/site_link.h"
#include "tests/support/test_panel.h"
#include "views/vhf_tab.h"
#include "widgets/colour_button.h"
#include "widgets/lamp.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QtTest>

namespace {

// The simulator's path comes from the VEMOR_SITE_SIMULATOR macro, and each test starts its own
// process from it.
const QString simulator = QStringLiteral(VEMOR_SITE_SIMULATOR);

// Starts the simulator on a free loopback port with the given scenario; returns the port.
quint16 startSimulator(QProcess &process, const QString &scenarioPath)
{
    // Port 0 lets the simulator pick a free port. The chosen port is known only from what it
    // prints on standard output, which is why the loop below scans that output.
    process.start(simulator, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--script"), scenarioPath});
    if (!process.waitForStarted(10000))
        return 0;
    static const QRegularExpression listening(QStringLiteral("listening on [^\\s]+:(\\d+)"));
    QByteArray output;
    QDeadlineTimer deadline(20000);
    // Output piles up across reads because the announcement may come in several chunks, and the
    // whole buffer is matched each time. After 20 s without a match the result is 0, the failure
    // value.
    while (!deadline.hasExpired()) {
        // This returns after at most 200 ms even when nothing arrived, so the deadline keeps being
        // checked.
        process.waitForReadyRead(200);
        output += process.readAllStandardOutput();
        const QRegularExpressionMatch match = listening.match(QString::fromLatin1(output));
        if (match.hasMatch())
            return quint16(match.captured(1).toUInt());
    }
    return 0;
}

} // namespace

class EndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void openingTheVhfRepeaterLightsItsLampFromTheSitesReport();
};

void EndToEndTest::openingTheVhfRepeaterLightsItsLampFromTheSitesReport()
{
    QTemporaryFile scenario;
    QVERIFY(scenario.open());
    scenario.write("# the site waits for the operator, then reports the repeater open\n"
                   "expect VHF_OUVRERELAIS\n"
                   "send 40221\n"
                   "send 403212/12/26 18:03:17\n");
    // The flush puts the scenario on disk before the simulator opens the file by name. The file
    // lives until the test ends.
    scenario.flush();

    QProcess site;
    const quint16 port = startSimulator(site, scenario.fileName());
    QVERIFY(port != 0);

    TestPanel panel;
    panel->setLinkPort(port);
    panel->initialise();
    // Starts the first connection attempt now instead of waiting for the reconnect timer.
    panel->link().onReconnectTick();
    QTRY_VERIFY_WITH_TIMEOUT(panel->link().isConnected(), 20000);

    auto *relaying = panel.find<Lamp>("AbLED3");
    QVERIFY(!relaying->isChecked());
    // The click sends the command that the scenario's expect line waits for. Only after that does
    // the simulator send its two reports.
    panel.find<ColourButton>("AbColBitBtn5")->click();
    QTRY_VERIFY_WITH_TIMEOUT(relaying->isChecked(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(panel.find<QLabel>("Label10")->text(), QStringLiteral("12/12/26 18:03:17"), 20000);

    // The simulator is terminated and waited for, so no process outlives the test.
    site.terminate();
    QVERIFY(site.waitForFinished(10000));
}

QTEST_MAIN(EndToEndTest)
#include "tst_end_to_end.moc"
