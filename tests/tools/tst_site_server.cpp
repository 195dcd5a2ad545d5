/*
 * Tests SiteServer end to end over loopback TCP, with PanelClient acting as a panel. Most tests
 * start a still site and identify their panels first, then note how many payloads have arrived so
 * that later waits look only at what a command caused. The tests cover the greeting and the
 * 399-byte station list, state reports broadcast to every panel, detail answers for one row,
 * relayed messages, the listening flag, panels leaving, hostile input, connection churn and
 * limits, fault drills, a PanelConnection's tally of good frames, and scripted sessions.
 */
#include "panel_client.h"
#include "payload_check.h"
#include "tools/site_simulator/panel_connection.h"
#include "tools/site_simulator/scenario_script.h"
#include "tools/site_simulator/site_server.h"

#include <QRandomGenerator>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace {

// A still site on a free loopback port: nothing is said unless asked.
SiteServerConfig stillSite()
{
    SiteServerConfig config;
    config.address = QHostAddress::LocalHost;
    // Port 0 lets the system pick a free port; tests read it back with port().
    config.port = 0;
    // Rate 0 turns off spontaneous activity, so every payload comes from the test.
    config.rate = 0;
    config.seed = 1;
    return config;
}

std::unique_ptr<SiteServer> startedServer(SiteServerConfig config = stillSite())
{
    auto server = std::make_unique<SiteServer>(std::move(config));
    QString error;
    // Without a listening server nothing else can run, so qFatal aborts the whole test program.
    if (!server->listen(&error))
        qFatal("cannot listen: %s", qPrintable(error));
    return server;
}

QByteArray rowOf(const QByteArray &list, int row)
{
    // The list is a three-character code followed by 18-byte rows: two flag characters, a
    // six-character locator and a ten-character call sign. Row 2 starts at offset 21, and 3 + 18 ×
    // 22 = 399, so the list holds 22 rows.
    return list.mid(3 + 18 * (row - 1), 18);
}

// A panel that has introduced itself and seen itself in the list.
std::unique_ptr<PanelClient> identifiedPanel(SiteServer &server, const QString &callSign,
                                             const QString &locator = QStringLiteral("JN18DU"))
{
    auto panel = std::make_unique<PanelClient>();
    if (!panel->connectTo(server.port()))
        return nullptr;
    panel->sendIdentity(callSign, locator);
    // Padded to the ten characters the list uses, so a longer call sign that begins with this one
    // does not match.
    const QByteArray wanted = callSign.toLatin1().leftJustified(10, ' ');
    // An empty result means the wait failed; returning null lets the caller fail through QVERIFY.
    if (panel->waitForList([&](const QByteArray &list) { return list.contains(wanted); }).isEmpty())
        return nullptr;
    return panel;
}

} // namespace

class SiteServerTest : public QObject
{
    Q_OBJECT

private slots:
    void greetsAndListsEveryStation();
    void stateReportsReachEveryPanel();
    void answersDetailsForTheRowAsked();
    void relaysDirectMessagesUnchanged();
    void listeningSwitchesTheVoipFlag();
    void aLeavingPanelLeavesTheList();
    void survivesGarbageFromAPanel();
    void survivesManyConnectionsComingAndGoing();
    void closesConnectionsBeyondTheLimit();
    void faultDrillsLeaveTheLinkUsable();
    void tallyCountsTheGoodFramesThePanelGets_data();
    void tallyCountsTheGoodFramesThePanelGets();
    void playsAScriptOnEachConnection();
    void scriptGivesUpOnAnExpectThatNeverComes();
};

