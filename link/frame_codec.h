#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// A link frame: STX, three-digit length, three-digit sequence, payload,
// four-digit checksum over sequence and payload, ETX.
namespace LinkFrame {
inline constexpr char StartMarker = 0x02;
inline constexpr char EndMarker = 0x03;
inline constexpr int LengthOffset = 1;
inline constexpr int SequenceOffset = 4;
inline constexpr int PayloadOffset = 7;
inline constexpr int FieldWidth = 3;
inline constexpr int ChecksumWidth = 4;
// Everything in a frame but its payload.
inline constexpr int Overhead = 12;
// The length field has three decimal digits.
inline constexpr int MaxPayload = 999;
inline constexpr int MaxSequence = 999;
} // namespace LinkFrame

// Nothing when the payload is too long for the length field or the sequence
// does not fit its three digits: a frame is never truncated.
std::optional<QByteArray> buildFrame(int sequence, QByteArrayView payload);
