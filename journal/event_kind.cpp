/*
 * Maps each EventKind to its stored short code and its French label through one constexpr table.
 * The table is checked at compile time to hold one row per kind, in the enum's order.
 * eventKindCode() and eventKindLabel() index the table directly by the enum's value.
 * eventKindFromCode() searches the rows in turn, so an unknown code yields nothing. The labels are
 * only marked with QT_TRANSLATE_NOOP so the translation tools find them; they are translated when
 * asked for, in context "EventKind".
 */
#include "journal/event_kind.h"

#include <QCoreApplication>

#include <array>

namespace {

// The codes are part of the file format: add new ones, never change one.
constexpr std::array kinds{
    EventKindInfo{EventKind::Relaying, "relay", QT_TRANSLATE_NOOP("EventKind", "Relayage")},
    EventKindInfo{EventKind::Receiver, "rx", QT_TRANSLATE_NOOP("EventKind", "Récepteur")},
    EventKindInfo{EventKind::Transmitter, "tx", QT_TRANSLATE_NOOP("EventKind", "Émetteur")},
    EventKindInfo{EventKind::LastOpening, "lastopen", QT_TRANSLATE_NOOP("EventKind", "Dernière ouverture")},
    EventKindInfo{EventKind::AtvSwitching, "atvswitch", QT_TRANSLATE_NOOP("EventKind", "Commutation ATV")},
    EventKindInfo{EventKind::MatrixInput, "matrix", QT_TRANSLATE_NOOP("EventKind", "Entrée matrice")},
    EventKindInfo{EventKind::LocalCamera, "camera", QT_TRANSLATE_NOOP("EventKind", "Caméra locale")},
    EventKindInfo{EventKind::StationPresent, "present", QT_TRANSLATE_NOOP("EventKind", "Station présente")},
    EventKindInfo{EventKind::StationArrived, "arrived", QT_TRANSLATE_NOOP("EventKind", "Arrivée")},
    EventKindInfo{EventKind::StationLeft, "left", QT_TRANSLATE_NOOP("EventKind", "Départ")},
    EventKindInfo{EventKind::MessageReceived, "msgin", QT_TRANSLATE_NOOP("EventKind", "Message reçu")},
    EventKindInfo{EventKind::MessageSent, "msgout", QT_TRANSLATE_NOOP("EventKind", "Message envoyé")},
    EventKindInfo{EventKind::StationDetails, "details", QT_TRANSLATE_NOOP("EventKind", "Informations station")},
    EventKindInfo{EventKind::VersionAnnounced, "version", QT_TRANSLATE_NOOP("EventKind", "Version annoncée")},
    EventKindInfo{EventKind::LinkConnected, "linkup", QT_TRANSLATE_NOOP("EventKind", "Connexion")},
    EventKindInfo{EventKind::LinkDisconnected, "linkdown", QT_TRANSLATE_NOOP("EventKind", "Déconnexion")},
    EventKindInfo{EventKind::ListeningStarted, "listenon", QT_TRANSLATE_NOOP("EventKind", "Écoute")},
    EventKindInfo{EventKind::ListeningStopped, "listenoff", QT_TRANSLATE_NOOP("EventKind", "Fin d'écoute")},
    EventKindInfo{EventKind::TransferStarted, "xferstart", QT_TRANSLATE_NOOP("EventKind", "Transfert commencé")},
    EventKindInfo{EventKind::TransferFinished, "xferdone", QT_TRANSLATE_NOOP("EventKind", "Transfert terminé")},
    EventKindInfo{EventKind::TransferFailed, "xferfail", QT_TRANSLATE_NOOP("EventKind", "Transfert échoué")},
    EventKindInfo{EventKind::CommandSent, "cmd", QT_TRANSLATE_NOOP("EventKind", "Commande")},
    EventKindInfo{EventKind::CommandNotSent, "cmdunsent", QT_TRANSLATE_NOOP("EventKind", "Commande non envoyée")},
};
// This check relies on the enum starting at zero and on CommandNotSent being its last value. A
// kind added after CommandNotSent means this check must name the new last kind. A missing or extra
// row fails compilation here.
static_assert(kinds.size() == std::size_t(EventKind::CommandNotSent) + 1, "one row per kind");

// Checks at compile time that row i holds the kind whose value is i; for example, row 2 must be
// Transmitter. A row out of place would make eventKindCode() and eventKindLabel() answer for
// another kind.
constexpr bool inEnumOrder()
{
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i].kind != EventKind(i))
            return false;
    }
    return true;
}
static_assert(inEnumOrder(), "rows in the enum's order: eventKindCode() indexes by value");

} // namespace

std::span<const EventKindInfo> eventKinds()
{
    return kinds;
}

// The kind must be one of the enum's values: its number is used directly as the row's position,
// which the two static_asserts guarantee.
QString eventKindCode(EventKind kind)
{
    return QString::fromLatin1(kinds[std::size_t(kind)].code);
}

// The comparison is exact and case-sensitive, so "Relay" or a code written by a newer version
// gives nullopt; EventQuery::page() skips such rows.
std::optional<EventKind> eventKindFromCode(const QString &code)
{
    for (const EventKindInfo &info : kinds) {
        if (code == QLatin1String(info.code))
            return info.kind;
    }
    return std::nullopt;
}

QString eventKindLabel(EventKind kind)
{
    // If no translation is loaded, QCoreApplication::translate returns the French source label as
    // it is.
    return QCoreApplication::translate("EventKind", kinds[std::size_t(kind)].label);
}
