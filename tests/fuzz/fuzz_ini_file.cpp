// The settings file reader on any bytes. Reading what we wrote gives back what
// we read, so a second save changes nothing; and a value the panel sets is
// read back exactly, whatever the rest of the file holds.
#include "common/ini_file.h"
#include "tests/fuzz/fuzz_check.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    IniFile file = IniFile::parse(bytes);
    const QByteArray written = file.serialize();
    const IniFile reread = IniFile::parse(written);
    FUZZ_CHECK(reread.serialize() == written);
    FUZZ_CHECK(reread.encoding() == file.encoding());

    // A call sign in plain ASCII survives whatever surrounds it.
    QString callSign;
    for (qsizetype i = 0; i < qMin<qsizetype>(bytes.size(), 12); ++i)
        callSign.append(QChar(u' ' + char16_t(quint8(bytes[i]) % 95)));
    file.setValue(QStringLiteral("Général"), QStringLiteral("Indicatif"), callSign);
    const IniFile saved = IniFile::parse(file.serialize());
    FUZZ_CHECK(saved.value(QStringLiteral("Général"), QStringLiteral("Indicatif")) == callSign);
    return 0;
}
