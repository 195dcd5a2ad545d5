/*
 * Maps the station settings to and from an INI file through tables of keys. Each row pairs a
 * section and key name with a function that writes the field as text and one that reads it back.
 * load starts from a default StationSettings and lets readKeys overwrite each field whose key the
 * file holds. save re-reads the file, writes every station key, writes a panel option only when
 * needed, and saves. A file that could not be read is first renamed to a free backup name, and
 * nothing is written if that rename fails.
 */
#include "app/station_settings.h"

#include "common/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

// Section names shared by reading and writing, so a key is looked up in the section it was saved
// under.
constexpr QStringView generalSection = u"Général";
constexpr QStringView systemSection = u"Système";
constexpr QStringView displaySection = u"Affichage";
constexpr QStringView journalSection = u"Journal";

// Decimal only, blanks around the number allowed; anything else (including a
// number too large for an int) does not convert.
std::optional<int> toInteger(const QString &text)
{
    // ok stays false on any failure, which becomes nullopt rather than the 0 that toInt gives
    // then.
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// One row per key, in the order the file is read and a new file is written.
// fromText is called only for a key present in the file.
struct SettingsKey
{
    QStringView section;
    QStringView key;
    // Plain function pointers, so a row can be built at compile time; the captureless lambdas in
    // textKey and boundedKey convert to them.
    QString (*toText)(const StationSettings &);
    void (*fromText)(StationSettings &, const QString &);
};

// The member pointer is a template argument, so each field gets its own pair of functions without
// captured state.
template <QString StationSettings::*member>
constexpr SettingsKey textKey(QStringView section, QStringView key)
{
    return {section, key, [](const StationSettings &s) { return s.*member; },
            [](StationSettings &s, const QString &text) { s.*member = text; }};
}

QString refreshToText(const StationSettings &s)
{
    return QString::number(s.refreshMs);
}

void refreshFromText(StationSettings &s, const QString &text)
{
    // Any whole number is kept as it is, zero or negative included; text that does not convert
    // gives the default 1000.
    s.refreshMs = toInteger(text).value_or(StationSettings{}.refreshMs);
}

// A switch written "1" or "0"; any other number reads as on, text as its default.
template <bool StationSettings::*member>
QString switchToText(const StationSettings &s)
{
    return s.*member ? QStringLiteral("1") : QStringLiteral("0");
}

template <bool StationSettings::*member>
void switchFromText(StationSettings &s, const QString &text)
{
    const std::optional<int> number = toInteger(text);
    s.*member = number ? *number != 0 : StationSettings{}.*member;
}

template <bool StationSettings::*member>
constexpr SettingsKey switchKey(QStringView section, QStringView key)
{
    return {section, key, switchToText<member>, switchFromText<member>};
}

// A whole number within its bounds; anything else reads as its default.
template <int StationSettings::*member, int lowest, int highest>
constexpr SettingsKey boundedKey(QStringView section, QStringView key)
{
    return {section, key, [](const StationSettings &s) { return QString::number(s.*member); },
            [](StationSettings &s, const QString &text) {
                const std::optional<int> number = toInteger(text);
                // Both bounds are inclusive. Example for journalRetentionDays (1 to 3650): "3650"
                // is kept, while "0" or "3651" gives 365, the default.
                s.*member = number && *number >= lowest && *number <= highest ? *number : StationSettings{}.*member;
            }};
}

// This order is the order of the keys in a new file, and save writes every row each time.
constexpr std::array<SettingsKey, 12> settingsKeys = {
    textKey<&StationSettings::callSign>(generalSection, u"Indicatif"),
    textKey<&StationSettings::locator>(generalSection, u"Locator"),
    textKey<&StationSettings::email>(generalSection, u"Email"),
    textKey<&StationSettings::locality>(generalSection, u"Localite"),
    textKey<&StationSettings::firstName>(generalSection, u"Prenom"),
    textKey<&StationSettings::relayAddress>(systemSection, u"Adresse Ip Relais"),
    textKey<&StationSettings::videoServerAddress>(systemSection, u"Adresse Serveur Video"),
    textKey<&StationSettings::audioServerAddress>(systemSection, u"Adresse Serveur Audio"),
    textKey<&StationSettings::ftpAddress>(systemSection, u"Adresse Ip ftp"),
    SettingsKey{systemSection, u"Raffraichissement", refreshToText, refreshFromText},
    switchKey<&StationSettings::beepOnMessage>(systemSection, u"Bip"),
    textKey<&StationSettings::audioInput>(systemSection, u"Entrée Audio"),
};

// The panel's own options: a file with the twelve keys alone stays as it is
// while they keep their defaults.
constexpr std::array optionKeys = {
    switchKey<&StationSettings::markStaleValues>(displaySection, u"Valeurs non actualisées"),
    switchKey<&StationSettings::desktopNotifications>(displaySection, u"Notifications"),
    boundedKey<&StationSettings::journalRetentionDays, StationSettings::MinJournalRetentionDays,
               StationSettings::MaxJournalRetentionDays>(journalSection, u"Conservation en jours"),
    boundedKey<&StationSettings::journalMaxMiB, StationSettings::MinJournalMaxMiB,
               StationSettings::MaxJournalMaxMiB>(journalSection, u"Taille maximale en Mio"),
};

// A template on Count because the two tables differ in size; a key absent from the file is
// skipped, so its field keeps the value settings already held.
template <std::size_t Count>
void readKeys(const IniFile &file, const std::array<SettingsKey, Count> &keys, StationSettings &settings)
{
    for (const SettingsKey &entry : keys) {
        bool found = false;
        // The empty default is never used: found tells a missing key from one present with an
        // empty value, so "Email=" does set email to empty.
        const QString text = file.value(entry.section.toString(), entry.key.toString(), {}, &found);
        if (found)
            entry.fromText(settings, text);
    }
}

// Renames `from` to `to` unless `to` exists: a rename keeps every byte and
// costs nothing whatever the size, and works on a directory too. Returns 0 or
// the errno value.
int renameWithoutReplacing(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // RENAME_NOREPLACE makes the check for an existing target and the rename a single step.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    // EINVAL or ENOSYS means the flag or the call is not supported here; any other error, EEXIST
    // for a taken name included, is returned as it is.
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot promise not to replace: look first. The panel
    // runs once per user, so nobody else makes that name in between.
    struct stat entry {};
    // lstat, so even a symbolic link at the target name counts as taken.
    if (::lstat(target.constData(), &entry) == 0)
        return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

SettingsFile::SettingsFile(QString path)
    : m_path(std::move(path))
{
}

QString SettingsFile::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/ControleVemor.ini");
}

QString SettingsFile::backupPath(int index) const
{
    // Example: index 0 gives "ControleVemor.ini.bak" and index 3 gives "ControleVemor.ini.bak.3",
    // next to the file.
    return index == 0 ? m_path + QStringLiteral(".bak") : m_path + QStringLiteral(".bak.%1").arg(index);
}

StationSettings SettingsFile::load() const
{
    const IniFile::ReadResult read = IniFile::read(m_path);
    if (read.outcome == IniFile::ReadOutcome::Unreadable)
        qWarning("%s: not read (%s); the defaults are used", qUtf8Printable(m_path), qUtf8Printable(read.problem));
    StationSettings settings;
    readKeys(read.file, settingsKeys, settings);
    readKeys(read.file, optionKeys, settings);
    return settings;
}

bool SettingsFile::save(const StationSettings &settings) const
{
    // The folder is made first, so a missing configuration directory does not stop the first save.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) {
        qWarning("%s: settings not saved: its folder cannot be made", qUtf8Printable(m_path));
        return false;
    }
    IniFile::ReadResult read = IniFile::read(m_path);
    // Only an unreadable file is moved aside; when moveAside fails it has already warned, and the
    // file stays untouched.
    if (read.outcome == IniFile::ReadOutcome::Unreadable && !moveAside(read.problem))
        return false;
    IniFile &file = read.file;
    for (const SettingsKey &entry : settingsKeys)
        file.setValue(entry.section.toString(), entry.key.toString(), entry.toText(settings));
    // Built once and used only for each option's default text.
    static const StationSettings defaults;
    for (const SettingsKey &entry : optionKeys) {
        const QString text = entry.toText(settings);
        bool present = false;
        file.value(entry.section.toString(), entry.key.toString(), {}, &present);
        // Example: markStaleValues off and absent from the file gives "0" against the default "1",
        // so it is written. journalMaxMiB left at 1024 and absent is not written. An option
        // already in the file is always rewritten, even back to its default.
        if (present || text != entry.toText(defaults))
            file.setValue(entry.section.toString(), entry.key.toString(), text);
    }
    if (!file.save(m_path)) {
        qWarning("%s: settings not saved: the file cannot be written", qUtf8Printable(m_path));
        return false;
    }
    return true;
}

bool SettingsFile::moveAside(const QString &problem) const
{
    // Starting at EEXIST lets the loop begin; it goes on only while names are taken and stops at
    // the first other error.
    int error = EEXIST;
    for (int index = 0; index < MaxBackups && error == EEXIST; ++index) {
        const QString backup = backupPath(index);
        error = renameWithoutReplacing(m_path, backup);
        if (error == 0) {
            qWarning("%s: not read (%s); kept as %s before saving", qUtf8Printable(m_path),
                     qUtf8Printable(problem), qUtf8Printable(backup));
            return true;
        }
    }
    const QString reason = error == EEXIST
                               ? QStringLiteral("every backup name up to %1 is taken").arg(backupPath(MaxBackups - 1))
                               : errorText(error);
    qWarning("%s: not read (%s) and not moved aside (%s); settings not saved, the file is left as it is",
             qUtf8Printable(m_path), qUtf8Printable(problem), qUtf8Printable(reason));
    return false;
}
