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
    if (pcmSourceSide && format.isPcm() && bytesPerSecond % kChunksPerSecond != 0) {
        if (bytesPerSecond % 5 != 0)
            bytesPerSecond += 5 - bytesPerSecond % 5;
        while (chunksPerSecond > kFewestChunksPerSecond
               && (bytesPerSecond % chunksPerSecond != 0 || 1000 % chunksPerSecond != 0))
            --chunksPerSecond;
    }

    const qint64 block = format.blockAlign > 0 ? format.blockAlign : kBlockWhenUnknown;
    const qint64 chunk = (bytesPerSecond / chunksPerSecond + block - 1) / block * block;
    return ChunkLayout{int(std::min<qint64>(bytesPerSecond, INT_MAX)), int(chunksPerSecond),
                       int(std::min<qint64>(chunk, INT_MAX))};
}
