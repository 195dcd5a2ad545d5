// The link's frame reader on arbitrary bytes. The same bytes are read twice:
// whole, and cut into pieces chosen by the input itself, as TCP may deliver
// them. Once a filler has let every waiting frame go (a short frame waits for
// 14 bytes, a false marker for as many bytes as its length says), both
// readings must have given the same payloads and checksum errors; every
// payload fits a frame, and between pieces the reader holds no more than one
// incomplete frame.
#include "link/frame_codec.h"
#include "link/frame_reader.h"
#include "tests/fuzz/fuzz_check.h"

#include <QList>

#include <cstdint>

namespace {

struct Reading
{
    QList<QByteArray> payloads;
    int checksumErrors = 0;
};

void listen(FrameReader &reader, Reading &reading)
{
    QObject::connect(&reader, &FrameReader::payloadReceived,
                     [&reading](const QByteArray &payload) { reading.payloads.append(payload); });
    QObject::connect(&reader, &FrameReader::checksumError, [&reading] { ++reading.checksumErrors; });
}

// An incomplete frame from its start marker, or fewer than 14 bytes of anything.
constexpr qsizetype kLargestHeldBytes = LinkFrame::Overhead + LinkFrame::MaxPayload - 1;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte seeds the piece sizes; the rest is the stream.
    quint32 state = data[0] * 2654435761u + 1;
    const QByteArrayView stream(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));

    const QByteArray filler(LinkFrame::Overhead + LinkFrame::MaxPayload, 'z');

    Reading whole;
    {
        FrameReader reader;
        listen(reader, whole);
        reader.feed(stream);
        reader.feed(filler);
    }

    Reading pieced;
    FrameReader reader;
    listen(reader, pieced);
    qsizetype at = 0;
    while (at < stream.size()) {
        state = state * 1664525u + 1013904223u;
        // Mostly small pieces, sometimes single bytes, sometimes large ones.
        const qsizetype wanted = (state >> 28) == 0 ? 1 : qsizetype((state >> 16) % 300) + 1;
        const qsizetype piece = qMin(wanted, stream.size() - at);
        reader.feed(stream.sliced(at, piece));
        at += piece;
        FUZZ_CHECK(reader.bufferedBytes() <= kLargestHeldBytes);
    }
    reader.feed(filler);

    FUZZ_CHECK(pieced.payloads == whole.payloads);
    FUZZ_CHECK(pieced.checksumErrors == whole.checksumErrors);
    for (const QByteArray &payload : whole.payloads)
        FUZZ_CHECK(payload.size() <= LinkFrame::MaxPayload);
    return 0;
}
