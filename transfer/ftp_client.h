#pragma once

#include "transfer/ftp_session.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QThread;

// The FTP client of the update download. Its actions run one at a time on an
// FtpSession in a worker thread; what they report comes back through the event
// loop as signals, so the window, the link and the timers go on while a
// transfer runs. The byte count comes at most every progressInterval, and once
// more at the end, so that a fast transfer cannot flood the window.
class FtpClient : public QObject
{
    Q_OBJECT
public:
    enum class Action { Logon, ListDirectory, Download, Logoff };
    Q_ENUM(Action)

    static constexpr std::chrono::milliseconds progressInterval{50};
    // How long shutdown() lets the worker end; it has been told to stop at
    // once, so this is only a bound for the unforeseen.
    static constexpr std::chrono::milliseconds shutdownWait{800};

    explicit FtpClient(QObject *parent = nullptr, FtpTimeouts timeouts = {});
    ~FtpClient() override;

    // "host", "host:port", "[v6addr]:port": read at each logon.
    void setRemoteHost(const QString &address) { m_remoteHost = address; }
    QString remoteHost() const { return m_remoteHost; }

    bool isBusy() const { return m_busy; }

    // Each starts its action and returns at once; actionFinished tells how it
    // ended. Refused (false, and nothing happens) while another action runs
    // or after shutdown().
    bool logon(const QString &user, const QString &password);
    bool listDirectory(const QString &remotePath);
    bool download(const QString &remotePath, const QString &remoteFile, const QString &localFile);
    bool logoff();

    // Cuts any running action and the connection without logging off, stops
    // the worker, and reports nothing more. Waits at most shutdownWait.
    void shutdown();

signals:
    void transferStarted();
    void transferProgress(qint64 bytesTransferred);
    void transferEnded();
    void actionFinished(FtpClient::Action action, const FtpResult &result);

private:
    struct Worker;
    using Job = std::function<FtpResult(FtpSession &, const FtpTransferEvents &)>;

    bool start(Action action, Job job);
    void finish(Action action, const FtpResult &result);

    std::shared_ptr<Worker> m_worker;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_threadContext; // lives in m_thread: the jobs run there
    QString m_remoteHost;
    bool m_busy = false;
};
