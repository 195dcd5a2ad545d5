// The stream's format record, as the audio server sends it in a format packet.
// Whatever the bytes, parsing never fails loudly, and what it reads is written
// back and read again to the same fields.
#include "audio/wave_pipe_format.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView record(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<WavePipeFormat> format = WavePipeFormat::parse(record);
    FUZZ_CHECK(format.has_value() == (record.size() >= WavePipeFormat::ShortSize));
    if (!format)
        return 0;

    const std::optional<WavePipeFormat> again = WavePipeFormat::parse(format->longRecord());
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->formatTag == format->formatTag);
    FUZZ_CHECK(again->samplesPerSec == format->samplesPerSec);
    FUZZ_CHECK(again->bitsPerSample == format->bitsPerSample);
    FUZZ_CHECK(again->numChannels == format->numChannels);
    FUZZ_CHECK(again->hasDriver);
    if (format->hasDriver) {
        FUZZ_CHECK(again->driverMode == format->driverMode);
        FUZZ_CHECK(again->driverLibrary == format->driverLibrary);
    }
    FUZZ_CHECK(format->driverLibrary.size() <= WavePipeFormat::DriverLibraryChars);

    const std::optional<WavePipeFormat> shortForm = WavePipeFormat::parse(format->shortRecord());
    FUZZ_CHECK(shortForm.has_value() && !shortForm->hasDriver);
    FUZZ_CHECK(shortForm->formatTag == format->formatTag);
    return 0;
}