void SiteServerTest::greetsAndListsEveryStation()
{
    auto server = startedServer();
    PanelClient first;
    QVERIFY(first.connectTo(server->port()));
    first.sendIdentity(QStringLiteral("F1ABC"));
    // waitFor returns an index, negative when the payload never came.
    QVERIFY(first.waitFor("102S080201-1") >= 0);
    QVERIFY(first.waitFor("101Z080301-1") >= 0);
    QVERIFY(first.waitFor("201127.0.0.1") >= 0);
    // The state of the site, so a new panel shows it at once.
    QVERIFY(first.waitFor("40220") >= 0);
    QVERIFY(first.waitFor("6011") >= 0);
    // Highlighted: its panel is older than the newest version.
    QByteArray list = first.waitForList([](const QByteArray &l) { return l.contains("F1ABC"); });
    // Row 2 is empty, which shows the list is padded to its full size even with one station.
    QCOMPARE(list.size(), 399);
    // The second flag is the listening flag, off until the panel sends 1081.
    QCOMPARE(rowOf(list, 1), QByteArray("10JN18DUF1ABC     "));
    QCOMPARE(rowOf(list, 2), QByteArray("00                "));

    // The four-character locator IN97 is padded with blanks to six in its row.
    auto second = identifiedPanel(*server, QStringLiteral("F4XYZ"), QStringLiteral("IN97"));
    QVERIFY(second);
    // The old and the new panel both receive the updated list, with stations in the order they
    // arrived.
    for (PanelClient *panel : {&first, second.get()}) {
        list = panel->waitForList([](const QByteArray &l) { return l.contains("F4XYZ"); });
        QCOMPARE(rowOf(list, 1), QByteArray("10JN18DUF1ABC     "));
        QCOMPARE(rowOf(list, 2), QByteArray("10IN97  F4XYZ     "));
    }
    QCOMPARE(server->stations().size(), 2);
    // Everything the first panel received, greeting included, must be a known payload.
    for (const QByteArray &payload : first.received)
        QVERIFY2(isKnownSitePayload(payload), payload.constData());
}

void SiteServerTest::stateReportsReachEveryPanel()
{
    auto server = startedServer();
    auto first = identifiedPanel(*server, QStringLiteral("F1ABC"));
    auto second = identifiedPanel(*server, QStringLiteral("F4XYZ"));
    QVERIFY(first && second);
    // Indexes past the setup traffic, so the waits below see only what the commands caused.
    const qsizetype firstFrom = first->received.size();
    const qsizetype secondFrom = second->received.size();

    first->send("VHF_OUVRERELAIS");
    second->send("Matric22");
    second->send("4011F4XYZ ");
    // Commands from either panel reach both, which shows the state reports are broadcast and not
    // sent only to the sender.
    for (auto [panel, from] : {std::pair{first.get(), firstFrom}, std::pair{second.get(), secondFrom}}) {
        QVERIFY(panel->waitFor("40221", from) >= 0);
        const QByteArray opening = panel->waitForPrefix("4032", from);
        // Four code characters plus the 17-character time text.
        QCOMPARE(opening.size(), 4 + 17);
        QVERIFY(isKnownSitePayload(opening));
        QVERIFY(panel->waitFor("6022", from) >= 0);
        QVERIFY(panel->waitFor("6017", from) >= 0);
        QVERIFY(panel->waitFor("4011F4XYZ ", from) >= 0);
        QVERIFY(panel->waitFor("70241", from) >= 0);
    }
}

void SiteServerTest::answersDetailsForTheRowAsked()
{
    auto server = startedServer();
    auto first = identifiedPanel(*server, QStringLiteral("F1ABC"));
    auto second = identifiedPanel(*server, QStringLiteral("F4XYZ"), QStringLiteral("IN97"));
    QVERIFY(first && second);
    const qsizetype from = second->received.size();

    // An empty row, rows outside the list and a malformed request say nothing;
    // the answers to the last request show that they have been read.
    second->send("10105");
    second->send("10100");
    second->send("10123");
    second->send("101AB");
    second->send("10101");
    // The last answer to 10101; once it is in, the earlier requests on the same connection have
    // been read.
    QVERIFY(second->waitFor("208Pr\xE9nom F1ABC", from) >= 0);
    const QList<QByteArray> answers = second->received.mid(from);
    // Exactly seven answers, 202 to 208 for row 1, which proves the four earlier requests produced
    // nothing.
    QCOMPARE(answers, (QList<QByteArray>{"202Z080201-1", "203F1ABC", "204f1abc@example.org", "205127.0.0.1",
                                         "206JN18DU", "207Ville F1ABC", "208Pr\xE9nom F1ABC"}));
    // Only the panel that asked gets the answers.
    first->send("10102");
    // The answer for row 2 must go only to the panel that asked.
    QVERIFY(first->waitFor("203F4XYZ") >= 0);
    QVERIFY(!second->received.contains("203F4XYZ"));
}

void SiteServerTest::relaysDirectMessagesUnchanged()
{
    auto server = startedServer();
    auto first = identifiedPanel(*server, QStringLiteral("F1ABC"));
    auto second = identifiedPanel(*server, QStringLiteral("F4XYZ"));
    QVERIFY(first && second);

    // Non-ASCII bytes, a CR LF and trailing blanks must all survive the relay unchanged.
    const QByteArray message = "301F1ABC  \xC9t\xE9 \x80 r\xE9" "ception\r\nligne 2  ";
    first->send(message);
    // The sender receives its own message as well.
    QVERIFY(first->waitFor(message) >= 0);
    QVERIFY(second->waitFor(message) >= 0);
    // Even a bare or odd "301" goes through as it is.
    second->send("301");
    QVERIFY(first->waitFor("301") >= 0);
}

