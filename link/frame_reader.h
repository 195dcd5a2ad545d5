// FrameReader: cuts the verified payloads out of the bytes received on the link
// and hands each one on, synchronously and in arrival order.
//
// How it reads:
// - Nothing is looked at while fewer than 14 bytes are buffered, so a complete
//   frame of 12 or 13 bytes (empty or one-byte payload) waits for more data.
//   The site server keeps talking, so such a frame is only delayed.
// - A frame whose start has arrived but not its end is kept and completed by
//   later data; it is never taken for a checksum error.
// - Bytes in front of a start marker are dropped as soon as the marker is seen
//   (they would go with the frame behind it anyway), so 14 bytes are then
//   counted from that marker.
// - A length field that is not three decimal digits, or a checksum that does not
//   equal the one computed (exactly: lower-case hex digits do not match), gives
//   up THAT START MARKER ONLY: the search for the next marker starts at the byte
//   after it, so a good frame behind a false start marker is still found. A
//   false marker with a plausible length delays the frames behind it until that
//   many bytes have arrived, but loses none of them.
// - 14 bytes or more without any start marker are dropped.
// - The end marker's place is consumed without looking at its value, and the
//   received sequence number only serves in the checksum.
// - checksumError() fires once per frame refused on its checksum; a bad length
//   field is not a frame and fires nothing.
//
// Cost and memory: each feed() appends once and compacts once; frames are
// consumed by moving an offset, never by erasing from the front one at a time.
// Between two feed() calls the buffer holds at most one incomplete frame from
// its start marker (at most 1,010 bytes) or fewer than 14 bytes of anything.
//
// Re-entrancy: the read position moves past a frame before payloadReceived() is
// emitted, and nothing held across the emission points into the buffer, so a
// slot may call feed() again (a nested event loop, a test): the nested call goes
// on from where the outer one stood and the payloads still come out in order.
// A slot that throws leaves the reader consistent; the frame counts as read.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>

class FrameReader : public QObject
{
    Q_OBJECT

public:
    // The shortest buffer the reader looks into.
    static constexpr qsizetype MinimumBuffered = 14;

    explicit FrameReader(QObject *parent = nullptr);

    void feed(QByteArrayView piece);

    qsizetype bufferedBytes() const { return m_buffer.size() - m_readPosition; }

signals:
    // The payload's raw Windows-1252 bytes.
    void payloadReceived(const QByteArray &payload);
    void checksumError();

private:
    enum class Step { Continue, NeedMoreData };

    Step readAt(qsizetype start);
    void compact();

    QByteArray m_buffer;
    qsizetype m_readPosition = 0;
};
