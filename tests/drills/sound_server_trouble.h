#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtGlobal>

#include <csignal>
#include <sys/types.h>

// Trouble for the private PulseAudio daemon the audio tests play into
// (tests/audio/null_sink.sh, whose address "unix:DIR/pulse/native" the
// process has in PULSE_SERVER): stop it for a while, kill it, start it again
// in the same place so that clients find it where it was.
class SoundServerTrouble
{
public:
    SoundServerTrouble()
    {
        const QByteArray address = qgetenv("PULSE_SERVER");
        const QByteArray suffix = "/pulse/native";
        if (address.startsWith("unix:") && address.endsWith(suffix))
            m_directory = QString::fromLocal8Bit(address.mid(5, address.size() - 5 - suffix.size()));
    }

    bool isKnown() const { return !m_directory.isEmpty(); }

    qint64 pid() const
    {
        QFile file(m_directory + QStringLiteral("/pulse/pid"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
    }
    bool isRunning() const
    {
        const qint64 daemon = pid();
        return daemon > 0 && ::kill(pid_t(daemon), 0) == 0;
    }
    // From /proc: 'T' while stopped.
    char state() const
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid()));
        if (!stat.open(QIODevice::ReadOnly))
            return '?';
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        return close >= 0 && close + 2 < text.size() ? text[close + 2] : '?';
    }

    bool pause() { return signal(SIGSTOP); }
    bool resume() { return signal(SIGCONT); }

    // As a crash: no chance to say goodbye to its clients.
    bool kill()
    {
        const qint64 daemon = pid();
        if (!signal(SIGKILL))
            return false;
        QDeadlineTimer deadline(10000);
        while (::kill(pid_t(daemon), 0) == 0 && !deadline.hasExpired())
            QThread::msleep(20);
        QFile::remove(m_directory + QStringLiteral("/pulse/pid"));
        return !deadline.hasExpired();
    }

    // A new daemon at the same address.
    bool restart()
    {
        QProcess script;
        script.start(QStringLiteral(VEMOR_NULL_SINK_SCRIPT), {QStringLiteral("start"), m_directory});
        return script.waitForFinished(20000) && script.exitCode() == 0;
    }

private:
    bool signal(int number) const
    {
        const qint64 daemon = pid();
        return daemon > 0 && ::kill(pid_t(daemon), number) == 0;
    }

    QString m_directory;
};
