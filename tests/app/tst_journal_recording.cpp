// What the journal records of a session: every kind of event, from a scripted
// site simulator and the operator's actions, row for row; the first station
// list of each connection as the stations present; the history's samples,
// gaps and transmitter bands.
#include "app/command_dispatcher.h"
#include "app/journal_controller.h"
#include "app/journal_recorder.h"
#include "app/update_controller.h"
#include "audio/listening.h"
#include "journal/event_query.h"
#include "journal/history_query.h"
#include "journal/journal_reader.h"
#include "journal/journal_store.h"
#include "link/frame_codec.h"
#include "link/site_link.h"
#include "site/site_state.h"
#include "tests/support/connected_panel.h"
#include "tests/support/modal_watch.h"
#include "tests/support/simulator_process.h"
#include "tests/support/test_panel.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// A journal event reduced to the three fields compared. The defaulted operator== lets QCOMPARE
// compare whole lists of rows.
struct Row
{
    QString kind;
    QString callSign;
    QString detail;
    bool operator==(const Row &) const = default;
};

// Lets a QCOMPARE failure print each row as kind|callSign|detail.
QDebug operator<<(QDebug debug, const Row &row)
{
    return debug << (row.kind + u'|' + row.callSign + u'|' + row.detail);
}

// Everything the journal holds, oldest first, once the store has stopped.
QList<Row> storedRows(const QString &path)
{
    // A fresh reader opens the store. If the file does not open, the empty list that results fails
    // the row count check.
    JournalReader reader;
    if (reader.open(path) != JournalReader::Result::Opened)
        return {};
    EventFilter filter;
    filter.order = EventFilter::Order::OldestFirst;
    QList<Row> rows;
    // The events are read oldest first in a single page of at most 10 000, which is far more than
    // either session writes.
    for (const JournalEvent &event : EventQuery(reader, filter).page(10000))
        rows << Row{eventKindCode(event.kind), event.callSign, event.detail};
    return rows;
}

// Asks for every series and all three transmitter bands over the hour ending one second from now,
// so every sample of the run falls inside.
History storedHistory(const QString &path)
{
    JournalReader reader;
    if (reader.open(path) != JournalReader::Result::Opened)
        return {};
    HistoryRequest request;
    for (const SeriesInfo &info : allSeries())
        request.series << info.series;
    request.bands = {TransmitterBand::Vhf, TransmitterBand::Uhf, TransmitterBand::Atv};
    request.toMs = QDateTime::currentMSecsSinceEpoch() + 1000;
    request.fromMs = request.toMs - 3600 * 1000;
    return HistoryQuery(reader).read(request);
}

} // namespace

class JournalRecordingTest : public QObject
{
    Q_OBJECT

private slots:
    void aScriptedSessionGivesEveryRow();
    void theFirstListOfEachConnectionGivesTheStationsPresent();
};

