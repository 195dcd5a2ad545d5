// Payloads per second from received bytes to the site's state, and on to the
// panel's widgets: the frame reader cutting frames, the interpreter reporting
// to the state, alone or bound to a whole panel offscreen.
// Not a test: run by hand from a Release build and read the figures.
//
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEMOR_SANITIZE=OFF
//   cmake --build build/release --target bench_interpreter
//   QT_QPA_PLATFORM=offscreen build/release/bin/bench_interpreter
#include "app/journal_controller.h"
#include "app/journal_recorder.h"
#include "app/panel_version.h"
#include "audio/beeper.h"
#include "link/frame_codec.h"
#include "journal/event_query.h"
#include "journal/journal_reader.h"
#include "journal/journal_store.h"
#include "link/frame_reader.h"
#include "telemetry/message_interpreter.h"
#include "site/site_state.h"
#include "telemetry/message_table.h"
#include "tests/support/test_panel.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QElapsedTimer>
#include <QTextStream>

#include <cstdio>
#include <random>

namespace {

struct SilentBeeper final : Beeper
{
    void beep() override {}
};

// What a site sends for one code: levels and readings that move, lists and
// texts of their usual sizes.
QByteArray samplePayload(const QByteArray &code, std::mt19937 &random)
{
    auto pick = [&random](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); };
    if (code == "182") {
        QByteArray payload = code;
        for (int k = 0; k < 22; ++k) {
            payload += pick(2) ? "1" : "0";
            payload += pick(4) ? "0" : "1";
            payload += k < 8 ? QByteArray("JN23AB") + QByteArray("F") + QByteArray::number(k) + "ABC     "
                             : QByteArray(16, ' ');
        }
        return payload;
    }
    if (code == "5211" || code == "5212" || code == "5213")
        return code + QByteArray::number(-60 - pick(60));
    if (code == "501")
        return code + QByteArray::number(1.0 + pick(100) / 100.0, 'f', 2);
    if (code == "502")
        return code + QByteArray::number(20.0 + pick(300) / 10.0, 'f', 1);
    if (code == "601")
        return code + QByteArray::number(1 + pick(8));
    if (code == "401")
        return code + QByteArray::number(pick(2)) + "F1ABC ";
    if (code == "4031" || code == "4032")
        return code + "12/03/2024 18:0" + QByteArray::number(pick(10)) + ":00";
    if (code == "301")
        return code + "F1ABC Bonjour, le relais est ouvert " + QByteArray::number(pick(1000));
    if (code == "101")
        return code + "Z080201-1";
    if (code.startsWith('2'))
        return code + "F5XYZ " + QByteArray::number(pick(100));
    return code;
}

QByteArray framesOf(const QList<QByteArray> &payloads)
{
    QByteArray stream;
    int sequence = 0;
    for (const QByteArray &payload : payloads) {
        stream += *buildFrame(sequence, payload);
        sequence = (sequence + 1) % (LinkFrame::MaxSequence + 1);
    }
    return stream;
}

// Feeds the stream in pieces as the socket would hand them over; with events, the
// window repaints between pieces as it would between two reads. Under a flood the
// socket's reads grow while the window paints, hence the larger pieces.
constexpr qsizetype smallPieces = 4096;
constexpr qsizetype floodPieces = 65536;

