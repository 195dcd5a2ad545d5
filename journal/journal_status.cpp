/*
 * Turns a JournalStatus into one translated French line for the operator. An issue, when there is
 * one, takes precedence over the state, so a MovedAside status reads as the move-aside message
 * even though its state is Open.
 */
#include "journal/journal_status.h"

#include <QCoreApplication>

namespace {

// Returns an empty string for None, which text() takes as "no issue". Only MovedAside and
// WriteFailed insert detail: the backup's path or SQLite's message.
QString issueText(const JournalStatus &status)
{
    using Issue = JournalStatus::Issue;
    switch (status.issue) {
    case Issue::None:
        return {};
    case Issue::MovedAside:
        return QCoreApplication::translate("JournalStatus", "Le journal était illisible : il a été mis de côté (%1) et un nouveau journal commence.").arg(status.detail);
    case Issue::CannotCreateFolder:
        return QCoreApplication::translate("JournalStatus", "Le dossier du journal ne peut pas être créé : le panneau fonctionne sans journal.");
    case Issue::CannotOpen:
        return QCoreApplication::translate("JournalStatus", "Le journal ne peut pas être ouvert : le panneau fonctionne sans journal.");
    case Issue::NewerSchema:
        return QCoreApplication::translate("JournalStatus", "Le journal vient d'une version plus récente du panneau : il n'est pas modifié, le panneau fonctionne sans journal.");
    case Issue::Locked:
        return QCoreApplication::translate("JournalStatus", "Le journal est verrouillé par un autre programme : le panneau fonctionne sans journal.");
    case Issue::DiskFull:
        return QCoreApplication::translate("JournalStatus", "Le disque est plein : le journal est suspendu.");
    case Issue::WriteFailed:
        return QCoreApplication::translate("JournalStatus", "Erreur d'écriture du journal : %1").arg(status.detail);
    }
    // Reached only for a value outside the enumerators.
    return {};
}

} // namespace

QString JournalStatus::text() const
{
    const QString issue = issueText(*this);
    if (!issue.isEmpty())
        return issue;
    switch (state) {
    case State::Closed:
        return QCoreApplication::translate("JournalStatus", "Journal fermé.");
    case State::Opening:
        return QCoreApplication::translate("JournalStatus", "Ouverture du journal…");
    case State::Open:
        return QCoreApplication::translate("JournalStatus", "Journal ouvert.");
    case State::Paused:
        return QCoreApplication::translate("JournalStatus", "Journal suspendu.");
    case State::Unavailable:
        return QCoreApplication::translate("JournalStatus", "Journal indisponible.");
    }
    // Reached only for a State outside the enumerators.
    return {};
}
