#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// Lets one copy of the panel run per user. The first copy holds a lock file
// and listens on a local socket beside it; a later copy finds the lock taken,
// asks the first one through the socket to come to the front, and ends.
//
// A lock left by a crashed copy is taken over: the lock file names the process
// that holds it, and a process that no longer runs holds nothing.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // name: the program's file name, e.g. "controle-vemor". directory: where
    // the lock and the socket live; by default the user's runtime directory.
    explicit SingleInstance(const QString &name, const QString &directory = {},
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is the one to run: it took the lock, or the lock
    // cannot be used at all (an unwritable directory must not keep the panel
    // from starting). False when another copy runs; it has then been asked to
    // come to the front (waiting at most about a second).
    bool tryBecomePrimary();

    QString lockFilePath() const;
    QString socketPath() const;

signals:
    // In the running copy: another copy was started and asks it to show itself.
    void activationRequested();

private:
    void listenForLaterCopies();
    void acceptConnections();
    void readRequest(QLocalSocket *socket);
    void askPrimaryToActivate() const;

    QString m_basePath;
    QLockFile m_lock;
    QLocalServer *m_server = nullptr;
};
