#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// An INI file read and written in the manner of the Windows profile functions,
// so that a file edited by hand, or written by another program, keeps
// everything we do not touch.
//
// - "[name]" opens a section (the name is what lies between "[" and the last
//   "]", without surrounding blanks); "key=value" is a key of the section
//   above it. Sections and keys are matched without regard to letter case.
//   When a name appears twice the first match wins, in file order.
// - The key is trimmed of blanks; the value is everything after the first
//   "=", exactly as written: surrounding blanks and double quotes are part of
//   it. We write "key=value" ourselves, and texts with significant trailing
//   blanks come back unchanged, which stripping would not allow.
// - Every other line (comments, blank lines, keys above the first section, a
//   "[" without "]") is kept as it is and written back in place.
// - Bytes are Windows-1252, unless the file starts with a UTF-8 byte order
//   mark or is valid UTF-8 holding non-ASCII bytes: then it is read as UTF-8
//   and written back the same way, mark included if it had one.
// - Lines end with CR, LF or CRLF when read, with CRLF when written. A last
//   line without its line break (a file cut short by a crash) is a line like
//   the others; a UTF-8 file cut inside its last character loses only that
//   character.
// - read() tells a file read whole from one it could not read whole, so that
//   whoever saves over the latter can keep it first (see ReadOutcome).
// - Saved files are readable and writable by their owner only, whatever the
//   umask or the permissions of the file they replace: a settings file holds
//   the user's e-mail address.
class IniFile
{
public:
    enum class Encoding { Windows1252, Utf8, Utf8WithBom };

    // A settings file is a few hundred bytes. Anything larger is not ours, and
    // its size is looked at before a byte of it is read, so a huge file costs
    // neither time nor memory.
    static constexpr qint64 maxFileSize = 1024 * 1024;

    enum class ReadOutcome {
        Missing, // nothing at the path: a save creates the file
        Whole,   // every line was read; saving keeps what we do not know
        // Something is at the path that was not read whole: not a regular file
        // (a directory, a device, a pipe, a dangling link), larger than
        // maxFileSize, not readable (permissions, an I/O error), or not text
        // (a NUL byte or another control character than tab, line feed,
        // vertical tab, form feed and carriage return: random or binary bytes,
        // or UTF-16). Its values are not used, and saving over it would lose it.
        Unreadable,
    };
    struct ReadResult;

    // Called after the new content is written to the temporary file and before
    // it replaces the old one; returning false abandons the save.
    using CommitGate = std::function<bool()>;

    static IniFile parse(const QByteArray &bytes);
    static ReadResult read(const QString &path);
    // The file read, or an empty one when it was not read whole.
    static IniFile load(const QString &path);

    QByteArray serialize() const;

    // Writes to a temporary file in the same directory, then renames it over
    // the old one: a crash or a full disk leaves either the old file or the
    // new one, never a truncated one. The new file has mode 0600. Returns false
    // when nothing was replaced.
    bool save(const QString &path) const;
    bool save(const QString &path, const CommitGate &beforeCommit) const;

    QString value(const QString &section, const QString &key, const QString &fallback = {},
                  bool *found = nullptr) const;
    bool contains(const QString &section, const QString &key) const;

    // Replaces the value in place, or adds the key at the end of its section,
    // or adds the section at the end of the file. Control characters other than
    // the tab in the names or the value (a line break would split the line, a
    // NUL would make the file unreadable) are written as blanks; a key must not
    // hold "=" (the panel's keys are fixed and never do).
    void setValue(const QString &section, const QString &key, const QString &value);

    Encoding encoding() const { return m_encoding; }

private:
    struct Line
    {
        enum class Kind { Section, Key, Verbatim };
        Kind kind = Kind::Verbatim;
        // Section and Verbatim: the whole line. Key: the line up to and
        // including the "=", so that its spacing survives a change of value.
        QString text;
        QString name;  // section or key name, trimmed
        QString value; // Key only
    };

    static Line parseLine(const QString &text);
    static bool sameName(const QString &a, const QString &b);

    qsizetype indexOfKey(const QString &section, const QString &key) const;

    QList<Line> m_lines;
    Encoding m_encoding = Encoding::Windows1252;
};

struct IniFile::ReadResult
{
    ReadOutcome outcome = ReadOutcome::Missing;
    IniFile file;    // empty unless the outcome is Whole
    QString problem; // why the file is Unreadable, in words for a warning
};
