#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

// Resident memory of a process from /proc/PID/statm (its second field, in
// pages); 0 when it cannot be read.
inline qint64 residentBytes(qint64 pid = 0)
{
    QFile statm(pid > 0 ? QStringLiteral("/proc/%1/statm").arg(pid) : QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
}

inline double megabytes(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}
