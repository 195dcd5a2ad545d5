#pragma once

#include <QString>

#include <optional>

// The journal's file on disk and its two companions, "-wal" and "-shm".
class DatabaseFile
{
public:
    // The most backup names tried: "journal.sqlite.bak", then ".bak.1" to ".bak.99".
    static constexpr int MaxBackups = 100;

    // $XDG_DATA_HOME/controle-vemor/journal.sqlite (~/.local/share/... by default).
    static QString defaultPath();

    // Renames the file with its "-wal" and "-shm" to the first backup name of
    // which none of the three exists, never replacing an older backup.
    // Returns the backup's path, or nothing when no name is free or the main
    // file cannot be renamed. A missing companion is not an error.
    static std::optional<QString> moveAside(const QString &path);

    static bool exists(const QString &path);
};
