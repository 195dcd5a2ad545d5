// The file name the site server announces for the download. Any bytes, read
// as the link's Windows-1252, get a verdict; a name accepted is one plain file
// that stays inside the folder it is saved in and cannot break an FTP command.
#include "common/windows1252.h"
#include "tests/fuzz/fuzz_check.h"
#include "transfer/remote_name.h"

#include <QDir>

#include <algorithm>

#include <cstdint>

namespace {

bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name = fromWindows1252(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const RemoteNameVerdict verdict = checkRemoteName(name);
    if (verdict != RemoteNameVerdict::Accepted) {
        FUZZ_CHECK(!refusalReason(verdict).isEmpty());
        return 0;
    }
    FUZZ_CHECK(!name.isEmpty() && name.size() <= maxRemoteNameLength);
    FUZZ_CHECK(!name.contains(u'/') && !name.contains(u'\\'));
    FUZZ_CHECK(std::none_of(name.begin(), name.end(), isControl));

    const QString folder = QStringLiteral("/home/station/Téléchargements");
    const QString path = QDir::cleanPath(QDir(folder).filePath(name));
    FUZZ_CHECK(path.startsWith(folder + u'/'));
    FUZZ_CHECK(QDir(folder).relativeFilePath(path) == name);
    return 0;
}
