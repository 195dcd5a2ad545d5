#include "app/station_settings.h"

#include "app/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>
#include <optional>
#include <utility>

namespace {

constexpr QStringView generalSection = u"Général";
constexpr QStringView systemSection = u"Système";

// Decimal only, blanks around the number allowed; anything else (including a
// number too large for an int) does not convert.
std::optional<int> toInteger(const QString &text)
{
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
    QString (*toText)(const StationSettings &);
    void (*fromText)(StationSettings &, const QString &);
};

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
    s.refreshMs = toInteger(text).value_or(StationSettings{}.refreshMs);
}

QString beepToText(const StationSettings &s)
{
    return s.beepOnMessage ? QStringLiteral("1") : QStringLiteral("0");
}

void beepFromText(StationSettings &s, const QString &text)
{
    const std::optional<int> number = toInteger(text);
    s.beepOnMessage = number ? *number != 0 : StationSettings{}.beepOnMessage;
}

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
    SettingsKey{systemSection, u"Bip", beepToText, beepFromText},
    textKey<&StationSettings::audioInput>(systemSection, u"Entrée Audio"),
};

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

StationSettings SettingsFile::LoadSettings() const
{
    const IniFile file = IniFile::load(m_path);
    StationSettings settings;
    for (const SettingsKey &entry : settingsKeys) {
        bool found = false;
        const QString text = file.value(entry.section.toString(), entry.key.toString(), {}, &found);
        if (found)
            entry.fromText(settings, text);
    }
    return settings;
}

bool SettingsFile::SaveSettings(const StationSettings &settings) const
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        return false;
    IniFile file = IniFile::load(m_path);
    for (const SettingsKey &entry : settingsKeys)
        file.setValue(entry.section.toString(), entry.key.toString(), entry.toText(settings));
    return file.save(m_path);
}
