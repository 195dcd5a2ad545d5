// The audio decoder chosen by wave format tag, on a format and data that come
// from the stream. The first input byte picks how the format is made:
//  - even: as the codec stage makes it, from a 20-byte format record (tag,
//    rate, bits, channels) followed by the data, decoded source chunk by
//    source chunk with the undecoded rest carried to the next chunk;
//  - odd: every field of the compressed format taken from the input (any tag
//    of the panel's decoder table), the data fed in pieces.
// Decoding either succeeds on a prefix of its input or says it failed, and the
// PCM it gives is whole samples of the format asked for.
#include "audio/audio_decoder.h"
#include "audio/chunk_size.h"
#include "audio/compressed_format.h"
#include "audio/decoder_table.h"
#include "audio/wave_pipe_format.h"
#include "tests/fuzz/fuzz_check.h"

#include <QtEndian>

#include <cstdint>

namespace {

// The most bytes a decoder keeps back for want of the rest of a block or frame.
qsizetype largestWait(const WaveFormat &source)
{
    const TagDecoder *decoder = decoderForWaveTag(source.tag, source.bitsPerSample);
    if (decoder && decoder->framing == Framing::FirstByte)
        return qsizetype(g7231FrameBytes(0)) * source.channels;
    return qMax(source.blockAlign, 1);
}

// `wholeChunks`: the pieces are the codec stage's chunks, which always hold
// at least one block; a decoder that then takes nothing would keep the stage
// decoding the same bytes for ever.
void decodeInPieces(AudioDecoder &decoder, const WaveFormat &source, const WaveFormat &pcm, QByteArrayView data,
                    int pieceBytes, bool wholeChunks)
{
    QByteArray pending;
    QByteArray out;
    qsizetype at = 0;
    while (at < data.size()) {
        // The codec stage tops its chunk up to the full size each time.
        const qsizetype wanted = wholeChunks ? pieceBytes - pending.size() : pieceBytes;
        const qsizetype piece = qMin<qsizetype>(wanted, data.size() - at);
        pending.append(data.sliced(at, piece));
        at += piece;
        out.resize(0);
        const qsizetype used = decoder.decode(pending, out);
        if (used < 0)
            return;
        FUZZ_CHECK(used <= pending.size());
        FUZZ_CHECK(pcm.blockAlign > 0 && out.size() % pcm.blockAlign == 0);
        if (wholeChunks && pending.size() >= pieceBytes)
            FUZZ_CHECK(used > 0);
        pending.remove(0, used);
        // Less than a block or frame is left over for the next call.
        FUZZ_CHECK(pending.size() < largestWait(source) + pieceBytes);
    }
}

void asTheCodecStageDoes(QByteArrayView input)
{
    const std::optional<WavePipeFormat> record = WavePipeFormat::parse(input);
    if (!record || !record->isPlayable())
        return;
    const WaveFormat pcm =
        WaveFormat::pcm(int(record->samplesPerSec), int(record->bitsPerSample), int(record->numChannels));
    const std::optional<WaveFormat> compressed =
        suggestedCompressedFormat(quint16(record->formatTag), pcm.samplesPerSec, pcm.bitsPerSample, pcm.channels);
    if (!compressed)
        return;
    std::unique_ptr<AudioDecoder> decoder = AudioDecoder::open(*compressed, pcm);
    if (!decoder)
        return;
    const int sourceChunk = sourceChunkBytes(*compressed, pcm);
    FUZZ_CHECK(sourceChunk > 0);
    decodeInPieces(*decoder, *compressed, pcm, input.sliced(WavePipeFormat::ShortSize), sourceChunk, true);
}

void withEveryFieldGiven(QByteArrayView input)
{
    constexpr int kHeader = 14;
    if (input.size() < kHeader)
        return;
    const auto *bytes = reinterpret_cast<const uchar *>(input.data());
    WaveFormat source;
    source.tag = qFromLittleEndian<quint16>(bytes);
    source.channels = 1 + bytes[2] % 8;
    source.samplesPerSec = int(qFromLittleEndian<quint32>(bytes + 3) % 400000);
    source.blockAlign = qFromLittleEndian<quint16>(bytes + 7);
    source.bitsPerSample = bytes[9];
    source.samplesPerBlock = qFromLittleEndian<quint16>(bytes + 10);
    source.avgBytesPerSec = source.blockAlign * 50;
    static constexpr int kPcmBits[] = {8, 16, 24, 32};
    const WaveFormat pcm = WaveFormat::pcm(qMax(source.samplesPerSec, 1), kPcmBits[bytes[12] % 4], source.channels);
    std::unique_ptr<AudioDecoder> decoder = AudioDecoder::open(source, pcm);
    if (!decoder)
        return;
    decodeInPieces(*decoder, source, pcm, input.sliced(kHeader), 1 + bytes[13] * 8, false);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArrayView input(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    if (data[0] % 2 == 0)
        asTheCodecStageDoes(input);
    else
        withEveryFieldGiven(input);
    return 0;
}
