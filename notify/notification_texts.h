#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Every text of the desktop notifications that a person reads, in French, the
// source language of the panel's catalogues.
class NotificationTexts
{
    Q_DECLARE_TR_FUNCTIONS(NotificationTexts)

public:
    static QString applicationName();

    // A sender's series of direct messages (`count` >= 1), its texts newest first.
    static QString messageSummary(const QString &sender, int count);
    static QString messageBody(const QStringList &newestFirst, int count);
    static QString replyAction();

    static QString linkLostSummary();
    static QString linkLostBody(qint64 downForMs);
    static QString linkFoundSummary();
    static QString linkFoundBody(qint64 downForMs);

    static QString newVersionSummary();
    static QString newVersionBody(const QString &name);

    // "45 s", "2 min 5 s", "1 h 20 min".
    static QString duration(qint64 ms);
};
