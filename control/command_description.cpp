/*
 * Turns a CommandRequest into a French line for the operator, translatable under the
 * "CommandDescription" context. Each CommandId has its own text; a few take the request's number
 * or its free text as the %1 argument.
 */
#include "control/command_description.h"

#include <QCoreApplication>

// Only the id, the number and the text of the request are read.
QString describeCommand(const CommandRequest &request)
{
    // Formatted once for the cases that show a number; the other cases ignore it. Number 3 gives
    // "Matrice : entrée 3".
    const QString number = QString::number(request.number);
    switch (request.id) {
    case CommandId::OpenVhfRelay:
        return QCoreApplication::translate("CommandDescription", "Ouverture du relais VHF");
    case CommandId::CloseVhfRelay:
        return QCoreApplication::translate("CommandDescription", "Fermeture du relais VHF");
    case CommandId::OpenUhfRelay:
        return QCoreApplication::translate("CommandDescription", "Ouverture du relais UHF");
    case CommandId::CloseUhfRelay:
        return QCoreApplication::translate("CommandDescription", "Fermeture du relais UHF");
    case CommandId::AtvToTransmission:
        return QCoreApplication::translate("CommandDescription", "Émetteur 1255 MHz : passage en émission");
    case CommandId::AtvToReception:
        return QCoreApplication::translate("CommandDescription", "Émetteur 1255 MHz : passage en réception");
    case CommandId::RouteMatrixInput:
        // The number is shown as it is, not checked against the matrix's inputs.
        return QCoreApplication::translate("CommandDescription", "Matrice : entrée %1").arg(number);
    case CommandId::ShowLocalCamera:
        return QCoreApplication::translate("CommandDescription", "Caméra locale %1").arg(number);
    case CommandId::ShowRestrictedCamera:
        return QCoreApplication::translate("CommandDescription", "Caméra extérieure (code d'accès)");
    case CommandId::PressQuadKey:
        return QCoreApplication::translate("CommandDescription", "Quad : touche %1").arg(number);
    case CommandId::ShowTestCard:
        return QCoreApplication::translate("CommandDescription", "Mire %1").arg(number);
    case CommandId::ShowCallSignCard:
        return QCoreApplication::translate("CommandDescription", "Mire indicatif");
    case CommandId::ShowWeatherCard:
        return QCoreApplication::translate("CommandDescription", "Mire météo");
    case CommandId::StartEncoderReception:
        return QCoreApplication::translate("CommandDescription", "Encodeur vidéo : réception en marche");
    case CommandId::StopEncoderReception:
        return QCoreApplication::translate("CommandDescription", "Encodeur vidéo : réception arrêtée");
    case CommandId::SetEncoderAddress:
        return QCoreApplication::translate("CommandDescription", "Encodeur vidéo : adresse mms://%1").arg(request.text);
    case CommandId::SendDirectMessage:
        // The message is inserted whole; line breaks in it stay in the description.
        return QCoreApplication::translate("CommandDescription", "Message direct : %1").arg(request.text);
    case CommandId::RequestStationDetails:
        // The number is the line of the station list whose details are asked for.
        return QCoreApplication::translate("CommandDescription", "Détails de la station de la ligne %1").arg(number);
    case CommandId::AnnounceVersionUpdate:
        return QCoreApplication::translate("CommandDescription", "Annonce de la mise à jour de version");
    }
    // Reached only for a value outside the enumerators handled above, and gives an empty
    // description.
    return {};
}