void JournalRecordingTest::aScriptedSessionGivesEveryRow()
{
    // The simulator plays the recording scenario on a port it picks. If the start fails, errors()
    // supplies the failure message.
    SimulatorProcess site;
    QVERIFY2(site.start(QStringLiteral(VEMOR_SITE_SIMULATOR),
                        {u"--port"_s, u"0"_s, u"--script"_s, QStringLiteral(VEMOR_RECORDING_SCENARIO)}),
             qPrintable(site.errors()));
    TestPanel panel;
    panel->setLinkPort(site.port());
    panel->initialise();
    panel->reconnectTimer().stop(); // one connection: the script plays again on the next
    panel->updateController().setRemoteHost(u"127.0.0.1:9"_s); // no file server there
    auto *commands = panel.find<CommandDispatcher>("CommandDispatcher");
    SiteState &state = panel->siteState();
    QTemporaryDir downloads;
    // A file dialog is given a path in the temporary directory and accepted so the download can
    // begin. Any other modal dialog is rejected so that none blocks the test.
    ModalWatch watch([&downloads](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            dialog->selectFile(downloads.filePath(u"Z080201-1.zip"_s));
            static_cast<QDialog *>(dialog)->accept();
            return;
        }
        QMetaObject::invokeMethod(modal, "reject");
    });

    panel->link().onReconnectTick();
    // The site's reports, down to the second list and the relay closing.
    QTRY_VERIFY_WITH_TIMEOUT(state.stations()[0].callSign.trimmed() == u"F4XYZ"_s
                                 && !state.isOn(Reading::VhfRelaying) && state.reportedAt(Reading::VhfRelaying).isValid(),
                             20000);
    // Asks for the details of the station in list row 1. The wait below expects the first name
    // Jean in the reply.
    commands->give({CommandId::RequestStationDetails, 1, {}});
    QTRY_COMPARE_WITH_TIMEOUT(state.stationDetail(StationDetail::FirstName), u"Jean"_s, 10000);
    commands->give({CommandId::SendDirectMessage, 0, u"Merci"_s});
    // The link goes down after the message is sent, and with the reconnect timer stopped it stays
    // down for the rest of the test.
    QTRY_VERIFY_WITH_TIMEOUT(!panel->link().isConnected(), 10000);

    // With the link down: a command that goes nowhere, a listening, a download.
    commands->give({CommandId::OpenUhfRelay, 0, {}});
    // Starting and stopping a listening with the link down produces the listenon and listenoff
    // rows.
    panel->audioListening().startListening();
    panel->audioListening().stopListening();
    // The spy is created before the download starts so the failure signal cannot be missed. The
    // download fails because port 9 on loopback has no file server.
    QSignalSpy failed(&panel->updateController(), &UpdateController::downloadFailed);
    panel->updateController().downloadApplication();
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 20000);
    // The journal is stopped before reading so that the store holds every row.
    panel->journal().stop();

    const QList<Row> rows = storedRows(panel.journalPath());
    // The 30 rows are 24 from the connected session, then linkdown, four rows made with the link
    // down, and xferfail last.
    QCOMPARE(rows.size(), 30);
    const QString remote = u"127.0.0.1:"_s + QString::number(site.port());
    const QList<Row> expected{
        {u"linkup"_s, {}, remote},
        {u"version"_s, {}, u"Z080201-1"_s}, // announced twice, recorded once
        {u"present"_s, u"F1ABC"_s, u"JN18AA"_s},
        {u"present"_s, u"F4XYZ"_s, u"IN97ZZ"_s},
        {u"relay"_s, {}, u"Relais VHF ouvert"_s},
        {u"relay"_s, {}, u"Relais UHF ouvert"_s},
        {u"rx"_s, {}, u"Réception VHF : signal reçu"_s},
        {u"rx"_s, {}, u"Réception UHF : signal reçu"_s},
        {u"rx"_s, {}, u"Récepteur 438,5 MHz actif"_s},
        {u"tx"_s, {}, u"Émetteur VHF en émission"_s},
        {u"tx"_s, {}, u"Émetteur UHF en émission"_s},
        {u"tx"_s, {}, u"Émetteur 1255 MHz : puissance en marche"_s},
        {u"lastopen"_s, {}, u"Dernière ouverture VHF : 12/03/2024 18:05:"_s},
        {u"lastopen"_s, {}, u"Dernière ouverture UHF : 12/03/2024 18:06:"_s},
        {u"atvswitch"_s, u"F4XYZ"_s, u"Passage en émission"_s},
        {u"matrix"_s, {}, u"Entrée 3"_s},
        {u"camera"_s, {}, u"Caméra 2"_s},
        {u"msgin"_s, u"F4XYZ"_s, u"Ça va ; \"oui\""_s},
        {u"arrived"_s, u"F5NEW"_s, u"JN33AA"_s},
        {u"left"_s, u"F1ABC"_s, {}},
        {u"relay"_s, {}, u"Relais VHF fermé"_s},
        {u"cmd"_s, u"F4XYZ"_s, u"Détails de la station de la ligne 1"_s},
        {u"details"_s, u"F4XYZ"_s, {}}, // never the name, address or e-mail
        {u"msgout"_s, {}, u"Merci"_s},
    };
    QCOMPARE(rows.first(expected.size()), expected);
    // The linkdown row's detail is only required to be non-empty; its wording is not pinned here.
    QCOMPARE(rows[24].kind, u"linkdown"_s);
    QVERIFY(!rows[24].detail.isEmpty());
    const QList<Row> afterTheLink{
        {u"cmdunsent"_s, {}, u"Ouverture du relais UHF (non envoyée)"_s},
        {u"listenon"_s, {}, u"127.0.0.1"_s},
        {u"listenoff"_s, {}, u"aucun son reçu"_s},
        {u"xferstart"_s, {}, u"Z080201-1.zip"_s},
    };
    // Rows 25 to 28 are the four actions taken with the link down, in the order they were done.
    QCOMPARE(rows.sliced(25, 4), afterTheLink);
    QCOMPARE(rows[29].kind, u"xferfail"_s);
    // Only the file name is fixed in the xferfail detail; the reason that follows it is not
    // checked.
    QVERIFY(rows[29].detail.startsWith(u"Z080201-1.zip : "_s));

    // The history: the readings as reported, "N/A" a gap, and a gap for every
    // series where the link went down; the transmitters on until then.
    const History history = storedHistory(panel.journalPath());
    // Lists each series' sample values in order, with std::nullopt marking a gap.
    const auto values = [&history](Series series) {
        QList<std::optional<double>> found;
        for (const HistoryPoint &point : history.points.at(series))
            found << point.value;
        return found;
    };
    using Values = QList<std::optional<double>>;
    // The VHF level has one sample of -85, then the gap written when the link went down.
    QCOMPARE(values(Series::VhfReceivedLevel), (Values{-85.0, std::nullopt}));
    // The site's "N/A" becomes a gap, never a 0.
    QVERIFY(!values(Series::UhfReceivedLevel).contains(0.0));
    QVERIFY(values(Series::UhfReceivedLevel).first() == std::nullopt);
    QCOMPARE(values(Series::AtvReceivedLevel).first(), std::optional<double>(-98.0));
    QCOMPARE(values(Series::UhfStandingWaveRatio).first(), std::optional<double>(1.35));
    QCOMPARE(values(Series::UhfAmplifierTemperature).first(), std::optional<double>(45.5));
    QCOMPARE(values(Series::UhfAmplifierTemperature).last(), std::nullopt);
    QCOMPARE(history.periods.size(), 3); // VHF, UHF and ATV on until the link went down
    // Each transmitter period must have an end strictly after its start.
    for (const TransmitterPeriod &period : history.periods)
        QVERIFY(period.endMs > period.startMs);
}

