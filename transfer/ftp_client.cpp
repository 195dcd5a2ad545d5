/*
 * Runs FTP actions one at a time on an FtpSession held by a shared Worker, queuing each job to a
 * context object that lives in a dedicated QThread, and carries what the job reports back to the
 * client's thread as queued calls. start() sets m_busy and posts a lambda; the lambda runs the
 * job, sends byte counts no more often than progressInterval, flushes the last count, then queues
 * finish(), which clears m_busy and emits actionFinished. Worker::report reads `client` under the
 * worker's mutex and posts only while it is set, so shutdown() silences every later report by
 * clearing it before it aborts the session and stops the thread.
 */
#include "transfer/ftp_client.h"

#include <QDeadlineTimer>
#include <QThread>

#include <mutex>

// What the client and its thread share. The thread may outlive the client
// only in the case shutdown() could not wait for; `client` is then cleared so
// that nothing is reported to an object that is gone.
struct FtpClient::Worker
{
    explicit Worker(FtpTimeouts timeouts)
        : session(timeouts)
    {
    }

    // Reading `client` under the lock means shutdown() either clears it before this check, and
    // nothing is posted, or waits until the post is already queued; the call then runs on the
    // client's thread.
    template <class Report>
    void report(Report report)
    {
        const std::lock_guard guard(lock);
        if (client)
            QMetaObject::invokeMethod(client, [target = client, report] { report(*target); }, Qt::QueuedConnection);
    }

    FtpSession session;
    std::mutex lock;
    // Set by the constructor and cleared under `lock` by shutdown(); null means nothing more goes
    // out.
    FtpClient *client = nullptr;
};

FtpClient::FtpClient(QObject *parent, FtpTimeouts timeouts)
    : QObject(parent)
    , m_worker(std::make_shared<Worker>(timeouts))
    , m_thread(std::make_unique<QThread>())
    , m_threadContext(std::make_unique<QObject>())
{
    m_worker->client = this;
    m_thread->setObjectName(QStringLiteral("ftp worker"));
    // Jobs posted to this object run on m_thread; the thread is started last, once the object has
    // moved there.
    m_threadContext->moveToThread(m_thread.get());
    m_thread->start();
}

FtpClient::~FtpClient()
{
    shutdown();
}

bool FtpClient::logon(const QString &user, const QString &password)
{
    // Parsed on the caller's thread, so m_remoteHost is never read by the worker; an invalid
    // endpoint still starts the job, and session.logon() returns its problem as the result.
    const FtpEndpoint endpoint = FtpEndpoint::parse(m_remoteHost);
    return start(Action::Logon, [endpoint, user, password](FtpSession &session, const FtpTransferEvents &) {
        return session.logon(endpoint, user, password);
    });
}

bool FtpClient::listDirectory(const QString &remotePath)
{
    return start(Action::ListDirectory, [remotePath](FtpSession &session, const FtpTransferEvents &events) {
        return session.listDirectory(remotePath, events);
    });
}

bool FtpClient::download(const QString &remotePath, const QString &remoteFile, const QString &localFile)
{
    return start(Action::Download,
                 [remotePath, remoteFile, localFile](FtpSession &session, const FtpTransferEvents &events) {
                     return session.download(remotePath, remoteFile, localFile, events);
                 });
}

bool FtpClient::logoff()
{
    return start(Action::Logoff, [](FtpSession &session, const FtpTransferEvents &) {
        session.logoff();
        return FtpResult::success();
    });
}

bool FtpClient::start(Action action, Job job)
{
    // m_thread is null after either branch of shutdown(), so every later call is refused.
    if (m_busy || !m_thread)
        return false;
    m_busy = true;
    // The lambda holds its own share of the Worker, so the session it uses stays alive even if the
    // thread outlives the client.
    QMetaObject::invokeMethod(m_threadContext.get(), [worker = m_worker, action, job = std::move(job)] {
        using Clock = std::chrono::steady_clock;
        Clock::time_point lastReport;
        // -1 means no count yet; reported < 0 makes the first count go out at once.
        qint64 latest = -1;
        qint64 reported = -1;
        const auto reportBytes = [&](qint64 bytes) {
            reported = bytes;
            lastReport = Clock::now();
            worker->report([bytes](FtpClient &client) { emit client.transferProgress(bytes); });
        };
        const auto flush = [&] {
            if (latest != reported)
                reportBytes(latest);
        };
        FtpTransferEvents events;
        events.started = [&] { worker->report([](FtpClient &client) { emit client.transferStarted(); }); };
        events.progress = [&](qint64 bytes) {
            latest = bytes;
            // Example: blocks arrive at 0, 20, 40 and 60 ms; the one at 0 is sent (nothing sent
            // yet), 20 and 40 are only kept in `latest`, and 60 is sent because 60 ms have passed
            // since 0.
            if (reported < 0 || Clock::now() - lastReport >= progressInterval)
                reportBytes(bytes);
        };
        events.ended = [&] {
            if (latest < 0)
                latest = 0; // an empty file: the counter shows its 0
            flush();
            worker->report([](FtpClient &client) { emit client.transferEnded(); });
        };
        // Blocks this thread until the action ends; `events` refers to locals that live only for
        // this call.
        const FtpResult result = job(worker->session, events);
        // Sends a count held back by the interval when the job ends without `ended`; with no
        // progress at all both values are -1 and nothing is sent.
        flush();
        worker->report([action, result](FtpClient &client) { client.finish(action, result); });
    }, Qt::QueuedConnection);
    return true;
}

void FtpClient::finish(Action action, const FtpResult &result)
{
    // Runs on the client's thread through report(), so m_busy is only ever touched there.
    m_busy = false;
    emit actionFinished(action, result);
}

void FtpClient::shutdown()
{
    if (!m_thread)
        return;
    {
        const std::lock_guard guard(m_worker->lock);
        // Cleared first, so nothing the aborted job says afterwards reaches the client.
        m_worker->client = nullptr;
    }
    // Cuts the job's waits so that the thread can return to its event loop and act on quit().
    m_worker->session.abort();
    m_thread->quit();
    if (m_thread->wait(QDeadlineTimer(shutdownWait))) {
        m_threadContext.reset();
        m_thread.reset();
    } else {
        // Never seen: every wait in the session is cut by abort(). Closing the
        // panel matters more than this thread, which ends on its own.
        qWarning("FTP worker still busy at shutdown; left to end on its own");
        (void)m_threadContext.release();
        (void)m_thread.release();
    }
    // The client's share goes; a thread left running keeps the Worker alive through its lambda's
    // copy.
    m_worker.reset();
    m_busy = false;
}
