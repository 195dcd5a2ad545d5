#pragma once

#include <QMetaType>
#include <QString>

// Where the journal stands, as one value: the window shows text() and the
// state decides whether it can read the file.
struct JournalStatus
{
    enum class State {
        Closed,       // open() not called yet, or stopped
        Opening,      // the writer thread is opening the file
        Open,         // recording
        Paused,       // the disk is full: records are dropped until writing works again
        Unavailable,  // the panel runs without a journal
    };
    // What happened, beside the state. MovedAside goes with Open: the damaged
    // file was kept under `detail` and a new journal started.
    enum class Issue {
        None,
        MovedAside,
        CannotCreateFolder,
        CannotOpen,    // not even after moving the file aside, or it could not be moved
        NewerSchema,   // written by a newer panel: left untouched
        Locked,        // another program held it for the whole wait
        DiskFull,
        WriteFailed,   // any other error of SQLite while writing
    };

    State state = State::Closed;
    Issue issue = Issue::None;
    QString detail;  // the backup's path, or SQLite's own message

    // One line in French for the operator, through QCoreApplication::translate.
    QString text() const;
    bool operator==(const JournalStatus &) const = default;
};
Q_DECLARE_METATYPE(JournalStatus)
