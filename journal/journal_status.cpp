#include "journal/journal_status.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("JournalStatus", text);
}

QString issueText(const JournalStatus &status)
{
    using Issue = JournalStatus::Issue;
    switch (status.issue) {
    case Issue::None:
        return {};
    case Issue::MovedAside:
        return tr("Le journal était illisible : il a été mis de côté (%1) et un nouveau journal commence.").arg(status.detail);
    case Issue::CannotCreateFolder:
        return tr("Le dossier du journal ne peut pas être créé : le panneau fonctionne sans journal.");
    case Issue::CannotOpen:
        return tr("Le journal ne peut pas être ouvert : le panneau fonctionne sans journal.");
    case Issue::NewerSchema:
        return tr("Le journal vient d'une version plus récente du panneau : il n'est pas modifié, le panneau fonctionne sans journal.");
    case Issue::Locked:
        return tr("Le journal est verrouillé par un autre programme : le panneau fonctionne sans journal.");
    case Issue::DiskFull:
        return tr("Le disque est plein : le journal est suspendu.");
    case Issue::WriteFailed:
        return tr("Erreur d'écriture du journal : %1").arg(status.detail);
    }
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
        return tr("Journal fermé.");
    case State::Opening:
        return tr("Ouverture du journal…");
    case State::Open:
        return tr("Journal ouvert.");
    case State::Paused:
        return tr("Journal suspendu.");
    case State::Unavailable:
        return tr("Journal indisponible.");
    }
    return {};
}
