#include "transfer/remote_name.h"

#include <QCoreApplication>

namespace {

bool onlyDots(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c != u'.')
            return false;
    }
    return true;
}

} // namespace

RemoteNameVerdict checkRemoteName(QStringView name)
{
    if (name.isEmpty())
        return RemoteNameVerdict::Empty;
    for (QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return RemoteNameVerdict::ControlCharacter;
    }
    // ":" too: a drive or a stream on Windows, and in Qt a name that starts
    // with it is a path into the program's resources, not a file of the folder.
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':')
            return RemoteNameVerdict::PathSeparator;
    }
    // The site announces a version name and the panel adds ".zip": a name of
    // "." or ".." arrives as "..zip" or "...zip".
    const QStringView suffix = u".zip";
    const QStringView stem = name.endsWith(suffix, Qt::CaseInsensitive) ? name.chopped(suffix.size()) : name;
    if (onlyDots(name) || onlyDots(stem))
        return RemoteNameVerdict::DotName;
    if (name.size() > maxRemoteNameLength)
        return RemoteNameVerdict::TooLong;
    return RemoteNameVerdict::Accepted;
}

QString refusalReason(RemoteNameVerdict verdict)
{
    switch (verdict) {
    case RemoteNameVerdict::Accepted:
        return {};
    case RemoteNameVerdict::Empty:
        return QCoreApplication::translate("RemoteName", "il est vide");
    case RemoteNameVerdict::ControlCharacter:
        return QCoreApplication::translate("RemoteName", "il contient un caractère de contrôle");
    case RemoteNameVerdict::PathSeparator:
        return QCoreApplication::translate("RemoteName", "il contient un séparateur de dossier (« / », « \\ » ou « : »)");
    case RemoteNameVerdict::DotName:
        return QCoreApplication::translate("RemoteName", "il désigne un dossier au lieu d'un fichier");
    case RemoteNameVerdict::TooLong:
        return QCoreApplication::translate("RemoteName", "il dépasse %1 caractères").arg(maxRemoteNameLength);
    }
    return {};
}
