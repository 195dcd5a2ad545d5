// The audio server simulator: streams speech (espeak-ng, French) or a tone
// over UDP as the site's audio server does, GSM 6.10 unless told otherwise.

#include "audio_server.h"
#include "audio_source.h"
#include "stream_encoder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <csignal>

namespace {

constexpr int kSpeechLoopSeconds = 1; // the silence between two sayings

// Builds a flag with no value when `value` is empty, as for --tally, and otherwise an option that
// takes a value; `defaultValue` is used only in the second case.
QCommandLineOption option(const QString &name, const QString &help, const QString &value = {},
                          const QString &defaultValue = {})
{
    return value.isEmpty() ? QCommandLineOption(name, help) : QCommandLineOption(name, help, value, defaultValue);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("audio-simulator"));
    // A capture-less lambda converts to the plain function pointer that std::signal needs.
    // Quitting makes app.exec() return, so closeAll below still runs on SIGTERM or Ctrl+C instead
    // of the process ending at once.
    std::signal(SIGTERM, [](int) { QCoreApplication::quit(); });
    std::signal(SIGINT, [](int) { QCoreApplication::quit(); });

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Audio server simulator for the Contrôle VEMOR panel."));
    parser.addHelpOption();
    const auto listen = option(QStringLiteral("listen"), QStringLiteral("Address to listen on."),
                               QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const auto port = option(QStringLiteral("port"), QStringLiteral("UDP port."), QStringLiteral("port"),
                             QStringLiteral("8081"));
    const auto tag = option(QStringLiteral("tag"),
                            QStringLiteral("Wave format tag: 1, 2, 6, 7, 17, 49, 66 (8000 Hz only), "
                                           "80 (16000 Hz or more) or 85."),
                            QStringLiteral("tag"), QStringLiteral("49"));
    const auto rate = option(QStringLiteral("rate"), QStringLiteral("Sample rate in Hz."), QStringLiteral("hz"),
                             QStringLiteral("8000"));
    const auto tone = option(QStringLiteral("tone"), QStringLiteral("Stream a tone of this frequency instead of speech."),
                             QStringLiteral("hz"));
    const auto amplitude = option(QStringLiteral("amplitude"), QStringLiteral("Tone amplitude, 16-bit scale."),
                                  QStringLiteral("value"), QStringLiteral("8000"));
    const auto speech = option(QStringLiteral("speech"), QStringLiteral("Text spoken in French."), QStringLiteral("text"),
                               QStringLiteral("Ici le relais de Valbrune. Essai de la voie audio."));
    const auto lose = option(QStringLiteral("lose"), QStringLiteral("Percent of datagrams lost."), QStringLiteral("pct"),
                             QStringLiteral("0"));
    const auto duplicate = option(QStringLiteral("duplicate"), QStringLiteral("Percent of datagrams sent twice."),
                                  QStringLiteral("pct"), QStringLiteral("0"));
    const auto reorder = option(QStringLiteral("reorder"), QStringLiteral("Percent of datagrams sent late."),
                                QStringLiteral("pct"), QStringLiteral("0"));
    const auto corrupt = option(QStringLiteral("corrupt"), QStringLiteral("Percent of datagrams damaged."),
                                QStringLiteral("pct"), QStringLiteral("0"));
    const auto byeAfter = option(QStringLiteral("bye-after"), QStringLiteral("Say bye after this many seconds."),
                                 QStringLiteral("seconds"), QStringLiteral("0"));
    const auto seed = option(QStringLiteral("seed"), QStringLiteral("Seed of the faults."), QStringLiteral("n"),
                             QStringLiteral("1"));
    const auto tally = option(QStringLiteral("tally"),
                              QStringLiteral("As each listener leaves, print what the faults did to its datagrams: "
                                             "\"tally datagrams N lost N duplicated N reordered N corrupted N\"."));
    parser.addOptions(
        {listen, port, tag, rate, tone, amplitude, speech, lose, duplicate, reorder, corrupt, byeAfter, seed, tally});
    // process() prints help and exits for --help, and prints an error and exits on an unknown
    // option, before any value is read below.
    parser.process(app);

    QTextStream err(stderr);
    // A rate or tag that does not parse as a number becomes 0 and is handed to StreamEncoder::open
    // as is.
    const int sampleRate = parser.value(rate).toInt();
    const auto waveTag = quint16(parser.value(tag).toUInt());
    // The stream is always mono: one channel here, and each PCM source below is built with one
    // channel.
    const std::unique_ptr<StreamEncoder> encoder = StreamEncoder::open(waveTag, sampleRate, 1);
    if (!encoder) {
        err << "audio-simulator: no encoder for tag " << waveTag << " at " << sampleRate << " Hz\n";
        // Exit code 2 means no encoder for the tag and rate; a failed listen further down exits
        // with 1.
        return 2;
    }

    QByteArray pcm;
    if (parser.isSet(tone)) {
        // --tone takes priority over --speech: ten seconds of that tone at --amplitude, with no
        // silence appended.
        pcm = AudioSource::tone(parser.value(tone).toDouble(), parser.value(amplitude).toDouble(), sampleRate, 1, 10.0);
    } else {
        pcm = AudioSource::speech(parser.value(speech), sampleRate);
        if (pcm.isEmpty()) {
            err << "audio-simulator: espeak-ng gave no speech; streaming a 440 Hz tone\n";
            // The fallback tone ignores --amplitude and uses 8000 on the 16-bit scale.
            pcm = AudioSource::tone(440, 8000, sampleRate, 1, 10.0);
        } else {
            // The silence in bytes is seconds × rate × 2 bytes per mono 16-bit sample, e.g. 1 ×
            // 8000 × 2 = 16000 zero bytes; the qsizetype cast keeps the product out of int
            // arithmetic.
            pcm.append(QByteArray(qsizetype(kSpeechLoopSeconds) * sampleRate * 2, '\0'));
        }
    }
    QByteArray compressed;
    // The whole sound is encoded once, before listening. A tail shorter than one encoder frame
    // stays in the encoder's pending buffer and is not part of `compressed`.
    encoder->encode(pcm, compressed);

    AudioServer::Options options;
    // The brace order follows FaultChances: lose, duplicate, reorder, corrupt, each a percent per
    // datagram.
    options.faults = {parser.value(lose).toDouble(), parser.value(duplicate).toDouble(),
                      parser.value(reorder).toDouble(), parser.value(corrupt).toDouble()};
    options.seed = parser.value(seed).toUInt();
    options.byeAfterSeconds = parser.value(byeAfter).toDouble();
    AudioServer server(encoder->compressedFormat(), 16, compressed, options);
    if (!server.listen(QHostAddress(parser.value(listen)), quint16(parser.value(port).toUInt()))) {
        err << "audio-simulator: cannot listen on " << parser.value(listen) << ':' << parser.value(port) << '\n';
        return 1;
    }
    QTextStream out(stdout);
    // Prints server.port() rather than the --port text.
    out << "audio-simulator: listening on " << parser.value(listen) << ':' << server.port() << Qt::endl;
    // Prints one line for each listener that joins or leaves. `out` is captured by reference and
    // is still alive for the last signals emitted by closeAll, which runs before main returns.
    QObject::connect(&server, &AudioServer::listenerJoined, &server, [&out] { out << "hello" << Qt::endl; });
    QObject::connect(&server, &AudioServer::listenerLeft, &server, [&out] { out << "bye" << Qt::endl; });
    if (parser.isSet(tally)) {
        QObject::connect(&server, &AudioServer::listenerTally, &server, [&out](const FaultTally &faults) {
            out << "tally datagrams " << faults.datagrams << " lost " << faults.lost << " duplicated "
                << faults.duplicated << " reordered " << faults.reordered << " corrupted " << faults.corrupted
                << Qt::endl;
        });
    }
    // Runs until a signal handler above calls quit().
    const int result = app.exec();
    // Stopped on purpose: the listeners hear so at once.
    server.closeAll();
    return result;
}