void SiteServerTest::listeningSwitchesTheVoipFlag()
{
    auto server = startedServer();
    auto first = identifiedPanel(*server, QStringLiteral("F1ABC"));
    auto second = identifiedPanel(*server, QStringLiteral("F4XYZ"));
    QVERIFY(first && second);

    // 1081 turns the sender's listening flag on and 1080 turns it off; the other panel sees the
    // change in the list.
    first->send("1081");
    QByteArray list = second->waitForList([](const QByteArray &l) { return rowOf(l, 1).at(1) == '1'; });
    QCOMPARE(rowOf(list, 1), QByteArray("11JN18DUF1ABC     "));
    QCOMPARE(rowOf(list, 2).at(1), '0');
    first->send("1080");
    list = second->waitForList([](const QByteArray &l) { return rowOf(l, 1).at(1) == '0'; });
    QCOMPARE(rowOf(list, 1), QByteArray("10JN18DUF1ABC     "));
}

void SiteServerTest::aLeavingPanelLeavesTheList()
{
    auto server = startedServer();
    auto first = identifiedPanel(*server, QStringLiteral("F1ABC"));
    auto second = identifiedPanel(*server, QStringLiteral("F4XYZ"));
    auto third = identifiedPanel(*server, QStringLiteral("F5JKL"));
    QVERIFY(first && second && third);

    // A clean disconnect; the server must drop the station and close the gap in the list.
    second->socket().disconnectFromHost();
    const QByteArray list = first->waitForList([](const QByteArray &l) { return !l.contains("F4XYZ"); });
    QCOMPARE(rowOf(list, 1).mid(8), QByteArray("F1ABC     "));
    QCOMPARE(rowOf(list, 2).mid(8), QByteArray("F5JKL     "));
    // The remaining stations move up, so row 3 becomes empty.
    QCOMPARE(rowOf(list, 3), QByteArray("00                "));
    QVERIFY(third->waitForList([](const QByteArray &l) { return !l.contains("F4XYZ"); }).size() == 399);
    // The connection is torn down after the disconnect, so the count is polled.
    QTRY_COMPARE(server->connectionCount(), 2);
    QCOMPARE(server->stations().size(), 2);
}

void SiteServerTest::survivesGarbageFromAPanel()
{
    auto server = startedServer();
    auto panel = identifiedPanel(*server, QStringLiteral("F1ABC"));
    QVERIFY(panel);

    PanelClient vandal;
    QVERIFY(vandal.connectTo(server->port()));
    QRandomGenerator random(12345);
    // 256 KiB of seeded random bytes; fillRange writes 65536 four-byte words to fill it.
    QByteArray garbage(256 * 1024, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32 *>(garbage.data()), garbage.size() / 4);
    vandal.sendRaw(garbage);
    // A 2000-byte body between 02 and 03, longer than the 999-byte payload limit.
    vandal.sendRaw("\x02" "999000" + QByteArray(2000, 'A') + "\x03");
    QByteArray badChecksum = *buildFrame(0, "VHF_OUVRERELAIS");
    // Changes the byte before the last one, so this VHF command must be refused; the check below
    // proves 40221 never came.
    badChecksum[badChecksum.size() - 2] = badChecksum.at(badChecksum.size() - 2) == '0' ? '1' : '0';
    vandal.sendRaw(badChecksum);
    // 999 nines, an empty payload, and bytes that include 02 and 03, each sent as a well-formed
    // frame.
    vandal.send(QByteArray(999, '9'));
    vandal.send("");
    vandal.send("\xFF\xFE\x02\x03");

    const qsizetype from = panel->received.size();
    panel->send("UHF_OUVRERELAIS");
    QVERIFY(panel->waitFor("40211", from) >= 0);
    QVERIFY(!panel->received.contains("40221"));
    // abort resets the connection instead of closing it cleanly.
    vandal.socket().abort();
    QTRY_COMPARE(server->connectionCount(), 1);
}

