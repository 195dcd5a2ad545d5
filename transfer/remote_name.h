#pragma once

#include <QString>
#include <QStringView>

// What the panel thinks of a file name that the site server gave it (the
// latest panel version of message "101"). The name becomes both the file asked
// of the FTP server and the name proposed in the save dialog, so it must name
// one plain file inside the remote directory and inside the folder the user
// picks: nothing that climbs out of either, nothing that breaks a command line
// of the FTP control connection.
enum class RemoteNameVerdict {
    Accepted,
    Empty,            // nothing announced yet: harmless, the download fails on its own
    ControlCharacter, // CR, LF, NUL and the other C0/C1 controls
    PathSeparator,    // "/", "\" or ":" (a drive, or a Qt resource path)
    DotName,          // ".", ".." or only dots, with or without a ".zip" suffix
    TooLong,          // longer than a file name may be on the user's disk
};

// Any text at all, decided in one pass over it; never fails.
RemoteNameVerdict checkRemoteName(QStringView name);

// Why a name is refused, as a French clause for the message shown to the user.
QString refusalReason(RemoteNameVerdict verdict);

inline constexpr qsizetype maxRemoteNameLength = 255;
