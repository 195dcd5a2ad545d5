#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QProcess>
#include <QRegularExpression>

#include <utility>

// One of the project's simulators run as a program of its own: started,
// waited for until it says where it listens, its output lines collected,
// and stopped politely, or not.
class SimulatorProcess
{
public:
    SimulatorProcess() = default;
    SimulatorProcess(const SimulatorProcess &) = delete;
    SimulatorProcess &operator=(const SimulatorProcess &) = delete;
    ~SimulatorProcess() { terminate(); }

    // False when it did not start or did not say where it listens in time.
    bool start(const QString &program, const QStringList &arguments, int timeoutMs = 20000)
    {
        static const QRegularExpression listening(QStringLiteral("listening on \\S+:(\\d+)"));
        m_pending.clear();
        m_lines.clear();
        m_process.setProgram(program);
        m_process.setArguments(arguments);
        m_process.start();
        if (!m_process.waitForStarted(timeoutMs))
            return false;
        QDeadlineTimer deadline(timeoutMs);
        while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(100);
            collect();
            for (const QByteArray &line : std::as_const(m_lines)) {
                const QRegularExpressionMatch match = listening.match(QString::fromLatin1(line));
                if (match.hasMatch()) {
                    m_port = quint16(match.captured(1).toUInt());
                    return true;
                }
            }
        }
        return false;
    }

    quint16 port() const { return m_port; }
    qint64 pid() const { return m_process.processId(); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

    // The whole lines written on stdout since the last call.
    QList<QByteArray> takeLines()
    {
        collect();
        return std::exchange(m_lines, {});
    }

    // SIGTERM, then SIGKILL if it does not end within a few seconds.
    void terminate()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // A crash, as far as the others can tell.
    void kill()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    void collect()
    {
        m_pending += m_process.readAllStandardOutput();
        qsizetype end = 0;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            m_lines << m_pending.left(end);
            m_pending.remove(0, end + 1);
        }
    }

    QProcess m_process;
    quint16 m_port = 0;
    QByteArray m_pending;
    QList<QByteArray> m_lines;
};
