#include "common/ini_file.h"

#include "common/windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char utf8Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype utf8BomSize = 3;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only spaces and tabs: a no-break space (byte 0xA0) is a character of the name.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// Line breaks would split the line; any other control character but the tab
// would make the file one that read() refuses as not text at the next start.
QString withoutControlCharacters(QString text)
{
    for (QChar &c : text) {
        if (c.unicode() < 0x20 && c != u'\t')
            c = u' ';
    }
    return text;
}

bool hasNonAscii(QByteArrayView bytes)
{
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) >= 0x80)
            return true;
    }
    return false;
}

// Text files hold no NUL and no control character but the layout ones.
bool isText(const QByteArray &bytes)
{
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r')
            return false;
    }
    return true;
}

// A file cut in the middle of its last character (a crash while it was being
// written) is still the UTF-8 file it was: the cut character goes, the rest
// stays. Anything else, including a Windows-1252 file, comes back unchanged.
QByteArrayView withoutCutCharacter(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(bytes[size - back]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for the lead
        const qsizetype needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return needed > back ? bytes.first(size - back) : bytes;
    }
    return bytes;
}

QString describeError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the descriptor when the read is over, whichever way it ends.
struct Descriptor
{
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Up to `limit` bytes, up to the end of the file; nothing on a read error.
std::optional<QByteArray> readAtMost(int fd, qsizetype limit, QString *problem)
{
    QByteArray bytes(limit, Qt::Uninitialized);
    qsizetype filled = 0;
    while (filled < limit) {
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(limit - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *problem = describeError(errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.truncate(filled);
    return bytes;
}

QList<QString> splitLines(const QString &text)
{
    QList<QString> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace

IniFile IniFile::parse(const QByteArray &bytes)
{
    IniFile file;
    QString text;
    const QByteArrayView uncut = withoutCutCharacter(bytes);
    if (bytes.startsWith(utf8Bom)) {
        file.m_encoding = Encoding::Utf8WithBom;
        // Only our mark is taken off: a second one belongs to the first line,
        // as a hand-edited file may have it, and is written back.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        text = decoder.decode(uncut.sliced(std::min(utf8BomSize, uncut.size())));
    } else if (hasNonAscii(uncut) && uncut.isValidUtf8()) {
        file.m_encoding = Encoding::Utf8;
        text = QString::fromUtf8(uncut);
    } else {
        text = fromWindows1252(bytes);
    }
    const QList<QString> lines = splitLines(text);
    file.m_lines.reserve(lines.size());
    for (const QString &line : lines)
        file.m_lines.append(parseLine(line));
    return file;
}

IniFile::ReadResult IniFile::read(const QString &path)
{
    ReadResult result;
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat entry {};
    if (::lstat(nativePath.constData(), &entry) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return result;
        result.outcome = ReadOutcome::Unreadable;
        result.problem = describeError(errno);
        return result;
    }
    result.outcome = ReadOutcome::Unreadable;

    // Non-blocking, so that a pipe put there cannot hold the start-up; what was
    // opened is then checked, not what the name pointed to a moment before.
    Descriptor file{::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        result.problem = describeError(errno);
        return result;
    }
    if (::fstat(file.fd, &entry) != 0) {
        result.problem = describeError(errno);
        return result;
    }
    if (!S_ISREG(entry.st_mode)) {
        result.problem = QStringLiteral("not a regular file");
        return result;
    }
    if (entry.st_size > maxFileSize) {
        result.problem = QStringLiteral("larger than %1 bytes").arg(maxFileSize);
        return result;
    }

    // One byte more than the limit shows a file that grew meanwhile.
    const std::optional<QByteArray> bytes = readAtMost(file.fd, maxFileSize + 1, &result.problem);
    if (!bytes)
        return result;
    if (bytes->size() > maxFileSize) {
        result.problem = QStringLiteral("larger than %1 bytes").arg(maxFileSize);
        return result;
    }
    if (!isText(*bytes)) {
        result.problem = QStringLiteral("not a text file");
        return result;
    }
    // Marked UTF-8 but not UTF-8: reading it would change the bytes it has.
    if (bytes->startsWith(utf8Bom) && !withoutCutCharacter(*bytes).sliced(utf8BomSize).isValidUtf8()) {
        result.problem = QStringLiteral("not UTF-8 after its byte order mark");
        return result;
    }
    result.outcome = ReadOutcome::Whole;
    result.file = parse(*bytes);
    return result;
}

IniFile IniFile::load(const QString &path)
{
    return read(path).file;
}

IniFile::Line IniFile::parseLine(const QString &text)
{
    Line line;
    line.text = text;
    qsizetype first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    if (first == text.size() || text[first] == u';')
        return line;
    if (text[first] == u'[') {
        const qsizetype close = text.lastIndexOf(u']');
        if (close > first) {
            line.kind = Line::Kind::Section;
            line.name = trimBlanks(text.mid(first + 1, close - first - 1));
        }
        return line;
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return line;
    line.kind = Line::Kind::Key;
    line.text = text.left(equals + 1);
    line.name = trimBlanks(text.left(equals));
    line.value = text.mid(equals + 1);
    return line;
}

bool IniFile::sameName(const QString &a, const QString &b)
{
    // Qt compares case-folded characters, so "GÉNÉRAL" matches "Général".
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QByteArray IniFile::serialize() const
{
    QString text;
    for (const Line &line : m_lines) {
        text += line.text;
        if (line.kind == Line::Kind::Key)
            text += line.value;
        text += u"\r\n";
    }
    switch (m_encoding) {
    case Encoding::Windows1252:
        return toWindows1252(text);
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf8WithBom:
        return QByteArray(utf8Bom) + text.toUtf8();
    }
    return {};
}

bool IniFile::save(const QString &path) const
{
    return save(path, {});
}

bool IniFile::save(const QString &path, const CommitGate &beforeCommit) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Before the first byte is written: the temporary file starts with the
    // umask's permissions, or those of the file it replaces.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    const QByteArray bytes = serialize();
    if (file.write(bytes) != bytes.size() || (beforeCommit && !beforeCommit())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

qsizetype IniFile::indexOfKey(const QString &section, const QString &key) const
{
    const QString wantedSection = trimBlanks(section);
    const QString wantedKey = trimBlanks(key);
    bool inWantedSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Line::Kind::Section)
            inWantedSection = sameName(line.name, wantedSection);
        else if (inWantedSection && line.kind == Line::Kind::Key && sameName(line.name, wantedKey))
            return i;
    }
    return -1;
}

QString IniFile::value(const QString &section, const QString &key, const QString &fallback,
                       bool *found) const
{
    const qsizetype index = indexOfKey(section, key);
    if (found)
        *found = index >= 0;
    return index >= 0 ? m_lines[index].value : fallback;
}

bool IniFile::contains(const QString &section, const QString &key) const
{
    return indexOfKey(section, key) >= 0;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString cleanValue = withoutControlCharacters(value);
    if (const qsizetype index = indexOfKey(section, key); index >= 0) {
        m_lines[index].value = cleanValue;
        return;
    }

    const QString sectionName = trimBlanks(withoutControlCharacters(section));
    const QString keyName = trimBlanks(withoutControlCharacters(key));
    Line newKey;
    newKey.kind = Line::Kind::Key;
    newKey.text = keyName + u'=';
    newKey.name = keyName;
    newKey.value = cleanValue;

    // After the last key of the section (or its header), so that the blank
    // lines and comments that lead into the next section stay with it.
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Line::Kind::Section) {
            if (insertAt >= 0)
                break;
            if (sameName(line.name, sectionName))
                insertAt = i + 1;
        } else if (insertAt >= 0 && line.kind == Line::Kind::Key) {
            insertAt = i + 1;
        }
    }
    if (insertAt >= 0) {
        m_lines.insert(insertAt, newKey);
        return;
    }

    Line header;
    header.kind = Line::Kind::Section;
    header.text = u'[' + sectionName + u']';
    header.name = sectionName;
    m_lines.append(header);
    m_lines.append(newKey);
}