// The first list after each connection says who is there; later ones who
// came and who left. A version is recorded once per connection.
void JournalRecordingTest::theFirstListOfEachConnectionGivesTheStationsPresent()
{
    ConnectedPanel connected;
    QVERIFY(connected.connect());
    Panel &panel = *connected;
    // Frames are numbered from 0 modulo 1000 on each call, so each connection's numbering starts
    // again at 0.
    const auto send = [](SiteEnd &end, const QList<QByteArray> &payloads) {
        int sequence = 0;
        for (const QByteArray &payload : payloads)
            end.socket->write(*buildFrame(sequence++ % 1000, payload));
    };
    const QByteArray listA = "18200JN18AAF1ABC     00IN97ZZF4XYZ     ";
    const QByteArray listB = "18200IN97ZZF4XYZ     00JN33AAF5NEW     ";
    // The version is announced twice on the first connection but must appear only once among the
    // rows.
    send(*connected.end, {"101Z1", listA, listB, "101Z1"});
    // F5NEW in list row 1 shows that listB, the second list, has been applied.
    QTRY_COMPARE(panel.siteState().stations()[1].callSign.trimmed(), u"F5NEW"_s);
    connected.end->socket->disconnectFromHost();
    QTRY_VERIFY(!panel.link().isConnected());
    panel.link().onReconnectTick();
    auto second = connected.site.accept();
    QVERIFY(second);
    QTRY_VERIFY(panel.link().isConnected());
    // On the second connection the same version is recorded again, and listB, now the first list
    // of the connection, yields present rows.
    send(*second, {"101Z1", listB});
    // The wait ends once the station list is current again, which only a report on the new
    // connection can make it.
    QTRY_VERIFY(panel.siteState().isCurrent(Reading::ConnectedStations));
    panel.journal().stop();

    QList<Row> rows;
    // The linkup and linkdown rows are left out, so only the session's own events are compared.
    for (const Row &row : storedRows(connected.panel.journalPath())) {
        if (row.kind != u"linkup"_s && row.kind != u"linkdown"_s)
            rows << row;
    }
    const QList<Row> expected{
        {u"version"_s, {}, u"Z1"_s},
        {u"present"_s, u"F1ABC"_s, u"JN18AA"_s},
        {u"present"_s, u"F4XYZ"_s, u"IN97ZZ"_s},
        {u"arrived"_s, u"F5NEW"_s, u"JN33AA"_s},
        {u"left"_s, u"F1ABC"_s, {}},
        // The second connection: the same list is who is there, not arrivals.
        {u"version"_s, {}, u"Z1"_s},
        {u"present"_s, u"F4XYZ"_s, u"IN97ZZ"_s},
        {u"present"_s, u"F5NEW"_s, u"JN33AA"_s},
    };
    QCOMPARE(rows, expected);
}

QTEST_MAIN(JournalRecordingTest)
#include "tst_journal_recording.moc"
