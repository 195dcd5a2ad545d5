// The panel's link against a real TCP server on loopback.
#include "link/frame_codec.h"
#include "link/frame_reader.h"
#include "link/site_link.h"
#include "tests/support/loopback_site.h"
#include "tests/support/test_panel.h"
#include "views/debug_tab.h"
#include "views/panel_status_bar.h"
#include "widgets/lamp.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <sys/socket.h>


// Each test gets a fresh loopback server and panel from init, and starts every connection attempt
// itself by calling onReconnectTick, so the order of connecting, accepting and checking stays
// under the test's control.
class SiteLinkTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void connectsIdentifiesAndShowsTheLink();
    void reconnectsAfterACleanCloseWithSequenceNumbersGoingOn();
    void anErrorDisconnectionPutsTheLinkDown();
    void aRefusedPortShowsTheErrorAndRetries();
    void checksumErrorsAreTracedOnlyWhileTheTraceIsOn();
    void traceKeepsTheLatestLines();
    void verifiedPayloadsAreHandedOn();

private:
    // Takes the panel's pending connection on the loopback server; callers check the result with
    // QVERIFY before using it.
    std::unique_ptr<SiteEnd> acceptSite() { return loopback->accept(); }
    // Reads a cell of the panel's status bar: in these tests cell 3 holds the connection state and
    // cell 4 either "OK" or the text of the last socket error.
    QString panelText(int index) const { return panel->window().panelStatusBar().panelText(index); }

    std::unique_ptr<TestPanel> panel;
    std::unique_ptr<LoopbackSite> loopback;
};

void SiteLinkTest::init()
{
    // The server must be listening before the panel exists, so that its port can be handed to the
    // panel before initialise.
    loopback = std::make_unique<LoopbackSite>();
    QVERIFY(loopback->isListening());
    panel = std::make_unique<TestPanel>();
    (*panel)->setLinkPort(loopback->port());
    (*panel)->initialise();
}

void SiteLinkTest::cleanup()
{
    // The panel goes first, so its socket closes while the loopback server that accepted it still
    // exists.
    panel.reset();
    loopback.reset();
}

void SiteLinkTest::connectsIdentifiesAndShowsTheLink()
{
    SiteLink *link = &(*panel)->link();
    // The first tick starts the connection that acceptSite then takes on the server side.
    link->onReconnectTick();
    auto site = acceptSite();
    QVERIFY(site);
    // The panel identifies itself with eleven payloads right after connecting; the long timeout
    // allows for a loaded machine.
    QTRY_COMPARE_WITH_TIMEOUT(site->payloads.size(), 11, 10000);
    QCOMPARE(site->payloads,
             QList<QByteArray>({"102Z080201-1", "104", "1051", "106pc-test", "107Jean Dupont", "1080", "1091",
                                "110......", "103Fxxxx", "111", "112"}));
    QVERIFY(site->raw.startsWith("\x02" "012000102Z080201-19B29\x03"));
    QVERIFY(link->isConnected());
    QVERIFY(panel->find<Lamp>("AbLED6")->isChecked());
    QCOMPARE(panelText(4), QStringLiteral("OK"));
    QVERIFY(panelText(3).endsWith(QStringLiteral(" > Connecté")));

    // Connected: a tick does nothing.
    link->onReconnectTick();
    // A second tick while connected must not open another connection, so the server sees nothing
    // within 200 ms.
    QVERIFY(!loopback->server.waitForNewConnection(200));
}

void SiteLinkTest::reconnectsAfterACleanCloseWithSequenceNumbersGoingOn()
{
    SiteLink *link = &(*panel)->link();
    link->onReconnectTick();
    auto first = acceptSite();
    QVERIFY(first);
    QTRY_COMPARE_WITH_TIMEOUT(first->payloads.size(), 11, 10000);

    // The site side closes cleanly: the panel must see the link go down without an error.
    first->socket->disconnectFromHost();
    QTRY_VERIFY_WITH_TIMEOUT(!link->isConnected(), 10000);
    // After a clean close the error cell still reads "OK"; the error case below expects other text
    // there.
    QCOMPARE(panelText(4), QStringLiteral("OK"));
    QVERIFY(panelText(3).endsWith(QStringLiteral(" > Déconnecté")));
    QVERIFY(!panel->find<Lamp>("AbLED6")->isChecked());

    link->onReconnectTick();
    auto second = acceptSite();
    QVERIFY(second);
    // The first connection's eleven frames used the numbers up to 010, so the counter has to carry
    // over to the new connection instead of starting again.
    QTRY_COMPARE_WITH_TIMEOUT(second->payloads.size(), 11, 10000);
    // The twelfth frame of the run carries sequence number 011.
    QCOMPARE(second->raw.mid(4, 3), QByteArray("011"));
    QCOMPARE(second->payloads.first(), QByteArray("102Z080201-1"));
}

