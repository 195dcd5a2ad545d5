#pragma once

#include <QString>

// Where the site's file server keeps the panel's updates, and how the panel
// logs on to it.
namespace UpdateSource {

inline const QString user = QStringLiteral("ftp");
// Anonymous logon in the usual manner: the password only says who is there,
// the call sign followed by this suffix.
inline const QString passwordSuffix = QStringLiteral("@");
inline const QString remoteDirectory = QStringLiteral("/Public/Site VEMOR/Panneau de Controle à Distance");
inline const QString versionsSheet = QStringLiteral("Fiche de Versions.txt");

} // namespace UpdateSource
