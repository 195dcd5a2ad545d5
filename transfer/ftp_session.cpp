/*
 * Drives libcurl's FTP support for one logon through a private struct that holds one easy handle
 * and one multi handle, the credentials and base URL, and per-action state that the libcurl
 * callbacks read and write. logon() opens the handles and, with NOBODY and a FEAT command, runs
 * only the control connection; listDirectory() and download() both go through
 * transferInDirectory(), which builds the URL in Windows-1252 spelling, or in UTF-8 once the
 * server needs it, and retries once in UTF-8 when the server refuses the path. perform() drives
 * the easy handle on the multi handle, polling at most one second at a time. abort(), from any
 * thread, sets a flag, shuts every socket recorded by the socket callbacks and wakes the poll, all
 * under one mutex. A download writes through a QSaveFile and replaces the local file only on
 * success.
 */
#include "transfer/ftp_session.h"

#include "common/windows1252.h"
#include "transfer/remote_name.h"

#include <QCoreApplication>
#include <QSaveFile>

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>

namespace {

// Large blocks keep a loopback or LAN download from being paced by the number
// of callbacks; progress still comes several times a second on a slow line.
constexpr long receiveBlockSize = 128 * 1024;
// Enough of a refusal to explain it; a hostile server cannot make it grow.
constexpr qsizetype maxReplyKept = 512;

void initialiseCurlOnce()
{
    // A function-local static, so curl_global_init runs once, on the first call, even with several
    // threads; its result is not checked here.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    Q_UNUSED(initialised);
}

struct SlistDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using CommandList = std::unique_ptr<curl_slist, SlistDeleter>;

struct UrlDeleter
{
    void operator()(CURLU *url) const { curl_url_cleanup(url); }
};

// Commands sent after logon and before the transfer; the leading "*" lets a
// server that does not know them refuse without failing the action.
CommandList commands(std::initializer_list<const char *> lines)
{
    // An empty list stays null, which CURLOPT_QUOTE takes as no commands.
    curl_slist *list = nullptr;
    for (const char *line : lines)
        list = curl_slist_append(list, line);
    return CommandList(list);
}

// CR and LF are in this category, so a user name or password holding one is refused before it can
// end a USER or PASS line early.
bool hasControlCharacter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QByteArray spelled(const QString &text, bool utf8)
{
    // For all-ASCII text both spellings give the same bytes; transferInDirectory() relies on that
    // to skip a retry that would be refused the same way.
    return utf8 ? text.toUtf8() : toWindows1252(text);
}

QByteArray urlEncoded(const QByteArray &path)
{
    // Keeps "/" so path separators stay separators; a "/" inside a single name cannot be told
    // apart from one.
    return path.toPercentEncoding("/");
}

// libcurl reads the URL path relative to the logon directory; a leading "%2F"
// makes an absolute remote path absolute on the wire too.
QByteArray directoryUrlPath(const QString &remotePath, bool utf8)
{
    // Examples: "/pub/maj/" gives "/%2Fpub/maj/", "maj" gives "/maj/", and "" gives "/", the logon
    // directory.
    QByteArray path = spelled(remotePath, utf8);
    while (path.endsWith('/'))
        path.chop(1);
    if (path.startsWith('/'))
        return "/%2F" + urlEncoded(path.mid(1)) + '/';
    return '/' + urlEncoded(path) + (path.isEmpty() ? "" : "/");
}

QByteArray baseUrlOf(const FtpEndpoint &endpoint, QString *problem)
{
    const std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url) {
        *problem = QString::fromUtf8(curl_url_strerror(CURLUE_OUT_OF_MEMORY));
        return {};
    }
    // parse() strips the brackets; they are put back here because a host containing a colon must
    // be bracketed in a URL.
    const QByteArray host = endpoint.host.contains(u':') ? '[' + endpoint.host.toUtf8() + ']' : endpoint.host.toUtf8();
    // Each step runs only while the previous one succeeded, so the first error code is the one
    // shown.
    CURLUcode code = curl_url_set(url.get(), CURLUPART_SCHEME, "ftp", 0);
    if (code == CURLUE_OK)
        code = curl_url_set(url.get(), CURLUPART_HOST, host.constData(), 0);
    if (code == CURLUE_OK)
        code = curl_url_set(url.get(), CURLUPART_PORT, QByteArray::number(endpoint.port).constData(), 0);
    char *text = nullptr;
    if (code == CURLUE_OK)
        code = curl_url_get(url.get(), CURLUPART_URL, &text, 0);
    if (code != CURLUE_OK) {
        *problem = QCoreApplication::translate("FtpSession", "Adresse du serveur FTP invalide : « %1 » (%2)")
                       .arg(endpoint.host, QString::fromUtf8(curl_url_strerror(code)));
        return {};
    }
    // curl_url_get() allocates the text, so it is copied and then freed with curl_free().
    QByteArray base(text);
    curl_free(text);
    while (base.endsWith('/'))
        base.chop(1);
    return base;
}

