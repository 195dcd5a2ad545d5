/*
 * Runs a throwaway vsftpd on loopback for the transfer tests. start() lays out a directory tree in
 * a QTemporaryDir and writes a config and a password file. It then spawns vsftpd with its start-up
 * errors captured in a file and polls the port until a 220 greeting arrives, trying up to three
 * fresh ports. stop() and freeze() act on the process tree found through /proc, since each FTP
 * session runs in a process of its own. putFile, log and remoteDirectory work in the same
 * temporary directory, which disappears with the object.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawn is handed this process's environment for vsftpd.
extern char **environ;

struct VsftpdOptions
{
    bool utf8Names = false;
    qint64 maxBytesPerSecond = 0; // 0: as fast as the machine goes
    // Written to the server's email password file: only this password opens an anonymous logon.
    QByteArray acceptedPassword = "F4ABC@";
};

// A real vsftpd on 127.0.0.1, made for one test: anonymous access to a fresh
// root that holds the site's remote directory, its name spelled in
// Windows-1252 bytes as the site's server stores it (or in UTF-8 for a server
// that announces UTF-8). Stopping it kills the listener and every session, as
// a server that dies mid-transfer would.
class VsftpdServer
{
public:
    using Options = VsftpdOptions;

    explicit VsftpdServer(Options options = Options())
        : m_options(options)
    {
    }

    ~VsftpdServer()
    {
        stop();
        // Qt cannot name a Windows-1252 directory on a UTF-8 system: an ASCII
        // name lets the temporary directory go away whole.
        ::rename(remoteDirectory().constData(), (root() + "/Public/Site VEMOR/remote").constData());
    }

    // A copy would kill the same process and clean the same directory a second time.
    VsftpdServer(const VsftpdServer &) = delete;
    VsftpdServer &operator=(const VsftpdServer &) = delete;

    // False, with problem() saying why, when vsftpd cannot run on this machine.
    bool start()
    {
        // Looks in PATH and then in the sbin folders.
        const QString program = QStandardPaths::findExecutable(QStringLiteral("vsftpd"),
                                                               {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (program.isEmpty()) {
            m_problem = QStringLiteral("vsftpd is not installed");
            return false;
        }
        if (!m_dir.isValid() || !makeTree()) {
            m_problem = QStringLiteral("cannot lay out the server's files in ") + m_dir.path();
            return false;
        }
        // A port taken between the probe and vsftpd's bind is tried again.
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_port = freePort();
            if (writeConfig() && launch(program) && waitUntilServing())
                return true;
            // Kills a half-started vsftpd before the next port is tried.
            stop();
        }
        return false;
    }

    void stop()
    {
        if (m_pid <= 0)
            return;
        // Descendants are collected before anything is killed: once vsftpd dies, its children get
        // a new parent and could not be found from it.
        const QList<pid_t> tree = descendantsOf(m_pid) << m_pid;
        for (pid_t pid : tree)
            ::kill(pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

    // The sessions stop answering while the listener stays, as a server that
    // hangs: nothing more comes on their connections.
    void freeze()
    {
        if (m_pid > 0) {
            // Only the descendants stop, so the listener still accepts connections.
            for (pid_t pid : descendantsOf(m_pid))
                ::kill(pid, SIGSTOP);
        }
    }

    bool isRunning() const { return m_pid > 0; }
    QString problem() const { return m_problem; }
    quint16 port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

    // The remote directory on disk, as raw bytes.
    QByteArray remoteDirectory() const
    {
        // The accented letter is stored in one of two byte spellings, chosen by utf8Names.
        const QByteArray accent = m_options.utf8Names ? QByteArray("\xC3\xA0") : QByteArray("\xE0");
        return root() + "/Public/Site VEMOR/Panneau de Controle " + accent + " Distance";
    }

    bool putFile(const QByteArray &name, const QByteArray &content) const
    {
        // The name is appended as raw bytes, so the caller chooses its encoding.
        const QByteArray path = remoteDirectory() + '/' + name;
        std::FILE *file = std::fopen(path.constData(), "wb");
        if (!file)
            return false;
        const bool written = std::fwrite(content.constData(), 1, size_t(content.size()), file) == size_t(content.size());
        // fclose is checked because a buffered write can fail only at close; 0644 lets the
        // anonymous user read the file.
        return std::fclose(file) == 0 && written && ::chmod(path.constData(), 0644) == 0;
    }

    // A file whose bytes are not all alike, so a shifted or short copy shows.
    static QByteArray patterned(qint64 size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char((i * 31 + i / 251) & 0xFF);
        return bytes;
    }

    QString log() const
    {
        QFile file(m_dir.filePath(QStringLiteral("vsftpd.log")));
        // Latin-1 maps every byte to one character, so raw names in the log survive decoding.
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

private:
    QByteArray root() const { return QFile::encodeName(m_dir.filePath(QStringLiteral("root"))); }

    bool makeTree() const
    {
        const QByteArray base = QFile::encodeName(m_dir.path());
        const QByteArray empty = base + "/empty";
        const QByteArray rootPath = root();
        // QTemporaryDir makes its directory private; 0755 lets the server's processes enter it.
        bool ok = ::chmod(base.constData(), 0755) == 0;
        for (const QByteArray &dir : {empty, rootPath, rootPath + "/Public", rootPath + "/Public/Site VEMOR",
                                      remoteDirectory()})
            ok = ok && (::mkdir(dir.constData(), 0755) == 0 || errno == EEXIST) && ::chmod(dir.constData(), 0755) == 0;
        return ok;
    }

    static quint16 freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        // The probe's port is freed when it goes out of scope, so another process can take it
        // before vsftpd binds; start retries for that.
        return probe.serverPort();
    }

    bool writeConfig()
    {
        QFile passwords(m_dir.filePath(QStringLiteral("email_passwords")));
        if (!passwords.open(QIODevice::WriteOnly) || passwords.write(m_options.acceptedPassword + '\n') < 0)
            return false;
        passwords.close();
        // background=NO keeps vsftpd in the foreground as the spawned process;
        // secure_email_list_enable with the password file limits anonymous passwords;
        // log_ftp_protocol writes the commands the tests count.
        QByteArray config = "listen=YES\nlisten_ipv6=NO\nlisten_address=127.0.0.1\n"
                            "listen_port=" + QByteArray::number(m_port) + "\n"
                            "background=NO\nanonymous_enable=YES\nlocal_enable=NO\nwrite_enable=NO\n"
                            "anon_root=" + root() + "\n"
                            "no_anon_password=NO\nsecure_email_list_enable=YES\n"
                            "email_password_file=" + QFile::encodeName(passwords.fileName()) + "\n"
                            "pasv_enable=YES\npasv_address=127.0.0.1\n"
                            "secure_chroot_dir=" + QFile::encodeName(m_dir.filePath(QStringLiteral("empty"))) + "\n"
                            "seccomp_sandbox=NO\nxferlog_enable=YES\nlog_ftp_protocol=YES\n"
                            "vsftpd_log_file=" + QFile::encodeName(m_dir.filePath(QStringLiteral("vsftpd.log"))) + "\n";
        if (m_options.utf8Names)
            config += "utf8_filesystem=YES\n";
        // A cap on bytes per second for each anonymous session.
        if (m_options.maxBytesPerSecond > 0)
            config += "anon_max_rate=" + QByteArray::number(m_options.maxBytesPerSecond) + "\n";
        QFile file(configPath());
        // A short write makes the launch attempt fail.
        return file.open(QIODevice::WriteOnly) && file.write(config) == config.size();
    }

    QString configPath() const { return m_dir.filePath(QStringLiteral("vsftpd.conf")); }
    QString startupErrorsPath() const { return m_dir.filePath(QStringLiteral("vsftpd.fd0")); }

    // vsftpd writes its start-up errors ("500 OOPS: ...") to descriptor 0,
    // which is therefore opened for writing.
    bool launch(const QString &program)
    {
        const QByteArray executable = QFile::encodeName(program);
        const QByteArray config = QFile::encodeName(configPath());
        const QByteArray errors = QFile::encodeName(startupErrorsPath());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Descriptor 0 is opened write-only and truncated for vsftpd's start-up errors; 1 and 2 go
        // to /dev/null.
        posix_spawn_file_actions_addopen(&actions, 0, errors.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        // The config path is the only argument.
        char *argv[] = {const_cast<char *>(executable.constData()), const_cast<char *>(config.constData()), nullptr};
        // posix_spawn returns its error number instead of setting errno, hence strerror on the
        // result.
        const int failed = posix_spawn(&m_pid, executable.constData(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) {
            m_pid = -1;
            m_problem = QStringLiteral("cannot start vsftpd: ") + QString::fromLocal8Bit(strerror(failed));
            return false;
        }
        return true;
    }

    bool waitUntilServing()
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            // vsftpd that has already exited is reaped, and its start-up errors become the
            // problem.
            if (::waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = -1;
                QFile errors(startupErrorsPath());
                errors.open(QIODevice::ReadOnly);
                m_problem = QStringLiteral("vsftpd cannot run here: ") + QString::fromLocal8Bit(errors.readAll()).trimmed();
                return false;
            }
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, m_port);
            // The server counts as serving only once a 220 greeting arrives, not when the
            // connection is merely accepted.
            if (probe.waitForConnected(200) && probe.waitForReadyRead(1000) && probe.readLine().startsWith("220"))
                return true;
            QThread::msleep(20);
        }
        m_problem = QStringLiteral("vsftpd did not answer on port %1").arg(m_port);
        return false;
    }

    // Each FTP session runs in a process of its own that outlives the listener.
    static QList<pid_t> descendantsOf(pid_t ancestor)
    {
        QMultiHash<pid_t, pid_t> children;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool isPid = false;
            const pid_t pid = entry.toInt(&isPid);
            if (!isPid)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray line = stat.readAll();
            // The process name in parentheses may hold spaces or ')', so fields are split after
            // the last ')': fields[0] is the state and fields[1] the parent pid.
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1)
                children.insert(fields[1].toInt(), pid);
        }
        QList<pid_t> found;
        QList<pid_t> pending{ancestor};
        // Walks breadth-first from the ancestor; the result holds every descendant but not the
        // ancestor itself.
        while (!pending.isEmpty()) {
            for (pid_t child : children.values(pending.takeFirst())) {
                found << child;
                pending << child;
            }
        }
        return found;
    }

    Options m_options;
    QTemporaryDir m_dir;
    // -1 whenever no vsftpd is running.
    pid_t m_pid = -1;
    quint16 m_port = 0;
    QString m_problem;
};
