#pragma once

#include "transfer/ftp_endpoint.h"

#include <QString>
#include <QtGlobal>

#include <chrono>
#include <functional>
#include <memory>

// How long the session waits before it calls a server dead.
struct FtpTimeouts
{
    std::chrono::milliseconds connect{15000};
    // For any reply on the control connection (greeting, logon, CWD, QUIT...).
    std::chrono::seconds serverResponse{30};
    // A transfer that moves less than one byte a second for this long has stalled.
    std::chrono::seconds lowSpeed{30};
};

struct FtpResult
{
    bool ok = true;
    QString errorText; // the client's own words, with the server's last refusal if any

    static FtpResult success() { return {}; }
    static FtpResult failure(QString text) { return {false, std::move(text)}; }
};

// What a data transfer (listing or download) reports while it runs. Called on
// the thread that runs the session's action; any of them may be left empty.
struct FtpTransferEvents
{
    std::function<void()> started;                    // the server opened the data transfer
    std::function<void(qint64 bytes)> progress;       // bytes received so far, at every block
    std::function<void()> ended;                      // the data arrived whole (and is saved)
};

// One logon to the site's file server, on libcurl: passive data connections,
// one easy handle and one control connection kept from logon to logoff, names
// sent as the server stores them (Windows-1252, or UTF-8 once the server has
// shown that it wants that). Each action blocks until it ends, so the session
// belongs in a worker thread; every wait in it is bounded by FtpTimeouts and
// abort() ends it at once from any thread.
//
// A download writes to a temporary file beside the local file and replaces it
// only when the whole file has arrived: a failed or cut transfer leaves the
// user's file as it was and no partial file behind. The partial file has mode
// 0600; the saved one keeps the mode of the file it replaces (or the umask's)
// without write access for group and others.
class FtpSession
{
public:
    explicit FtpSession(FtpTimeouts timeouts = {});
    // Logs off politely unless abort() came first.
    ~FtpSession();
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    // Connects if need be, logs on and asks the server's features. A logon to
    // another server or as another user first closes the current one.
    FtpResult logon(const FtpEndpoint &endpoint, const QString &user, const QString &password);
    // The listing is read and dropped: it only proves the directory is there.
    FtpResult listDirectory(const QString &remotePath, const FtpTransferEvents &events = {});
    FtpResult download(const QString &remotePath, const QString &remoteFile, const QString &localFile,
                       const FtpTransferEvents &events = {});
    // Sends QUIT and closes the connection; nothing to report if it fails.
    void logoff();

    bool isLoggedOn() const;
    // True once the server refused the Windows-1252 spelling of a path that it
    // accepted in UTF-8.
    bool usesUtf8Names() const;

    // Thread-safe. Ends the running action and refuses every later one; the
    // connections are cut, nothing more is said to the server.
    void abort();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
