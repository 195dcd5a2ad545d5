/*
 * Works out how a stream is cut into chunks. The byte rate comes from the sample layout, or from
 * the stated average for compressed formats. The chunks per second are kept at 25 or lowered for
 * PCM, and each chunk is rounded up to whole blocks. sourceChunkBytes reuses the PCM layout to
 * size the compressed chunk.
 */
#include "audio/chunk_size.h"

#include <algorithm>
#include <climits>

namespace {
constexpr qint64 kChunksPerSecond = 25;
constexpr qint64 kFewestChunksPerSecond = 5;
constexpr qint64 kBlockWhenUnknown = 512;
} // namespace

ChunkLayout chunkLayout(const WaveFormat &format, bool pcmSourceSide)
{
    qint64 bytesPerSecond = 0;
    if (!format.isPcm() && format.avgBytesPerSec > 0)
        bytesPerSecond = format.avgBytesPerSec;
    else
        bytesPerSecond = qint64(std::max(format.bitsPerSample, 8)) * std::max(format.channels, 1)
                         * std::max(format.samplesPerSec, 1000) / 8;

    qint64 chunksPerSecond = kChunksPerSecond;
    // For example, 16-bit mono at 11,115 Hz gives 22,230 B/s. That is not a multiple of 25 but is
    // already one of 5, so the count falls to 10, the first that divides both 22,230 and 1000. The
    // loop always ends, since 5 divides both once the rate is a multiple of 5.
    if (pcmSourceSide && format.isPcm() && bytesPerSecond % kChunksPerSecond != 0) {
        if (bytesPerSecond % 5 != 0)
            bytesPerSecond += 5 - bytesPerSecond % 5;
        while (chunksPerSecond > kFewestChunksPerSecond
               && (bytesPerSecond % chunksPerSecond != 0 || 1000 % chunksPerSecond != 0))
            --chunksPerSecond;
    }

    const qint64 block = format.blockAlign > 0 ? format.blockAlign : kBlockWhenUnknown;
    // Rounds up to whole blocks: 2,223 bytes a chunk with 2-byte blocks becomes 2,224.
    const qint64 chunk = (bytesPerSecond / chunksPerSecond + block - 1) / block * block;
    return ChunkLayout{int(std::min<qint64>(bytesPerSecond, INT_MAX)), int(chunksPerSecond),
                       int(std::min<qint64>(chunk, INT_MAX))};
}

int sourceChunkBytes(const WaveFormat &compressed, const WaveFormat &pcm)
{
    const qint64 pcmFrameBytes = qint64(pcm.channels) * pcm.bitsPerSample / 8;
    if (pcmFrameBytes <= 0 || compressed.samplesPerSec <= 0)
        return 0;
    // For example, GSM 6.10 against 16-bit mono at 8 kHz: 640-byte chunks hold 320 samples, which
    // is one 65-byte block.
    const qint64 samples = chunkLayout(pcm, true).chunkBytes / pcmFrameBytes;
    const qint64 samplesPerBlock = std::max(compressed.samplesPerBlock, 1);
    // A stream of frames (block align 1 for many samples) counts its frames
    // at the format's byte rate.
    const qint64 blockBytes =
        compressed.blockAlign > 1 || samplesPerBlock == 1
            ? std::max(compressed.blockAlign, 1)
            : (samplesPerBlock * compressed.avgBytesPerSec + compressed.samplesPerSec - 1) / compressed.samplesPerSec;
    const qint64 blocks = std::max<qint64>((samples + samplesPerBlock - 1) / samplesPerBlock, 1);
    return int(std::min<qint64>(blocks * std::max<qint64>(blockBytes, 1), INT_MAX));
}
