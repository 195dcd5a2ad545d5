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
// - Lines end with CR, LF or CRLF when read, with CRLF when written.
// - A file larger than maxFileSize, or one that is not a regular file, reads
//   as empty: a settings file is a few hundred bytes, and the bound keeps a
//   wrong path (a device, a huge or binary file) from hanging the start-up.
class IniFile
{
public:
    enum class Encoding { Windows1252, Utf8, Utf8WithBom };

    static constexpr qint64 maxFileSize = 1024 * 1024;

    // Called after the new content is written to the temporary file and before
    // it replaces the old one; returning false abandons the save.
    using CommitGate = std::function<bool()>;

    static IniFile parse(const QByteArray &bytes);
    static IniFile load(const QString &path);

    QByteArray serialize() const;

    // Writes to a temporary file in the same directory, then renames it over
    // the old one: a crash or a full disk leaves either the old file or the
    // new one, never a truncated one. Returns false when nothing was replaced.
    bool save(const QString &path) const;
    bool save(const QString &path, const CommitGate &beforeCommit) const;

    QString value(const QString &section, const QString &key, const QString &fallback = {},
                  bool *found = nullptr) const;
    bool contains(const QString &section, const QString &key) const;

    // Replaces the value in place, or adds the key at the end of its section,
    // or adds the section at the end of the file. Line breaks in the names or
    // the value would split the line and are written as blanks; a key must not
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
