#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

// The one way the panel sends a payload: numbers it, frames it
// and hands the whole frame to the link in a single write, but only while the
// link is up. Nothing is queued: a command given while the link is down is
// lost, as is one too long to frame, and either way its sequence number is
// used up, so the numbers seen by the site server reveal the gap.
class FrameSender
{
public:
    using ConnectedPredicate = std::function<bool()>;
    // Returns false when the link refused the bytes.
    using FrameWriter = std::function<bool(const QByteArray &frame)>;

    static constexpr int SequenceModulus = 256;

    FrameSender(ConnectedPredicate isConnected, FrameWriter write);

    void send(const QString &payload);

    // The number the next payload will carry: 0 at start-up, then 0..255
    // round and round; a reconnection does not reset it.
    int sequence() const { return m_sequence; }

    quint64 framesWritten() const { return m_framesWritten; }
    quint64 droppedWhileDown() const { return m_droppedWhileDown; }
    quint64 oversizeDropped() const { return m_oversizeDropped; }
    quint64 writeFailures() const { return m_writeFailures; }

private:
    int takeSequence();

    ConnectedPredicate m_isConnected;
    FrameWriter m_write;
    int m_sequence = 0;
    quint64 m_framesWritten = 0;
    quint64 m_droppedWhileDown = 0;
    quint64 m_oversizeDropped = 0;
    quint64 m_writeFailures = 0;
};
