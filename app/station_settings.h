#pragma once

#include <QString>

// The station's twelve settings, held in memory for the whole run and written
// back at close. The defaults are what a fresh installation starts with.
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

    bool operator==(const StationSettings &) const = default;
};

// The settings file "ControleVemor.ini": read once at start-up, written once at
// close. A missing file or key, or a value that does not convert, takes its
// default and nothing is reported.
class SettingsFile
{
public:
    explicit SettingsFile(QString path);

    // "ControleVemor.ini" in the user's configuration directory.
    static QString defaultPath();

    QString path() const { return m_path; }

    StationSettings LoadSettings() const;

    // Re-reads the file and writes the twelve keys into it, so that sections,
    // keys and comments the panel does not know (or that were edited during the
    // run) stay where they are; a new file gets the keys in their usual order.
    // Creates the directory when it is missing. Returns false when the file
    // could not be replaced; the old one is then left whole.
    bool SaveSettings(const StationSettings &settings) const;

private:
    QString m_path;
};
