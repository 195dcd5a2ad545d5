/*
 * Accumulates received bytes and scans them for frames. feed() appends, then repeatedly finds the
 * next start marker from m_readPosition and lets readAt() try a frame there, stopping when too
 * little is buffered or a frame is incomplete. readAt() either moves m_readPosition past a bad
 * marker or a whole frame, or leaves it on the marker to wait for more data. compact() then drops
 * the consumed prefix once per feed().
 */
#include "link/frame_reader.h"

#include "link/frame_codec.h"
#include "link/frame_crc.h"

namespace {

// -1 unless the three bytes are decimal digits.
int parseLengthField(const char *field)
{
    int value = 0;
    for (int i = 0; i < LinkFrame::FieldWidth; ++i) {
        const char c = field[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

FrameReader::FrameReader(QObject *parent)
    : QObject(parent)
{
}

void FrameReader::feed(QByteArrayView piece)
{
    m_buffer.append(piece);
    while (bufferedBytes() >= MinimumBuffered) {
        const qsizetype marker = m_buffer.indexOf(LinkFrame::StartMarker, m_readPosition);
        if (marker < 0) {
            // With no marker anywhere, everything buffered counts as consumed, and compact()
            // empties the buffer.
            m_readPosition = m_buffer.size();
            break;
        }
        if (readAt(marker) == Step::NeedMoreData)
            break;
    }
    compact();
}

FrameReader::Step FrameReader::readAt(qsizetype start)
{
    const qsizetype available = m_buffer.size() - start;
    // Fewer than seven bytes from the marker means the length field has not fully arrived.
    if (available < LinkFrame::PayloadOffset) {
        m_readPosition = start;
        return Step::NeedMoreData;
    }
    const int length = parseLengthField(m_buffer.constData() + start + LinkFrame::LengthOffset);
    if (length < 0) {
        m_readPosition = start + 1;
        return Step::Continue;
    }
    // A length of 5 gives a frame of 12 + 5 = 17 bytes, all of which must be buffered before the
    // checksum is tried.
    const qsizetype frameSize = LinkFrame::Overhead + length;
    if (available < frameSize) {
        m_readPosition = start;
        return Step::NeedMoreData;
    }

    const QByteArrayView frame(m_buffer.constData() + start, frameSize);
    const QByteArrayView covered = frame.sliced(LinkFrame::SequenceOffset, LinkFrame::FieldWidth + length);
    const QByteArrayView received = frame.sliced(LinkFrame::PayloadOffset + length, LinkFrame::ChecksumWidth);
    if (!frameCrcMatches(frameCrcValue(covered), received)) {
        m_readPosition = start + 1;
        emit checksumError();
        return Step::Continue;
    }

    // Copy before moving on: a slot may feed again and compact the buffer.
    const QByteArray payload(frame.constData() + LinkFrame::PayloadOffset, length);
    m_readPosition = start + frameSize;
    emit payloadReceived(payload);
    return Step::Continue;
}

void FrameReader::compact()
{
    if (m_readPosition == 0)
        return;
    if (m_readPosition >= m_buffer.size())
        m_buffer.clear();
    else
        m_buffer.remove(0, m_readPosition);
    m_readPosition = 0;
}
