#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// controle-vemor --journal-csv [--since YYYY-MM-DD]
//
// Writes the journal's events, oldest first, as JournalCsv without a byte
// order mark to `out`, and returns 0; a header alone when there is no journal
// yet. A bad argument: one line on `err`, 2. A journal that cannot be read
// (damaged, a newer panel's): one line on `err`, 1. The date is local, from
// its midnight.
//
// `arguments` is the whole command line, the program first. It reads through
// a read-only connection while a panel writes, needs no display and takes no
// single-copy guard. Qt loads the SQLite driver only under a
// QCoreApplication: one is made for the call when there is none, so call it
// before the QApplication is made (or with one).
//
// `databasePath` empty: the journal of the user (DatabaseFile::defaultPath()).
int exportJournalCsv(const QStringList &arguments, QIODevice &out, QIODevice &err,
                     const QString &databasePath = {});

// True when the command line asks for the export (`--journal-csv` among the arguments).
bool isJournalCsvCommand(const QStringList &arguments);