void SiteLinkTest::anErrorDisconnectionPutsTheLinkDown()
{
    SiteLink *link = &(*panel)->link();
    link->onReconnectTick();
    auto site = acceptSite();
    QVERIFY(site);
    QTRY_VERIFY_WITH_TIMEOUT(link->isConnected(), 10000);

    // Closing with unread bytes in the kernel's buffer makes it answer with a reset.
    QTRY_VERIFY_WITH_TIMEOUT(site->payloads.size() == 11, 10000);
    // With a one-byte read buffer, Qt leaves the panel's next frame in the kernel's buffer instead
    // of reading it, which is what makes the close below end in a reset.
    site->socket->setReadBufferSize(1);
    (*panel)->link().send(QStringLiteral("1051"));
    // Gives the frame time to reach the site's kernel buffer before the socket is closed.
    QTest::qWait(100);
    ::shutdown(int(site->socket->socketDescriptor()), SHUT_RD);
    site->socket->abort();
    QTRY_VERIFY_WITH_TIMEOUT(!link->isConnected(), 10000);
    QVERIFY(!panel->find<Lamp>("AbLED6")->isChecked());
    QVERIFY(panelText(3).endsWith(QStringLiteral(" > Déconnecté")));
    // Unlike a clean close, the error cell now carries the socket's error text rather than staying
    // empty.
    QVERIFY(!panelText(4).isEmpty());

    link->onReconnectTick();
    // After an error the next tick connects again, just as after a clean close.
    QVERIFY(acceptSite());
    QTRY_VERIFY_WITH_TIMEOUT(link->isConnected(), 10000);
}

void SiteLinkTest::aRefusedPortShowsTheErrorAndRetries()
{
    // With the server closed, each connection attempt is refused.
    loopback->server.close();
    SiteLink *link = &(*panel)->link();
    // Two rounds show that a refusal does not stop later ticks from trying again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The cell is cleared before each attempt so that the check below sees only this attempt's
        // error, not the one left from the round before.
        panel->window().panelStatusBar().setPanelText(4, QString());
        link->onReconnectTick();
        QTRY_VERIFY_WITH_TIMEOUT(!panelText(4).isEmpty(), 10000);
        QVERIFY(panelText(4) != QStringLiteral("OK"));
        // Never having connected, the state reads "Non Connecté" exactly, not the " > Déconnecté"
        // suffix seen after a connection is lost.
        QCOMPARE(panelText(3), QStringLiteral("Non Connecté"));
        QVERIFY(!panel->find<Lamp>("AbLED6")->isChecked());
    }
}

void SiteLinkTest::checksumErrorsAreTracedOnlyWhileTheTraceIsOn()
{
    SiteLink *link = &(*panel)->link();
    link->onReconnectTick();
    auto site = acceptSite();
    QVERIFY(site);
    QTRY_VERIFY_WITH_TIMEOUT(link->isConnected(), 10000);
    auto *memo = panel->find<QPlainTextEdit>("Memo4");
    // A frame written as raw bytes so that the reader rejects it on its checksum.
    const QByteArray bad = "\x02" "005000" "40221" "0000" "\x03";

    site->socket->write(bad);
    // A fixed wait, because a retrying check cannot prove that nothing appears.
    QTest::qWait(300);
    QCOMPARE(memo->toPlainText(), QString());

    // BitBtn1 turns the trace on; BitBtn2, further down, turns it off again.
    panel->find<QPushButton>("BitBtn1")->click();
    site->socket->write(bad + bad);
    // Two bad frames in one write must give two lines, so the reader has to split back-to-back
    // frames.
    QTRY_COMPARE_WITH_TIMEOUT(memo->toPlainText(), QStringLiteral("Erreur CRC\nErreur CRC"), 10000);

    panel->find<QPushButton>("BitBtn2")->click();
    site->socket->write(bad);
    QTest::qWait(300);
    // The third error came after BitBtn2, so the trace still holds the two earlier lines.
    QCOMPARE(memo->document()->blockCount(), 2);
}

// A site sending nothing but damaged frames fills the trace for as long as it
// runs: the trace keeps its last 10,000 lines.
void SiteLinkTest::traceKeepsTheLatestLines()
{
    SiteLink *link = &(*panel)->link();
    link->onReconnectTick();
    auto site = acceptSite();
    QVERIFY(site);
    QTRY_VERIFY_WITH_TIMEOUT(link->isConnected(), 10000);
    auto *memo = panel->find<QPlainTextEdit>("Memo4");
    panel->find<QPushButton>("BitBtn1")->click();

    QByteArray bad;
    // 10,050 damaged frames are 50 more than the trace keeps, so its 50 oldest lines must be
    // dropped.
    for (int i = 0; i < 10'050; ++i)
        bad += "\x02" "005000" "40221" "0000" "\x03";
    auto *reader = link->findChild<FrameReader *>();
    QVERIFY(reader);
    // Counting checksumError signals shows when every frame has been handled, so the trace is
    // checked only after the last one rather than after a guessed delay.
    QSignalSpy errors(reader, &FrameReader::checksumError);
    QSignalSpy payloads(link, &SiteLink::payloadReceived);
    site->socket->write(bad);
    QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 10'050, 30000);
    QCOMPARE(memo->document()->blockCount(), 10'000);
    // Damaged frames never reach the payload signal.
    QCOMPARE(payloads.count(), 0);
}

void SiteLinkTest::verifiedPayloadsAreHandedOn()
{
    SiteLink *link = &(*panel)->link();
    QSignalSpy received(link, &SiteLink::payloadReceived);
    link->onReconnectTick();
    auto site = acceptSite();
    QVERIFY(site);
    QTRY_VERIFY_WITH_TIMEOUT(link->isConnected(), 10000);
    // Two frames in a single write, numbered 7 and 8; they must come out as two payloads, in the
    // order sent.
    site->socket->write(*buildFrame(7, "40221") + *buildFrame(8, "102S1"));
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 10000);
    QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("40221"));
    QCOMPARE(received.at(1).at(0).toByteArray(), QByteArray("102S1"));
}

QTEST_MAIN(SiteLinkTest)
#include "tst_site_link.moc"