double payloadsPerSecond(MessageInterpreter &interpreter, const QByteArray &stream, qint64 payloadCount,
                         bool processEvents, qsizetype pieceSize = smallPieces)
{
    FrameReader reader;
    QObject::connect(&reader, &FrameReader::payloadReceived,
                     [&interpreter](const QByteArray &payload) { interpreter.interpret(payload); });
    QElapsedTimer clock;
    clock.start();
    for (qsizetype at = 0; at < stream.size(); at += pieceSize) {
        reader.feed(QByteArrayView(stream).sliced(at, std::min(pieceSize, stream.size() - at)));
        if (processEvents)
            QCoreApplication::processEvents();
    }
    if (processEvents)
        QCoreApplication::processEvents();
    return payloadCount / (clock.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    TestPanel panel;
    panel->setBeeper(std::make_unique<SilentBeeper>());
    std::mt19937 random(7);

    // A mix of every code the site sends, in equal shares.
    constexpr int mixedPayloads = 400'000;
    QList<QByteArray> mixed;
    const auto table = incomingMessages();
    for (int i = 0; i < mixedPayloads; ++i)
        mixed << samplePayload(table[i % table.size()].code, random);
    const QByteArray mixedStream = framesOf(mixed);

    // The state alone: no view follows it.
    SiteState state(panelVersion());
    MessageInterpreter modelOnly(state);
    payloadsPerSecond(modelOnly, mixedStream, mixedPayloads, false); // warm-up
    const double modelMixed = payloadsPerSecond(modelOnly, mixedStream, mixedPayloads, false);

    MessageInterpreter &bound = panel->interpreter();
    payloadsPerSecond(bound, mixedStream, mixedPayloads, false); // warm-up
    const double hiddenMixed = payloadsPerSecond(bound, mixedStream, mixedPayloads, false);

    // Each code alone: the slowest message sets the floor.
    constexpr int perCode = 20'000;
    QList<QByteArray> perCodeStreams;
    for (const MessageEntry &entry : table) {
        QList<QByteArray> same;
        for (int i = 0; i < perCode; ++i)
            same << samplePayload(entry.code, random);
        perCodeStreams << framesOf(same);
    }
    QList<double> modelPerCode;
    QList<double> hiddenPerCode;
    for (const QByteArray &stream : perCodeStreams) {
        modelPerCode << payloadsPerSecond(modelOnly, stream, perCode, false);
        hiddenPerCode << payloadsPerSecond(bound, stream, perCode, false);
    }

    panel.window().show();
    QCoreApplication::processEvents();
    const double shownMixed = payloadsPerSecond(bound, mixedStream, mixedPayloads, true);
    const double shownMixedFlood = payloadsPerSecond(bound, mixedStream, mixedPayloads, true, floodPieces);

    out << "payloads per second, frame reader + interpreter + state (+ bound widgets)\n"
        << "  (the link down: every value veiled as not up to date)\n"
        << "                  state alone   window hidden   window shown, repainting between pieces of 4 KB (64 KB)\n"
        << "  mixed codes    " << QString::number(qRound64(modelMixed)).rightJustified(13) << "   "
        << QString::number(qRound64(hiddenMixed)).rightJustified(13) << "   "
        << QString::number(qRound64(shownMixed)).rightJustified(13) << " ("
        << QString::number(qRound64(shownMixedFlood)) << ")\n";
    out.flush();
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double shown = payloadsPerSecond(bound, perCodeStreams[qsizetype(i)], perCode, true);
        out << "  " << QByteArray(table[i].code).leftJustified(13)
            << QString::number(qRound64(modelPerCode[qsizetype(i)])).rightJustified(13) << "   "
            << QString::number(qRound64(hiddenPerCode[qsizetype(i)])).rightJustified(13) << "   "
            << QString::number(qRound64(shown)).rightJustified(13) << '\n';
        out.flush();
    }

    // Above, the link is down: every value is veiled as not up to date. With
    // the link up each reading is current from its first report.
    panel->siteState().linkCameUp();
    const double shownCurrent = payloadsPerSecond(bound, mixedStream, mixedPayloads, true);
    out << "  mixed codes, the link up and every value current, window shown: "
        << QString::number(qRound64(shownCurrent)) << '\n';
    out.flush();

    // A flood of relay changes, each one a journal event, with the journal
    // open (since the window's first showing): what the window's thread does
    // per event, and what the writer keeps.
    JournalStore &journal = panel->journal().store();
    QElapsedTimer opening;
    opening.start();
    while (journal.status().state != JournalStatus::State::Open && opening.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // What earlier runs queued is written first.
    QElapsedTimer settling;
    settling.start();
    qint64 committed = -1;
    while (committed != journal.committedEvents() && settling.elapsed() < 30000) {
        committed = journal.committedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 500);
    }
    const qint64 droppedBefore = journal.droppedRecords();
    constexpr int changes = 400'000;
    QList<QByteArray> relay;
    for (int i = 0; i < changes; ++i)
        relay << QByteArray(i % 2 ? "40220" : "40221");
    const QByteArray relayStream = framesOf(relay);
    QElapsedTimer flood;
    flood.start();
    const double relayShown = payloadsPerSecond(bound, relayStream, changes, true);
    journal.stop();
    const double seconds = flood.nsecsElapsed() / 1e9;
    JournalReader reader;
    reader.open(panel.journalPath());
    const qint64 stored = EventQuery(reader, {}).count() - committed;
    out << "journal: " << changes << " relay changes at " << qRound64(relayShown)
        << " payloads/s with the window shown; " << stored << " events stored ("
        << journal.droppedRecords() - droppedBefore << " dropped at the queue's bound), "
        << qRound64(stored / seconds) << " events/s to the end of the writing\n";
    out.flush();

    // The same at a steady 50,000 events a second for 4 s, fed by a timer:
    // what the writer keeps, and the longest the event loop went without
    // turning (what an operator would feel).
    panel.panel.reset();
    const QString pacedPath = QDir(panel.directory.path()).filePath(QStringLiteral("paced.sqlite"));
    JournalOptions pacedOptions;
    pacedOptions.path = pacedPath;
    JournalStore paced(pacedOptions);
    SiteState pacedState(panelVersion());
    JournalRecorder recorder(paced, pacedState);
    paced.open();
    while (paced.status().state != JournalStatus::State::Open && opening.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    MessageInterpreter pacedInterpreter(pacedState);
    constexpr int perTick = 500;   // every 10 ms
    constexpr int ticks = 400;
    int tick = 0;
    qint64 longestTurnNs = 0;
    QElapsedTimer turn;
    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    feeder.setInterval(10);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        if (turn.isValid())
            longestTurnNs = std::max(longestTurnNs, turn.nsecsElapsed());
        for (int i = 0; i < perTick; ++i)
            pacedInterpreter.interpret(i % 2 ? QByteArray("40220") : QByteArray("40221"));
        turn.start();
        if (++tick == ticks)
            feeder.stop();
    });
    QElapsedTimer pacedClock;
    pacedClock.start();
    feeder.start();
    while (feeder.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    paced.stop();
    JournalReader pacedReader;
    pacedReader.open(pacedPath);
    out << "journal at " << perTick * 100 << " events/s for " << ticks / 100 << " s: "
        << EventQuery(pacedReader, {}).count() << " of " << perTick * ticks << " stored, " << paced.droppedRecords()
        << " dropped; longest turn of the event loop " << QString::number(longestTurnNs / 1e6, 'f', 1) << " ms (10 ms expected)\n";
    return 0;
}
