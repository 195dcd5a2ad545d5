#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QtEndian>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

// A private PulseAudio daemon with one null sink for the duration of a test,
// started by null_sink.sh beside this file. The process points its sound
// clients at it, so this must exist before the first use of Qt Multimedia.
class NullSinkServer
{
public:
    NullSinkServer()
    {
        QProcess script;
        script.start(scriptPath(), {QStringLiteral("start"), m_dir.path()});
        if (!script.waitForFinished(15000) || script.exitCode() != 0) {
            m_failure = QString::fromLocal8Bit(script.readAllStandardError());
            return;
        }
        m_address = script.readAllStandardOutput().trimmed();
        qputenv("PULSE_SERVER", m_address);
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        m_running = true;
    }
    ~NullSinkServer() { stop(); }
    NullSinkServer(const NullSinkServer &) = delete;
    NullSinkServer &operator=(const NullSinkServer &) = delete;

    bool isRunning() const { return m_running; }
    QString failure() const { return m_failure; }

    void stop()
    {
        if (!m_running)
            return;
        QProcess::execute(scriptPath(), {QStringLiteral("stop"), m_dir.path()});
        m_running = false;
    }

    // Records what the null sink plays, as 16-bit mono at `rate`, into a file
    // (parec's own writing keeps pace whatever the test thread is doing).
    void startCapture(int rate)
    {
        QFile::remove(capturePath());
        m_capture.setProgram(QStringLiteral("parec"));
        m_capture.setArguments({QStringLiteral("--latency-msec=20"), QStringLiteral("--device=ci_sink.monitor"),
                                QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(rate),
                                QStringLiteral("--channels=1"), QStringLiteral("--raw"), capturePath()});
        m_capture.start();
        m_capture.waitForStarted(5000);
    }
    // What the recording holds so far.
    QByteArray captured() const
    {
        QFile file(capturePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The null sink plays in blocks of up to two seconds ahead of its monitor,
    // so a recording is waited for: until `bytes` have come after the first
    // sound, or the time runs out.
    QByteArray waitForSound(qsizetype bytes, int timeoutMs = 6000)
    {
        QElapsedTimer clock;
        clock.start();
        QByteArray recording;
        do {
            QTest::qWait(100);
            recording = captured();
            const qsizetype onset = firstSound(recording);
            if (onset >= 0 && recording.size() - onset >= bytes)
                return recording.sliced(onset);
        } while (clock.elapsed() < timeoutMs);
        const qsizetype onset = firstSound(recording);
        return onset >= 0 ? recording.sliced(onset) : QByteArray();
    }

    // The byte offset of the first 16-bit sample louder than a whisper, or -1.
    static qsizetype firstSound(const QByteArray &pcm, int threshold = 1000)
    {
        for (qsizetype i = 0; i + 1 < pcm.size(); i += 2) {
            if (qAbs(int(qFromLittleEndian<qint16>(pcm.constData() + i))) >= threshold)
                return i;
        }
        return -1;
    }

    // Ends the recording and gives what it holds.
    QByteArray stopCapture()
    {
        m_capture.terminate();
        if (!m_capture.waitForFinished(3000)) {
            m_capture.kill();
            m_capture.waitForFinished(3000);
        }
        return captured();
    }

private:
    static QString scriptPath() { return QStringLiteral(VEMOR_NULL_SINK_SCRIPT); }
    QString capturePath() const { return m_dir.filePath(QStringLiteral("capture.raw")); }

    QTemporaryDir m_dir;
    QByteArray m_address;
    QString m_failure;
    bool m_running = false;
    QProcess m_capture;
};
