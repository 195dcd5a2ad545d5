/*
 * Builds one link frame by appending, in order, the start marker, the zero-padded length and
 * sequence digits, the payload, the checksum and the end marker to a buffer reserved to its final
 * size.
 */
#include "link/frame_codec.h"

#include "link/frame_crc.h"

namespace {

void appendThreeDigits(QByteArray &out, int value)
{
    // The callers keep value in 0..999; for example, 42 becomes "042".
    out.append(char('0' + value / 100));
    out.append(char('0' + value / 10 % 10));
    out.append(char('0' + value % 10));
}

} // namespace

std::optional<QByteArray> buildFrame(int sequence, QByteArrayView payload)
{
    // Checked up front so that nothing is built for an input the three-digit fields cannot hold.
    if (payload.size() > LinkFrame::MaxPayload || sequence < 0 || sequence > LinkFrame::MaxSequence)
        return std::nullopt;

    QByteArray frame;
    frame.reserve(LinkFrame::Overhead + payload.size());
    frame.append(LinkFrame::StartMarker);
    appendThreeDigits(frame, int(payload.size()));
    appendThreeDigits(frame, sequence);
    frame.append(payload);
    // The checksum covers the sequence field and the payload, now contiguous.
    const QByteArrayView covered = QByteArrayView(frame).sliced(LinkFrame::SequenceOffset);
    frame.append(FrameCrc(covered));
    frame.append(LinkFrame::EndMarker);
    return frame;
}