FtpResult abortedResult()
{
    return FtpResult::failure(QCoreApplication::translate("FtpSession", "Transfert interrompu"));
}

} // namespace

struct FtpSession::Private
{
    using Sink = std::function<bool(const char *data, size_t length)>;

    explicit Private(FtpTimeouts timeouts)
        : timeouts(timeouts)
    {
    }

    FtpTimeouts timeouts;
    CURL *easy = nullptr;
    CURLM *multi = nullptr; // changed under `lock`: abort() wakes it from another thread
    // Filled by libcurl through CURLOPT_ERRORBUFFER and by perform() for multi-handle errors;
    // cleared at the start of each perform().
    char errorBuffer[CURL_ERROR_SIZE] = {};

    QByteArray baseUrl;
    QByteArray user;
    QByteArray password;
    // Set only by a logon whose perform succeeded; cleared by a failed logon and by
    // closeHandles(), which forces a new logon.
    bool loggedOn = false;
    bool serverAnnouncesUtf8 = false;
    // Once set by a successful UTF-8 retry, it stays set until closeHandles(), so later URLs start
    // in UTF-8 spelling.
    bool utf8Names = false;

    // The action running now.
    bool readingFeatures = false;
    bool dataTransfer = false;
    bool transferStarted = false;
    // Bytes of the current attempt; transferInDirectory() retries only when this is still zero, so
    // no file gets data twice.
    qint64 bytes = 0;
    QByteArray lastReply;
    // Points at the caller's events only while transferAttempt() runs.
    const FtpTransferEvents *events = nullptr;
    Sink sink;

    std::mutex lock;
    // Every socket libcurl has open through onOpenSocket(), so that abort() can shut them all.
    std::set<curl_socket_t> sockets;
    // Never reset: once abort() is called, every later action fails at once.
    std::atomic<bool> aborted{false};

    bool openHandles(QString *problem);
    void closeHandles();
    CURLcode perform();
    QString errorText(CURLcode code) const;
    FtpResult transferInDirectory(const QString &remotePath, const QString &remoteFile,
                                  const FtpTransferEvents &events, Sink sink);
    CURLcode transferAttempt(const QByteArray &url, bool announceUtf8, const FtpTransferEvents &events,
                             const Sink &sink);
    void markStarted();
    void reportEnd(const FtpTransferEvents &transferEvents) const;

    static size_t onReply(char *buffer, size_t size, size_t count, void *self);
    static size_t onData(char *buffer, size_t size, size_t count, void *self);
    static curl_socket_t onOpenSocket(void *self, curlsocktype purpose, curl_sockaddr *address);
    static int onCloseSocket(void *self, curl_socket_t socket);
};

