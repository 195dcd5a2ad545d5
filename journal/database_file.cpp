#include "journal/database_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>
#include <vector>

namespace {

constexpr std::array companions{"-wal", "-shm"};

bool nameIsFree(const QString &name)
{
    if (QFileInfo::exists(name))
        return false;
    for (const char *suffix : companions) {
        if (QFileInfo::exists(name + QLatin1String(suffix)))
            return false;
    }
    return true;
}

} // namespace

QString DatabaseFile::defaultPath()
{
    // GenericDataLocation is $XDG_DATA_HOME, or ~/.local/share without it.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(data).filePath(QStringLiteral("controle-vemor/journal.sqlite"));
}

std::optional<QString> DatabaseFile::moveAside(const QString &path)
{
    for (int i = 0; i < MaxBackups; ++i) {
        const QString name = i == 0 ? path + QStringLiteral(".bak") : path + QStringLiteral(".bak.%1").arg(i);
        if (!nameIsFree(name))
            continue;
        // Companions first: a stale "-wal" left beside a new database would
        // be replayed into it. QDir::rename is a plain rename(2) in the same
        // folder (QFile::rename may copy), and moves a directory in the way too.
        std::vector<QString> moved;
        bool allMoved = true;
        for (const char *suffix : companions) {
            const QString companion = path + QLatin1String(suffix);
            if (!QFileInfo::exists(companion))
                continue;
            if (!QDir().rename(companion, name + QLatin1String(suffix))) {
                allMoved = false;
                break;
            }
            moved.push_back(QLatin1String(suffix));
        }
        if (!allMoved || !QDir().rename(path, name)) {
            for (const QString &suffix : moved)
                QDir().rename(name + suffix, path + suffix);
            return std::nullopt;
        }
        return name;
    }
    return std::nullopt;
}

bool DatabaseFile::exists(const QString &path)
{
    return QFileInfo::exists(path);
}
