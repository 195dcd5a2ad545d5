// Figures of audio listening, not a test: run it from a Release build.
//   decoding speed per wave tag and rate, as a multiple of real time;
//   reassembly in packets per second, next to PacketChecksum alone;
//   the CPU that listening takes, and, for GSM and MP3, the delay from the
//   data packet that completes a tone's first frame leaving the server to
//   that tone leaving the sound server's sink, by the sink's own count of
//   what it has played.
#include "audio/audio_decoder.h"
#include "audio/chunk_size.h"
#include "audio/codec_description.h"
#include "audio/compressed_format.h"
#include "audio/listening.h"
#include "audio/packet.h"
#include "audio/packet_checksum.h"
#include "audio/reassembly.h"
#include "audio/stream_client.h"
#include "audio/wave_output.h"
#include "audio_server.h"
#include "audio_source.h"
#include "stream_encoder.h"
#include "tests/audio/null_sink_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int kRate = 8000;

// Lets the event loop run for `ms` without polling, as a panel's loop idles.
void runFor(int ms)
{
    QEventLoop loop;
    // The timer quits the nested loop after `ms`; until then timers, sockets and the controller's
    // slots keep running inside it, and the call blocks the caller for that time.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs `work` `runs` times and returns the middle of the sorted times in milliseconds, so one slow
// run from warm-up or scheduling does not move the figure. With 5 runs this is the third fastest;
// with an even count it is the upper of the two middle values.
double medianMilliseconds(const std::function<void()> &work, int runs = 5)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Something like speech for the codecs: a few tones that come and go, and noise.
QByteArray voiceLikePcm(double seconds, int rate)
{
    // A fixed seed gives the same noise on every run, so each codec sees the same input from run
    // to run.
    QRandomGenerator random(3);
    const qsizetype samples = qsizetype(seconds * rate);
    // Two bytes per 16-bit mono sample: 60 s at 8000 Hz is 480000 samples, 960000 bytes.
    QByteArray pcm(samples * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(pcm.data());
    for (qsizetype i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        // The envelope swings between 0 and 1 three times a second, so the tones fade in and out.
        const double envelope = 0.5 + 0.5 * std::sin(2 * M_PI * 3 * t);
        // The peak is 4000 + 2500 + 1500 = 8000 plus noise of -300 to 299, well inside the qint16
        // range, so the cast never wraps.
        const double value = envelope * (4000 * std::sin(2 * M_PI * 220 * t) + 2500 * std::sin(2 * M_PI * 660 * t)
                                         + 1500 * std::sin(2 * M_PI * 1250 * t))
                             + random.bounded(600) - 300;
        out[i] = qint16(value);
    }
    return pcm;
}

// The stream of `tag` at `rate`: encoded voice where there is an encoder,
// else (TrueSpeech) random blocks, which its decoder takes as well.
std::optional<std::pair<WaveFormat, QByteArray>> benchStream(quint16 tag, int rate, double seconds)
{
    // Encodes all the PCM in one call; the encoder's compressedFormat is the format the decoder
    // must be opened with.
    if (const std::unique_ptr<StreamEncoder> encoder = StreamEncoder::open(tag, rate, 1)) {
        QByteArray compressed;
        encoder->encode(voiceLikePcm(seconds, rate), compressed);
        return std::make_pair(encoder->compressedFormat(), compressed);
    }
    // With no encoder, the suggested format only sizes the random data; with no suggested format
    // either, the tag has no stream at all.
    const std::optional<WaveFormat> format = suggestedCompressedFormat(tag, rate, 16, 1);
    if (!format)
        return std::nullopt;
    // Seeding by tag makes each tag's blocks the same on every run.
    QRandomGenerator random(tag);
    // Rounds down to whole blocks, e.g. avgBytesPerSec 1067 over 60 s is 64020 bytes, which with
    // blockAlign 32 is 2000 blocks, 64000 bytes.
    QByteArray blocks(qsizetype(seconds * format->avgBytesPerSec) / format->blockAlign * format->blockAlign,
                      Qt::Uninitialized);
    for (char &c : blocks)
        c = char(random.bounded(256));
    return std::make_pair(*format, blocks);
}

void decodingSpeed()
{
    std::printf("Decoding speed, mono, 60 s of voice-like audio (TrueSpeech: random blocks), source chunk by "
                "source chunk (median of 5 runs)\n");
    // Pairs of wave tag and sample rate; any pair that benchStream cannot build prints "no stream"
    // and is skipped.
    const std::pair<quint16, int> streams[] = {{1, 8000},  {2, 8000},   {6, 8000},  {7, 8000},
                                               {17, 8000}, {34, 8000},  {49, 8000}, {66, 8000},
                                               {80, 16000}, {85, 8000}, {85, 22050}, {85, 44100}};
    for (const auto &[tag, rate] : streams) {
        const auto stream = benchStream(tag, rate, 60);
        if (!stream) {
            std::printf("  tag %3u at %5d Hz: no stream\n", tag, rate);
            continue;
        }
        const auto &[source, compressed] = *stream;
        const WaveFormat pcm = WaveFormat::pcm(rate, 16, 1);
        const int chunk = sourceChunkBytes(source, pcm);
        qsizetype produced = 0;
        const double ms = medianMilliseconds([&] {
            // A fresh decoder in each run, so no state carries from one run to the next; opening
            // it is part of the timed work.
            const std::unique_ptr<AudioDecoder> decoder = AudioDecoder::open(source, pcm);
            QByteArray out;
            QByteArray carried;
            produced = 0;
            // Only whole chunks are fed, so a tail shorter than `chunk` is never decoded and
            // `produced` can fall a little short of the stream.
            for (qsizetype at = 0; at + chunk <= compressed.size(); at += chunk) {
                carried.append(compressed.constData() + at, chunk);
                out.resize(0);
                const qsizetype used = decoder->decode(carried, out);
                // decode returns how many bytes of `carried` it used; the rest, such as a partial
                // block, stays at the front and is joined with the next chunk.
                carried.remove(0, used);
                produced += out.size();
            }
        });
        // Decoded bytes become seconds at 2 bytes per mono sample; the speed is seconds * 1000 /
        // ms, e.g. 60 s decoded in 20 ms is 3000 x real time.
        const double seconds = double(produced) / (rate * 2);
        std::printf("  tag %3u %-6s at %5d Hz, %4d-byte chunks: %7.1f ms for %5.1f s decoded: %8.0f x real time\n",
                    tag, qPrintable(waveTagName(tag)), rate, chunk, ms, seconds, seconds * 1000 / ms);
    }
}

void reassemblySpeed()
{
    std::printf("Reassembly, packets per second (median of 5 runs)\n");
    for (const int payload : {65, 1000, 30000}) {
        // Large payloads get fewer packets: 30000 bytes times 4000 is 120 MB of payload, where
        // 100000 packets would be 3 GB.
        const int packets = payload > 8000 ? 4000 : 100000;
        QList<QByteArray> datagrams;
        QByteArray allPayloads;
        QRandomGenerator random(payload);
        for (int n = 1; n <= packets; ++n) {
            QByteArray bytes(payload, Qt::Uninitialized);
            for (char &c : bytes)
                c = char(random.bounded(256));
            allPayloads += bytes;
            // fragmentPacket can give more than one datagram per packet, so the printed datagram
            // count can exceed the packet count.
            datagrams += fragmentPacket(PacketCommand::Data, quint16(n), bytes);
        }
        const double reassemblyMs = medianMilliseconds([&] {
            // A new reassembly per run, so no partly assembled packet survives from the previous
            // run.
            PacketReassembly reassembly;
            QList<Packet> complete;
            for (const QByteArray &datagram : std::as_const(datagrams)) {
                reassembly.feed(datagram, complete);
                // Clearing after each feed keeps the list from growing, so its growth stays out of
                // the timing.
                complete.clear();
            }
        });
        // Writing each checksum into a volatile keeps the loop's results in use, so the compiler
        // cannot drop the work being timed.
        volatile quint16 sink = 0;
        const double checksumMs = medianMilliseconds([&] {
            for (int n = 0; n < packets; ++n)
                sink = sink ^ PacketChecksum(QByteArrayView(allPayloads).sliced(qsizetype(n) * payload, payload));
        });
        std::printf("  %5d-byte payloads (%lld datagrams): %9.0f packets/s; PacketChecksum alone %9.0f packets/s "
                    "(%.0f MB/s)\n",
                    payload, qlonglong(datagrams.size()), packets * 1000 / reassemblyMs, packets * 1000 / checksumMs,
                    double(allPayloads.size()) / 1e6 / (checksumMs / 1000));
    }
}

// Each thread's name and CPU ticks, to tell where the time goes.
QMap<QString, long> threadTicks()
{
    QMap<QString, long> ticks;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The name lies between the first '(' and the last ')', since a thread name may itself
        // hold spaces or parentheses.
        const qsizetype open = text.indexOf('(');
        const qsizetype close = text.lastIndexOf(')');
        // The fields after ") " begin at the state field, so indexes 11 and 12 are the stat file's
        // user and system time, in clock ticks.
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (fields.size() > 12)
            ticks[QString::fromLatin1(text.mid(open + 1, close - open - 1)) + QLatin1Char('/') + task] =
                fields[11].toLong() + fields[12].toLong();
    }
    return ticks;
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time of the whole process, with seconds and microseconds summed separately.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void printThreads(const QMap<QString, long> &before, const QMap<QString, long> &after, double wall)
{
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // A thread absent from `before` counts from zero, which value() returns for a missing key;
        // a thread gone by `after` is not listed.
        const long used = it.value() - before.value(it.key());
        if (used > 0)
            std::printf("    thread %-28s %5.2f %%\n", qPrintable(it.key()),
                        100.0 * double(used) / double(sysconf(_SC_CLK_TCK)) / wall);
    }
}

// The chain as the panel runs it, its 300 ms tick included, the simulator in a process
// of its own: what listening costs this process.
void listeningCpu()
{
    QProcess simulator;
    // Port 0 lets the simulator take a free port; its first line of output ends in ":" and that
    // port.
    simulator.start(QStringLiteral(VEMOR_AUDIO_SIMULATOR), {QStringLiteral("--port"), QStringLiteral("0")});
    if (!simulator.waitForReadyRead(30000)) {
        std::printf("Listening: the simulator did not start\n");
        return;
    }
    const QByteArray line = simulator.readLine().trimmed();
    AudioListening controller([](const QString &) {}, [] { return QStringLiteral("127.0.0.1"); });
    // The port is the text after the last colon of that first line.
    controller.streamClient().setPort(QString::fromLatin1(line.mid(line.lastIndexOf(':') + 1)));
    QTimer watchTimer;
    watchTimer.setInterval(300);
    // The 300 ms tick drives onWatchTick as the panel's timer does.
    QObject::connect(&watchTimer, &QTimer::timeout, &controller, &AudioListening::onWatchTick);
    watchTimer.start();
    controller.startListening();
    // Measuring starts only after two seconds, so connecting and starting up stay out of the CPU
    // figure.
    runFor(2000); // settle
    const QMap<QString, long> ticksBefore = threadTicks();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer clock;
    clock.start();
    runFor(10000);
    // CPU, wall time and thread ticks are all read before stopListening, so shutdown is not
    // counted.
    const double cpu = cpuSeconds() - cpuBefore;
    const double wall = double(clock.nsecsElapsed()) / 1e9;
    const QMap<QString, long> ticksAfter = threadTicks();
    controller.stopListening();
    simulator.terminate();
    simulator.waitForFinished(3000);
    std::printf("Listening to the simulator's GSM speech for %.1f s: %.2f %% of one core\n", wall, 100 * cpu / wall);
    printThreads(ticksBefore, ticksAfter, wall);
    std::printf("  chunks played %llu, underruns counted %llu\n", qulonglong(controller.waveOutput().chunksPlayed()),
                qulonglong(controller.waveOutput().underruns()));
}

// The index of the first packet of `chunkBytes` after which the decoded
// stream holds the tone: the packet that completes the tone's first frame.
qint64 firstTonePacket(const WaveFormat &format, const QByteArray &compressed, int chunkBytes)
{
    // Decodes to 16-bit mono PCM at kRate, fed chunkBytes at a time, the way the server cuts its
    // packets.
    const std::unique_ptr<AudioDecoder> decoder = AudioDecoder::open(format, WaveFormat::pcm(kRate, 16, 1));
    QByteArray carried;
    QByteArray pcm;
    for (qint64 index = 0; index * chunkBytes < compressed.size(); ++index) {
        carried.append(compressed.mid(index * chunkBytes, chunkBytes));
        pcm.resize(0);
        carried.remove(0, decoder->decode(carried, pcm));
        // Threshold 2000, above firstSound's default of 1000, so low codec noise in the silence is
        // not taken for the tone; -1 is returned if no chunk reaches it.
        if (NullSinkServer::firstSound(pcm, 2000) >= 0)
            return index;
    }
    return -1;
}

void listeningDelay(quint16 tag)
{
    // Silence, then a tone: the delay is that of the tone's first frame.
    const std::unique_ptr<StreamEncoder> encoder = StreamEncoder::open(tag, kRate, 1);
    // Three seconds of silence, 8000 samples/s x 2 bytes x 3 = 48000 zero bytes, before the tone.
    QByteArray pcm(kRate * 2 * 3, '\0');
    pcm += AudioSource::tone(600, 8000, kRate, 1, 2);
    QByteArray compressed;
    encoder->encode(pcm, compressed);
    AudioServer server(encoder->compressedFormat(), 16, compressed, {});
    server.listen(QHostAddress::LocalHost, 0);
    // The number of whole chunks in one pass of the stream; the modulo below maps each pass's
    // chunk index back to firstTonePacket's index.
    const qint64 chunksInStream = compressed.size() / server.chunkBytes();
    const qint64 toneChunk = firstTonePacket(encoder->compressedFormat(), compressed, server.chunkBytes());

    AudioListening controller([](const QString &) {}, [] { return QStringLiteral("127.0.0.1"); });
    controller.streamClient().setPort(QString::number(server.port()));
    QTimer watchTimer;
    watchTimer.setInterval(300);
    QObject::connect(&watchTimer, &QTimer::timeout, &controller, &AudioListening::onWatchTick);
    watchTimer.start();

    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> sentAt;
    QObject::connect(&server, &AudioServer::chunkSent, &server, [&](qint64 index) {
        if (index % chunksInStream == toneChunk)
            sentAt.push_back(clock.nsecsElapsed());
    });
    // The level of the chunk just handed to the sink, watched closely, and how
    // long the sink said it would keep that chunk before playing it.
    struct Heard
    {
        qint64 at;
        qint64 sinkDelayUs;
    };
    std::vector<Heard> heard;
    bool loud = false;
    QTimer watch;
    // A 1 ms precise timer catches the rise above 2000 soon after it happens; only a quiet-to-loud
    // change is recorded, so each onset is recorded once.
    watch.setInterval(1);
    watch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const bool now = controller.waveOutput().volume(0) > 2000;
        if (now && !loud)
            heard.push_back({clock.nsecsElapsed(), controller.waveOutput().sinkDelayUs()});
        loud = now;
    });

    controller.startListening();
    runFor(2000); // settle
    // Sends during the settle are dropped and the watch starts only now, so sentAt and heard begin
    // in the same window.
    sentAt.clear();
    watch.start();
    runFor(16000);
    controller.stopListening();
    std::printf("Delay of a tone's first frame, %s at 8000 Hz (%d-byte packets), loopback without loss\n",
                qPrintable(waveTagName(tag)), server.chunkBytes());
    std::vector<double> total;
    // The i-th send is paired with the i-th onset; extra entries in the longer list are left out.
    for (size_t i = 0; i < std::min(sentAt.size(), heard.size()); ++i) {
        const double handedMs = double(heard[i].at - sentAt[i]) / 1e6;
        const double sinkMs = double(heard[i].sinkDelayUs) / 1000;
        // The total is hand-over time plus the sink's delay, e.g. 35 ms + 60 ms = 95 ms.
        total.push_back(handedMs + sinkMs);
        std::printf("  onset %zu: handed to the sink %5.1f ms after leaving the server, out of the sink %5.1f ms "
                    "later: %5.1f ms\n",
                    i + 1, handedMs, sinkMs, handedMs + sinkMs);
    }
    if (!total.empty()) {
        std::sort(total.begin(), total.end());
        std::printf("  median %.1f ms (the tone starts within the first 40 ms chunk played)\n",
                    total[total.size() / 2]);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // The application object is needed before any event loop, timer, socket or process is used.
    QCoreApplication app(argc, argv);
    decodingSpeed();
    reassemblySpeed();
    // Made after the two pure benchmarks and before any listening, so PULSE_SERVER is set before
    // the first sound client. Without the daemon, only the first two sections print and the
    // program still exits with 0.
    NullSinkServer sound;
    if (!sound.isRunning()) {
        std::printf("Listening: no PulseAudio daemon (%s)\n", qPrintable(sound.failure()));
        return 0;
    }
    listeningCpu();
    listeningDelay(WaveTag::Gsm610);
    listeningDelay(WaveTag::Mp3);
    return 0;
}
