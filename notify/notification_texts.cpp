/*
 * Builds every French text the desktop notifications show, each through tr() so the panel's
 * catalogues can translate it. The message summary and body come from a sender's series as
 * PendingMessages keeps it, and the link texts put a duration in words through duration().
 */
#include "notify/notification_texts.h"

QString NotificationTexts::applicationName()
{
    return tr("Récepteur Déporté Relais de Valbrune");
}

QString NotificationTexts::messageSummary(const QString &sender, int count)
{
    // An empty sender gets a fixed name, so the summary is never blank.
    const QString who = sender.isEmpty() ? tr("Station sans indicatif") : sender;
    // A count of 1 or less gives the sender alone; a count of 3 from "X" gives "3 messages de X".
    if (count <= 1)
        return who;
    return tr("%1 messages de %2").arg(QString::number(count), who);
}

// The latest text first, where every desktop shows it, the earlier ones after;
// those no longer kept are counted.
QString NotificationTexts::messageBody(const QStringList &newestFirst, int count)
{
    QStringList lines = newestFirst;
    // Computed in qint64 from the series' count minus the texts kept: a count of 7 with 5 texts
    // kept gives 2 and the plural line; 0 or less adds nothing.
    const qint64 notKept = qint64(count) - newestFirst.size();
    if (notKept == 1)
        lines << tr("(et un message plus ancien, dans le panneau)");
    else if (notKept > 1)
        lines << tr("(et %1 messages plus anciens, dans le panneau)").arg(notKept);
    return lines.join(u'\n');
}

QString NotificationTexts::replyAction()
{
    return tr("Répondre");
}

QString NotificationTexts::linkLostSummary()
{
    return tr("Liaison perdue");
}

QString NotificationTexts::linkLostBody(qint64 downForMs)
{
    return tr("Pas de liaison avec le site depuis %1.").arg(duration(downForMs));
}

QString NotificationTexts::linkFoundSummary()
{
    return tr("Liaison rétablie");
}

QString NotificationTexts::linkFoundBody(qint64 downForMs)
{
    return tr("La liaison avec le site est revenue après %1 de coupure.").arg(duration(downForMs));
}

QString NotificationTexts::newVersionSummary()
{
    return tr("Nouvelle version du panneau");
}

QString NotificationTexts::newVersionBody(const QString &name)
{
    return tr("La version %1 est disponible : « MaJ Version », onglet « Informations Système / Mise à Jour ».")
        .arg(name);
}

QString NotificationTexts::duration(qint64 ms)
{
    // A negative duration counts as 0, and milliseconds are cut to whole seconds. Past an hour the
    // seconds are dropped: 4 905 000 ms gives 4905 s, then 4905 / 3600 = 1 h and 4905 % 3600 / 60
    // = 21 min.
    const qint64 seconds = qMax<qint64>(ms, 0) / 1000;
    if (seconds < 60)
        return tr("%1 s").arg(seconds);
    if (seconds < 3600)
        return tr("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
    return tr("%1 h %2 min").arg(seconds / 3600).arg(seconds % 3600 / 60);
}
