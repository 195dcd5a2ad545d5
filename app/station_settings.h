#pragma once

#include <QString>

// The station's twelve settings, and the panel's own options, held in memory
// for the whole run and written back at close. The defaults are what a fresh
// installation starts with.
struct StationSettings
{
    // "Général"
    QString callSign = QStringLiteral("Fxxxx");  // "Indicatif"
    QString locator = QStringLiteral("......");  // "Locator"
    QString email;                                // "Email"
    QString locality;                             // "Localite"
    QString firstName;                            // "Prenom"

    // "Système". The site's public address is not built in: loopback keeps a
    // fresh installation from knocking on someone else's machine.
    QString relayAddress = QStringLiteral("127.0.0.1");                  // "Adresse Ip Relais"
    QString videoServerAddress = QStringLiteral("mms://127.0.0.1:8080"); // "Adresse Serveur Video"
    QString audioServerAddress = QStringLiteral("127.0.0.1");            // "Adresse Serveur Audio"
    QString ftpAddress = QStringLiteral("127.0.0.1");                    // "Adresse Ip ftp"
    int refreshMs = 1000;                                                // "Raffraichissement"
    bool beepOnMessage = true;                                           // "Bip"
    QString audioInput = QStringLiteral("[WAVE_MAPPER]");                // "Entrée Audio"

    // "Affichage": the panel's own options, written only when they differ
    // from their default (or the file already holds them).
    bool markStaleValues = true;         // "Valeurs non actualisées"
    bool desktopNotifications = true;    // "Notifications"
    // "Journal": how much of the site's journal and history is kept.
    static constexpr int MinJournalRetentionDays = 1;
    static constexpr int MaxJournalRetentionDays = 3650;
    static constexpr int MinJournalMaxMiB = 16;
    static constexpr int MaxJournalMaxMiB = 1024 * 1024;
    int journalRetentionDays = 365;      // "Conservation en jours"
    int journalMaxMiB = 1024;            // "Taille maximale en Mio"

    bool operator==(const StationSettings &) const = default;
};

// The settings file "ControleVemor.ini": read once at start-up, written once at
// close. A missing file or key, or a value that does not convert, takes its
// default and nothing is reported. A file that is there but cannot be read
// whole (IniFile::ReadOutcome::Unreadable: too large, not text, not readable,
// not a file) gives the defaults too, with a warning on stderr; it is never
// saved over: see save.
class SettingsFile
{
public:
    // The backups tried, "<file>.bak" then "<file>.bak.1" and on: an old
    // backup is never replaced, and a folder full of them stops the save
    // rather than growing without end.
    static constexpr int MaxBackups = 10;

    explicit SettingsFile(QString path);

    // "ControleVemor.ini" in the user's configuration directory.
    static QString defaultPath();

    QString path() const { return m_path; }

    StationSettings load() const;

    // Re-reads the file and writes the twelve keys into it, so that sections,
    // keys and comments the panel does not know (or that were edited during the
    // run) stay where they are; a new file gets the keys in their usual order.
    // Creates the directory when it is missing. A file that cannot be read
    // whole is first moved aside to the first free backup name in the same
    // folder, byte for byte (a rename); when that fails (a read-only folder,
    // every backup name taken) nothing is written. Returns false when the file
    // was not replaced, with one warning on stderr saying why; the old file is
    // then left as it was.
    bool save(const StationSettings &settings) const;

    // "<file>.bak" for 0, "<file>.bak.<n>" for the others.
    QString backupPath(int index) const;

private:
    // Renames the file to the first free backup name; false, with a warning,
    // when it stays where it is.
    bool moveAside(const QString &problem) const;

    QString m_path;
};
