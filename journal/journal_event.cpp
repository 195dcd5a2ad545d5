/*
 * Copies an event into its stored form, with the call sign trimmed, upper-cased and then cut. Also
 * builds the translated detail of an unsent command.
 */
#include "journal/journal_event.h"

#include <QCoreApplication>

JournalEvent JournalEvent::normalized() const
{
    JournalEvent event = *this;
    event.callSign = callSign.trimmed().toUpper().left(MaxCallSignLength);
    event.detail = kind == EventKind::StationDetails ? QString() : detail.left(MaxDetailLength);
    return event;
}

QString unsentCommandDetail(const QString &command)
{
    return QCoreApplication::translate("JournalEvent", "%1 (non envoyée)").arg(command);
}