void SiteServerTest::survivesManyConnectionsComingAndGoing()
{
    auto server = startedServer();
    // Child count at rest, used to show that the connection objects are deleted afterwards.
    const qsizetype childrenAtRest = server->children().size();
    constexpr int rounds = 20;
    constexpr int perRound = 25;
    for (int round = 0; round < rounds; ++round) {
        std::vector<std::unique_ptr<PanelClient>> panels;
        for (int i = 0; i < perRound; ++i) {
            auto panel = std::make_unique<PanelClient>();
            QVERIFY(panel->connectTo(server->port()));
            // One panel in three identifies itself and another third sends a cut-off frame; then
            // half abort and half close cleanly.
            if (i % 3 == 0)
                panel->sendIdentity(QStringLiteral("R%1N%2").arg(round).arg(i));
            if (i % 3 == 1)
                panel->sendRaw("\x02" "012000102Z0802");
            panels.push_back(std::move(panel));
        }
        // Lets the event loop run briefly, so the server accepts some connections before they
        // drop.
        QTest::qWait(1);
        for (int i = 0; i < perRound; ++i) {
            if (i % 2)
                panels[std::size_t(i)]->socket().abort();
            else
                panels[std::size_t(i)]->socket().disconnectFromHost();
        }
    }
    // Up to 30 seconds for all 500 connections of the 20 rounds to be torn down.
    QTRY_COMPARE_WITH_TIMEOUT(server->connectionCount(), 0, 30000);
    QCOMPARE(server->stations().size(), 0);
    // Nothing of the connections stays behind.
    QTRY_COMPARE(server->children().size(), childrenAtRest);

    // The server still works afterwards, and its list holds only the new station.
    auto panel = identifiedPanel(*server, QStringLiteral("F1ABC"));
    QVERIFY(panel);
    const QByteArray list = panel->waitForList([](const QByteArray &l) { return l.contains("F1ABC"); });
    QCOMPARE(rowOf(list, 2), QByteArray("00                "));
}

void SiteServerTest::closesConnectionsBeyondTheLimit()
{
    SiteServerConfig config = stillSite();
    config.maxConnections = 2;
    auto server = startedServer(config);
    auto first = identifiedPanel(*server, QStringLiteral("F1ABC"));
    auto second = identifiedPanel(*server, QStringLiteral("F4XYZ"));
    QVERIFY(first && second);

    PanelClient extra;
    QVERIFY(extra.connectTo(server->port()));
    // The third connection is closed at once, without any greeting.
    QVERIFY(extra.waitForDisconnected());
    QVERIFY(extra.received.isEmpty());
    QCOMPARE(server->connectionCount(), 2);

    // The limit frees up as panels leave.
    second->socket().disconnectFromHost();
    QTRY_COMPARE(server->connectionCount(), 1);
    // Once a panel has left, a new one gets in.
    QVERIFY(identifiedPanel(*server, QStringLiteral("F5JKL")));
}

void SiteServerTest::faultDrillsLeaveTheLinkUsable()
{
    SiteServerConfig config = stillSite();
    // 400 payloads a second with frame faults, and seed 77 fixes what the drill does.
    config.rate = 400;
    config.seed = 77;
    config.faults = FaultDrill::Kinds(FaultDrill::Kind::Garbage) | FaultDrill::Kind::Crc | FaultDrill::Kind::Split;
    auto server = startedServer(config);
    PanelClient panel;
    QVERIFY(panel.connectTo(server->port()));
    panel.sendIdentity(QStringLiteral("F1ABC"));
    // Allows up to 60 seconds to gather 600 payloads.
    QVERIFY(PanelClient::waitUntil([&] { return panel.received.size() >= 600; }, 60000));
    // Checksum refusals show that faults were really injected.
    QVERIFY(panel.checksumErrors > 0);
    for (const QByteArray &payload : panel.received)
        QVERIFY2(isKnownSitePayload(payload), payload.constData());
    // Commands still get their answers through the drills.
    const qsizetype from = panel.received.size();
    panel.send("Matric14");
    // Resent on every poll, so a single answer spoiled by a fault does not fail the test.
    QVERIFY(PanelClient::waitUntil([&] {
        panel.send("Matric14");
        return panel.received.indexOf("6014", from) >= 0;
    }));
}

void SiteServerTest::tallyCountsTheGoodFramesThePanelGets_data()
{
    QTest::addColumn<bool>("reset");
    QTest::newRow("clean close") << false;
    QTest::newRow("reset") << true;
}

