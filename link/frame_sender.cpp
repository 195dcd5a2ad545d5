/*
 * Sends each payload by first taking the next sequence number, then encoding the text as
 * Windows-1252 and framing it, and writing it only when the connected predicate says yes. Each
 * outcome bumps exactly one counter.
 */
#include "link/frame_sender.h"

#include "common/windows1252.h"
#include "link/frame_codec.h"

#include <utility>

FrameSender::FrameSender(ConnectedPredicate isConnected, FrameWriter write)
    : m_isConnected(std::move(isConnected))
    , m_write(std::move(write))
{
}

void FrameSender::send(const QString &payload)
{
    const int sequence = takeSequence();
    const std::optional<QByteArray> frame = buildFrame(sequence, toWindows1252(payload));
    if (!frame) {
        ++m_oversizeDropped;
        return;
    }
    if (!m_isConnected || !m_isConnected()) {
        ++m_droppedWhileDown;
        return;
    }
    if (m_write && m_write(*frame))
        ++m_framesWritten;
    else
        ++m_writeFailures;
}

int FrameSender::takeSequence()
{
    const int sequence = m_sequence;
    // Wraps 255 back to 0.
    m_sequence = (m_sequence + 1) % SequenceModulus;
    return sequence;
}
