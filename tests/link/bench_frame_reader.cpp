// Throughput of FrameReader, next to the checksum alone over the same bytes,
// and how its time grows from 1 MB to 16 MB of input. Not a test: run it from
// a Release build and read the figures.
#include "link/frame_codec.h"
#include "link/frame_crc.h"
#include "link/frame_reader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Both the checksum loop and the reader get 4096-byte slices, only the last shorter, so their
// times compare like for like.
constexpr qsizetype kPiece = 4096;
// Seven runs per 16 MB figure; the median is the fourth fastest.
constexpr int kRuns = 7;
// The short run is noisier on a shared machine: take more of them.
constexpr int kShortRuns = 21;

// Frames of 5 to 200 payload bytes; one in four carries a wrong checksum, one
// in twenty is preceded by a few bytes of noise.
QByteArray mixedStream(qsizetype size, quint32 seed)
{
    // A fixed seed yields the same stream on every run.
    QRandomGenerator random(seed);
    QByteArray bytes;
    // The loop stops only after passing size, by at most one noise run and one frame, well under
    // 1024 bytes.
    bytes.reserve(size + 1024);
    int sequence = 0;
    while (bytes.size() < size) {
        if (random.bounded(20) == 0) {
            for (int i = int(random.bounded(1, 16)); i > 0; --i)
                bytes.append(char(random.bounded(0x20, 0x7F)));
        }
        // bounded(5, 201) gives payload lengths from 5 to 200.
        QByteArray payload(int(random.bounded(5, 201)), Qt::Uninitialized);
        for (char &c : payload)
            c = char(random.bounded(0x20, 0x100));
        QByteArray frame = *buildFrame(sequence, payload);
        sequence = (sequence + 1) % 256;
        if (random.bounded(4) == 0)
            frame[frame.size() - 2] = frame[frame.size() - 2] == '0' ? '1' : '0';
        bytes += frame;
    }
    return bytes;
}

// The median is taken after sorting, at index runs / 2: index 3 of 7, or 10 of 21.
double medianMilliseconds(const std::function<void()> &work, int runs = kRuns)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct ReaderRun
{
    qint64 payloads = 0;
    qint64 errors = 0;
    qsizetype largestBuffer = 0;
};

ReaderRun readAll(const QByteArray &bytes)
{
    ReaderRun result;
    FrameReader reader;
    // The counters run synchronously in the same thread, so they are up to date when feed returns.
    QObject::connect(&reader, &FrameReader::payloadReceived, &reader, [&](const QByteArray &) { ++result.payloads; });
    QObject::connect(&reader, &FrameReader::checksumError, &reader, [&] { ++result.errors; });
    for (qsizetype at = 0; at < bytes.size(); at += kPiece) {
        reader.feed(QByteArrayView(bytes).sliced(at, std::min(kPiece, bytes.size() - at)));
        result.largestBuffer = std::max(result.largestBuffer, reader.bufferedBytes());
    }
    return result;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // 16 << 20 is 16777216 bytes; the stream ends slightly longer.
    const QByteArray large = mixedStream(16 << 20, 1);
    // The 1 MB case is a prefix of the same stream, so the mix matches, though the cut may fall
    // mid-frame.
    const QByteArray small = large.first(1 << 20);

    // The volatile sink keeps the checksum loop from being optimised away.
    volatile quint32 sink = 0;
    const auto checksumAll = [&sink](const QByteArray &bytes) {
        quint32 sum = 0;
        for (qsizetype at = 0; at < bytes.size(); at += kPiece)
            sum += frameCrcValue(QByteArrayView(bytes).sliced(at, std::min(kPiece, bytes.size() - at)));
        sink = sink + sum;
    };
    const double crcLarge = medianMilliseconds([&] { checksumAll(large); });
    const double crcSmall = medianMilliseconds([&] { checksumAll(small); }, kShortRuns);
    ReaderRun last;
    // last keeps the result of the final 16 MB run for the summary.
    const double readerLarge = medianMilliseconds([&] { last = readAll(large); });
    const double readerSmall = medianMilliseconds([&] { readAll(small); }, kShortRuns);

    const double mb = double(large.size()) / (1 << 20);
    std::printf("input: %.1f MB in %lld-byte pieces; %lld payloads, %lld checksum errors, largest buffer %lld bytes\n",
                mb, qlonglong(kPiece), qlonglong(last.payloads), qlonglong(last.errors), qlonglong(last.largestBuffer));
    std::printf("FrameCrc alone, 16 MB: %8.1f ms  (%6.1f MB/s)\n", crcLarge, mb / crcLarge * 1000);
    std::printf("FrameReader,    16 MB: %8.1f ms  (%6.1f MB/s)\n", readerLarge, mb / readerLarge * 1000);
    std::printf("FrameReader,     1 MB: %8.1f ms\n", readerSmall);
    // Both runs cover the same bytes, so this time ratio equals reader MB/s over checksum MB/s.
    std::printf("reader speed / checksum speed: %.2f (aim >= 0.5)\n", crcLarge / readerLarge);
    // The input grows by about 16x, so a ratio near 16 means time grows linearly; the checksum
    // ratio is the baseline.
    std::printf("reader time 16 MB / 1 MB: %.1fx (aim <= 17x); FrameCrc alone: %.1fx\n",
                readerLarge / readerSmall, crcLarge / crcSmall);
    return 0;
}