bool FtpSession::Private::openHandles(QString *problem)
{
    // The handles and their connection are kept between actions; logon() closes them first when
    // the server or the user changes.
    if (easy)
        return true;
    initialiseCurlOnce();
    CURL *newEasy = curl_easy_init();
    CURLM *newMulti = curl_multi_init();
    // Either both handles are kept or neither, so `easy` set always means `multi` is set too.
    if (!newEasy || !newMulti) {
        if (newEasy)
            curl_easy_cleanup(newEasy);
        if (newMulti)
            curl_multi_cleanup(newMulti);
        *problem = QString::fromUtf8(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
        return false;
    }
    // libcurl is told to use no signals, which matters because it runs in a worker thread.
    curl_easy_setopt(newEasy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(newEasy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(newEasy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(newEasy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    // At least one second, so a zero or negative setting never reaches libcurl.
    curl_easy_setopt(newEasy, CURLOPT_SERVER_RESPONSE_TIMEOUT,
                     static_cast<long>(std::max<std::chrono::seconds::rep>(1, timeouts.serverResponse.count())));
    curl_easy_setopt(newEasy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(newEasy, CURLOPT_LOW_SPEED_TIME,
                     static_cast<long>(std::max<std::chrono::seconds::rep>(1, timeouts.lowSpeed.count())));
    // One "CWD /the/whole/path", as the remote directory is one setting.
    curl_easy_setopt(newEasy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(newEasy, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(newEasy, CURLOPT_BUFFERSIZE, receiveBlockSize);
    // A host name still being resolved when the panel closes is left to its thread.
    curl_easy_setopt(newEasy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(newEasy, CURLOPT_HEADERFUNCTION, &Private::onReply);
    curl_easy_setopt(newEasy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(newEasy, CURLOPT_WRITEFUNCTION, &Private::onData);
    curl_easy_setopt(newEasy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(newEasy, CURLOPT_OPENSOCKETFUNCTION, &Private::onOpenSocket);
    curl_easy_setopt(newEasy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(newEasy, CURLOPT_CLOSESOCKETFUNCTION, &Private::onCloseSocket);
    curl_easy_setopt(newEasy, CURLOPT_CLOSESOCKETDATA, this);

    // abort() reads `multi` under this lock from another thread, so the new handles are published
    // under it.
    const std::lock_guard guard(lock);
    easy = newEasy;
    multi = newMulti;
    return true;
}

void FtpSession::Private::closeHandles()
{
    CURLM *oldMulti = nullptr;
    CURL *oldEasy = nullptr;
    {
        const std::lock_guard guard(lock);
        // Taken out under the lock, so abort() cannot wake a multi handle while it is destroyed.
        std::swap(oldMulti, multi);
        std::swap(oldEasy, easy);
    }
    // The multi handle holds the connection: closing it sends QUIT, and waits
    // for the reply no longer than the server response time-out.
    if (oldMulti)
        curl_multi_cleanup(oldMulti);
    if (oldEasy)
        curl_easy_cleanup(oldEasy);
    // Resets what belongs to the old connection; the next action needs a new logon.
    loggedOn = false;
    serverAnnouncesUtf8 = false;
    utf8Names = false;
}

// The multi interface rather than curl_easy_perform: abort() can wake the
// wait at once instead of within the next second.
CURLcode FtpSession::Private::perform()
{
    // Clearing these keeps a previous action's message or reply out of errorText().
    errorBuffer[0] = '\0';
    lastReply.clear();
    // An abort between actions ends this one before anything is sent.
    if (aborted)
        return CURLE_ABORTED_BY_CALLBACK;
    CURLMcode status = curl_multi_add_handle(multi, easy);
    if (status != CURLM_OK) {
        qstrncpy(errorBuffer, curl_multi_strerror(status), sizeof errorBuffer);
        return CURLE_FAILED_INIT;
    }
    CURLcode result = CURLE_OK;
    bool done = false;
    // Each turn lets libcurl work, reads finished transfers, then waits up to 1000 ms;
    // curl_multi_wakeup() from abort() ends that wait early.
    while (!done && !aborted) {
        int running = 0;
        status = curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        if (status == CURLM_OK && !done && running)
            status = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        if (status != CURLM_OK) {
            qstrncpy(errorBuffer, curl_multi_strerror(status), sizeof errorBuffer);
            result = CURLE_RECV_ERROR;
            break;
        }
        if (!running)
            done = true;
    }
    // An abort seen before libcurl reported completion counts as an abort, whatever libcurl was
    // doing.
    if (aborted && !done)
        result = CURLE_ABORTED_BY_CALLBACK;
    // Only the easy handle is removed; the multi handle keeps the connection for the next
    // perform().
    curl_multi_remove_handle(multi, easy);
    return result;
}

QString FtpSession::Private::errorText(CURLcode code) const
{
    // libcurl's own buffer usually says more than the generic text for the code, so it is
    // preferred.
    QString text = errorBuffer[0] != '\0' ? QString::fromUtf8(errorBuffer) : QString::fromUtf8(curl_easy_strerror(code));
    // The client names the step that failed; the server's own refusal says why.
    if (lastReply.startsWith('4') || lastReply.startsWith('5'))
        text += QCoreApplication::translate("FtpSession", "\nRéponse du serveur : ") + fromWindows1252(lastReply);
    return text;
}

// Reports `started` at most once per attempt, whether the 150/125 reply or the first data block
// comes first.
void FtpSession::Private::markStarted()
{
    if (transferStarted)
        return;
    transferStarted = true;
    if (events && events->started)
        events->started();
}

// A server may send a short file without the usual "150" first: the log still
// gets its start line before the end line.
void FtpSession::Private::reportEnd(const FtpTransferEvents &transferEvents) const
{
    // Reached only after a successful listing or download, so `ended` always follows one
    // `started`.
    if (!transferStarted && transferEvents.started)
        transferEvents.started();
    if (transferEvents.ended)
        transferEvents.ended();
}

CURLcode FtpSession::Private::transferAttempt(const QByteArray &url, bool announceUtf8,
                                             const FtpTransferEvents &transferEvents, const Sink &transferSink)
{
    // Servers that take UTF-8 only when told so (as Windows servers do) are told.
    const CommandList quote = announceUtf8 ? commands({"*OPTS UTF8 ON"}) : CommandList();
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_QUOTE, quote.get());
    dataTransfer = true;
    // Per-attempt state is reset, so a retry starts counting from zero.
    transferStarted = false;
    bytes = 0;
    events = &transferEvents;
    sink = transferSink;
    const CURLcode result = perform();
    curl_easy_setopt(easy, CURLOPT_QUOTE, nullptr);
    dataTransfer = false;
    events = nullptr;
    sink = nullptr;
    return result;
}

FtpResult FtpSession::Private::transferInDirectory(const QString &remotePath, const QString &remoteFile,
                                                   const FtpTransferEvents &transferEvents, Sink transferSink)
{
    const auto urlOf = [&](bool utf8) {
        return baseUrl + directoryUrlPath(remotePath, utf8) + urlEncoded(spelled(remoteFile, utf8));
    };
    // The first attempt uses the spelling already known to work, without OPTS UTF8.
    CURLcode result = transferAttempt(urlOf(utf8Names), false, transferEvents, transferSink);
    // The site's server stores its names in Windows-1252; a server that keeps
    // them in UTF-8 says so in its features and refuses the other spelling.
    const bool spellingsDiffer = urlOf(false) != urlOf(true);
    const bool pathRefused = result == CURLE_REMOTE_ACCESS_DENIED || result == CURLE_REMOTE_FILE_NOT_FOUND;
    // Retries only when the path was refused, UTF-8 is not in use yet, FEAT listed UTF8, the two
    // spellings differ, no byte has arrived and there was no abort.
    if (pathRefused && !utf8Names && serverAnnouncesUtf8 && spellingsDiffer && bytes == 0 && !aborted) {
        result = transferAttempt(urlOf(true), true, transferEvents, transferSink);
        if (result == CURLE_OK)
            utf8Names = true;
    }
    if (result != CURLE_OK)
        return aborted ? abortedResult() : FtpResult::failure(errorText(result));
    return FtpResult::success();
}

size_t FtpSession::Private::onReply(char *buffer, size_t size, size_t count, void *self)
{
    auto *d = static_cast<Private *>(self);
    const size_t length = size * count;
    // The header callback gets each control-connection line, FEAT's list lines included; trimming
    // turns " UTF8\r\n" into "UTF8".
    const QByteArray line = QByteArray(buffer, static_cast<qsizetype>(length)).trimmed();
    if (d->readingFeatures && line.compare("UTF8", Qt::CaseInsensitive) == 0)
        d->serverAnnouncesUtf8 = true;
    // A line is a reply only if it starts with three digits; FEAT's list lines do not.
    const bool isReply = line.size() >= 3 && std::all_of(line.cbegin(), line.cbegin() + 3, [](char c) {
        return c >= '0' && c <= '9';
    });
    if (isReply) {
        // Kept to maxReplyKept bytes, however long the server's line.
        d->lastReply = line.left(maxReplyKept);
        // "150 Opening data connection" / "125 Data connection already open".
        if (d->dataTransfer && (line.startsWith("150") || line.startsWith("125")))
            d->markStarted();
    }
    // Returning the whole length tells libcurl the line was taken; any other value fails the
    // transfer.
    return length;
}

size_t FtpSession::Private::onData(char *buffer, size_t size, size_t count, void *self)
{
    auto *d = static_cast<Private *>(self);
    const size_t length = size * count;
    // Returning fewer bytes than were given makes libcurl stop the transfer with a write error.
    if (d->aborted)
        return 0;
    d->markStarted();
    // A listing has no sink, so its data is only counted and dropped; a failed write stops the
    // transfer.
    if (d->sink && !d->sink(buffer, length))
        return 0;
    // Counted only after the sink has taken the block.
    d->bytes += static_cast<qint64>(length);
    if (d->events && d->events->progress)
        d->events->progress(d->bytes);
    return length;
}

curl_socket_t FtpSession::Private::onOpenSocket(void *self, curlsocktype, curl_sockaddr *address)
{
    auto *d = static_cast<Private *>(self);
    const std::lock_guard guard(d->lock);
    // Once aborted, libcurl gets no new socket, so no connection can open after abort().
    if (d->aborted)
        return CURL_SOCKET_BAD;
    // SOCK_CLOEXEC keeps the socket out of any process started later; it is recorded under the
    // same lock abort() takes.
    const curl_socket_t socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket != CURL_SOCKET_BAD)
        d->sockets.insert(socket);
    return socket;
}

int FtpSession::Private::onCloseSocket(void *self, curl_socket_t socket)
{
    auto *d = static_cast<Private *>(self);
    // Under the lock, so that abort() never shuts a number the system has
    // already given to another file.
    const std::lock_guard guard(d->lock);
    d->sockets.erase(socket);
    return ::close(socket);
}

FtpSession::FtpSession(FtpTimeouts timeouts)
    : d(std::make_unique<Private>(timeouts))
{
}

FtpSession::~FtpSession()
{
    d->closeHandles();
}

FtpResult FtpSession::logon(const FtpEndpoint &endpoint, const QString &user, const QString &password)
{
    // abort() is permanent, so it is checked before anything else.
    if (d->aborted)
        return abortedResult();
    if (!endpoint.isValid())
        return FtpResult::failure(endpoint.problem);
    if (hasControlCharacter(user) || hasControlCharacter(password))
        return FtpResult::failure(QCoreApplication::translate("FtpSession", "Identifiant FTP refusé : il contient un caractère de contrôle"));
    QString problem;
    const QByteArray base = baseUrlOf(endpoint, &problem);
    // baseUrlOf() returns empty only on error, with `problem` filled.
    if (base.isEmpty())
        return FtpResult::failure(problem);
    const QByteArray userBytes = toWindows1252(user);
    const QByteArray passwordBytes = toWindows1252(password);
    // Same server and credentials reuse the open connection; any change closes it first.
    if (d->easy && (base != d->baseUrl || userBytes != d->user || passwordBytes != d->password))
        d->closeHandles();
    if (!d->openHandles(&problem))
        return FtpResult::failure(problem);
    // Kept for the comparison made at the next logon.
    d->baseUrl = base;
    d->user = userBytes;
    d->password = passwordBytes;

    // The list must outlive the perform below; CURLOPT_QUOTE is set back to null before it is
    // freed.
    const CommandList features = commands({"*FEAT"});
    const QByteArray url = base + '/';
    curl_easy_setopt(d->easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(d->easy, CURLOPT_USERNAME, d->user.constData());
    curl_easy_setopt(d->easy, CURLOPT_PASSWORD, d->password.constData());
    // With NOBODY on the directory URL, the perform connects, logs on and sends FEAT, but
    // transfers nothing.
    curl_easy_setopt(d->easy, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(d->easy, CURLOPT_QUOTE, features.get());
    d->readingFeatures = true;
    // Cleared so a flag from an earlier server does not carry over.
    d->serverAnnouncesUtf8 = false;
    const CURLcode result = d->perform();
    d->readingFeatures = false;
    curl_easy_setopt(d->easy, CURLOPT_QUOTE, nullptr);
    curl_easy_setopt(d->easy, CURLOPT_NOBODY, 0L);
    // The handles stay open after a failed logon; only loggedOn records the failure.
    if (result != CURLE_OK) {
        d->loggedOn = false;
        return d->aborted ? abortedResult() : FtpResult::failure(d->errorText(result));
    }
    d->loggedOn = true;
    return FtpResult::success();
}

FtpResult FtpSession::listDirectory(const QString &remotePath, const FtpTransferEvents &events)
{
    if (d->aborted)
        return abortedResult();
    if (!d->loggedOn)
        return FtpResult::failure(QCoreApplication::translate("FtpSession", "Non connecté au serveur FTP"));
    // An empty file name makes the URL a directory, so the server sends a listing, which is
    // dropped.
    const FtpResult result = d->transferInDirectory(remotePath, QString(), events, {});
    if (result.ok)
        d->reportEnd(events);
    return result;
}

FtpResult FtpSession::download(const QString &remotePath, const QString &remoteFile, const QString &localFile,
                               const FtpTransferEvents &events)
{
    if (d->aborted)
        return abortedResult();
    if (!d->loggedOn)
        return FtpResult::failure(QCoreApplication::translate("FtpSession", "Non connecté au serveur FTP"));
    const RemoteNameVerdict verdict = checkRemoteName(remoteFile);
    // An empty name gets its own message; any other verdict but Accepted is refused with
    // refusalReason().
    if (verdict == RemoteNameVerdict::Empty)
        return FtpResult::failure(QCoreApplication::translate("FtpSession", "Nom du fichier distant vide : rien à télécharger"));
    if (verdict != RemoteNameVerdict::Accepted)
        return FtpResult::failure(QCoreApplication::translate("FtpSession", "Nom du fichier distant refusé : ") + refusalReason(verdict));

    QSaveFile target(localFile);
    if (!target.open(QIODevice::WriteOnly))
        return FtpResult::failure(QStringLiteral("%1 : %2").arg(localFile, target.errorString()));
    // The temporary file starts with the mode of the file it replaces, or the
    // umask's: that is the final mode, but never writable by others, whatever
    // the umask or the old file allowed. Until it is whole, it is the user's alone.
    const QFileDevice::Permissions finalMode =
        target.permissions() & ~(QFileDevice::WriteGroup | QFileDevice::WriteOther);
    if (!target.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return FtpResult::failure(QStringLiteral("%1 : %2").arg(localFile, target.errorString()));
    QString writeError;
    // Returns false on a short write, which makes onData() stop the transfer; the error text is
    // kept for the message below.
    const auto save = [&](const char *data, size_t length) {
        if (target.write(data, static_cast<qint64>(length)) == static_cast<qint64>(length))
            return true;
        writeError = target.errorString();
        return false;
    };
    FtpResult result = d->transferInDirectory(remotePath, remoteFile, events, save);
    // A write failure replaces libcurl's generic write error with the file's own error.
    if (!writeError.isEmpty())
        result = FtpResult::failure(QStringLiteral("%1 : %2").arg(localFile, writeError));
    if (!result.ok) {
        // Drops the temporary file and leaves the local file as it was.
        target.cancelWriting();
        return result;
    }
    // The mode is set before commit(), so the replacing file never appears with a wider mode.
    if (!target.setPermissions(finalMode) || !target.commit())
        return FtpResult::failure(QStringLiteral("%1 : %2").arg(localFile, target.errorString()));
    // Reported after commit(), so `ended` means the file is saved.
    d->reportEnd(events);
    return result;
}

void FtpSession::logoff()
{
    d->closeHandles();
}

bool FtpSession::isLoggedOn() const
{
    return d->loggedOn;
}

bool FtpSession::usesUtf8Names() const
{
    return d->utf8Names;
}

void FtpSession::abort()
{
    // Under the lock, so the socket set and `multi` cannot change while they are used here.
    const std::lock_guard guard(d->lock);
    d->aborted = true;
    // Whatever libcurl waits on ends now: a read sees the end, a write fails.
    for (const curl_socket_t socket : d->sockets)
        ::shutdown(socket, SHUT_RDWR);
    // Wakes the wait in perform(), which then sees `aborted` at once.
    if (d->multi)
        curl_multi_wakeup(d->multi);
}