void SiteServerTest::tallyCountsTheGoodFramesThePanelGets()
{
    QFETCH(bool, reset);
    // A plain QTcpServer stands in for SiteServer, so the test drives the PanelConnection and its
    // drill directly.
    QTcpServer listener;
    QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
    PanelClient panel;
    QVERIFY(panel.connectTo(listener.serverPort()));
    QVERIFY(listener.waitForNewConnection(10000));
    FaultDrill drill(FaultDrill::Kinds(FaultDrill::Kind::Garbage) | FaultDrill::Kind::Crc | FaultDrill::Kind::Split, 11);
    auto *connection = new PanelConnection(listener.nextPendingConnection(), &listener);
    connection->setFaultDrill(&drill);
    // The peer port equals the client's local port, which ties the connection to this panel's
    // socket.
    QCOMPARE(connection->peerPort(), panel.socket().localPort());
    constexpr int Frames = 400;
    for (int i = 0; i < Frames; ++i)
        connection->send("5212-" + QByteArray::number(100 + i % 25));
    // Split frames leave one piece per beat: wait until the last one is out
    // and read, so that a reset throws nothing away.
    QVERIFY(PanelClient::waitUntil([&] {
        // Waits until every good frame has been written and the panel has received each one.
        return connection->goodFramesWritten() == connection->goodFramesQueued()
            && quint64(panel.received.size()) == connection->goodFramesWritten();
    }));
    QVERIFY(panel.checksumErrors > 0);
    // Each of the 400 frames is either good or refused by the panel, so the good count is 400
    // minus the checksum errors.
    QCOMPARE(connection->goodFramesQueued(), quint64(Frames - panel.checksumErrors));
    if (reset)
        connection->reset();
    else
        connection->close();
    QVERIFY(panel.waitForDisconnected());
    QCOMPARE(connection->ending(), reset ? PanelConnection::Ending::Reset : PanelConnection::Ending::Closed);
    // Whether the connection was reset or closed, the panel ends up with exactly the good frames
    // written.
    QCOMPARE(quint64(panel.received.size()), connection->goodFramesWritten());
}

void SiteServerTest::playsAScriptOnEachConnection()
{
    // A frame with sequence 200 sent by raw must arrive as an ordinary payload.
    const QByteArray rawFrame = *buildFrame(200, "8011");
    // The expect lines are met by what sendIdentity sends; the send after close never goes out.
    const ScenarioParse script = ScenarioScript::parse(
        "# greet, wait for the panel, then talk and leave\n"
        "send 102S-script\n"
        "expect 1051\n"
        "send 301F1ABC  Bonjour  \n"
        "raw " + rawFrame.toHex(' ') + "\n"
        "wait 20\n"
        "expect 103F1ABC\n"
        "send 40221\n"
        "close\n"
        "send 40220\n");
    QVERIFY2(script.ok(), qPrintable(script.error));
    SiteServerConfig config = stillSite();
    // A non-zero rate would make a live site speak, so the exact list received shows the script
    // replaces it.
    config.rate = 50;
    config.script = script.steps;
    auto server = startedServer(config);

    // Two runs show the script starts over on each connection.
    for (int run = 0; run < 2; ++run) {
        PanelClient panel;
        QVERIFY(panel.connectTo(server->port()));
        panel.sendIdentity(QStringLiteral("F1ABC"));
        QVERIFY(panel.waitForDisconnected());
        // Only the script speaks: no greeting, no list, no live site.
        QCOMPARE(panel.received, (QList<QByteArray>{"102S-script", "301F1ABC  Bonjour  ", "8011", "40221"}));
    }
    QTRY_COMPARE(server->connectionCount(), 0);
}

void SiteServerTest::scriptGivesUpOnAnExpectThatNeverComes()
{
    const ScenarioParse script = ScenarioScript::parse("send 8011\nexpect NEVER\nsend 8010\n");
    QVERIFY(script.ok());
    SiteServerConfig config = stillSite();
    config.script = script.steps;
    // The expect gives up after 100 ms, and the connection then closes.
    config.expectTimeoutMs = 100;
    auto server = startedServer(config);

    PanelClient panel;
    QVERIFY(panel.connectTo(server->port()));
    // 1051 is not NEVER, so the expect stays unmet.
    panel.send("1051");
    QVERIFY(panel.waitForDisconnected());
    // Only the step before the expect was sent.
    QCOMPARE(panel.received, QList<QByteArray>{"8011"});
}

// Sockets need an event loop but no GUI.
QTEST_GUILESS_MAIN(SiteServerTest)
#include "tst_site_server.moc"
