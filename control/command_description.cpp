#include "control/command_description.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CommandDescription", text);
}

} // namespace

QString describeCommand(const CommandRequest &request)
{
    const QString number = QString::number(request.number);
    switch (request.id) {
    case CommandId::OpenVhfRelay:
        return tr("Ouverture du relais VHF");
    case CommandId::CloseVhfRelay:
        return tr("Fermeture du relais VHF");
    case CommandId::OpenUhfRelay:
        return tr("Ouverture du relais UHF");
    case CommandId::CloseUhfRelay:
        return tr("Fermeture du relais UHF");
    case CommandId::AtvToTransmission:
        return tr("Émetteur 1255 MHz : passage en émission");
    case CommandId::AtvToReception:
        return tr("Émetteur 1255 MHz : passage en réception");
    case CommandId::RouteMatrixInput:
        return tr("Matrice : entrée %1").arg(number);
    case CommandId::ShowLocalCamera:
        return tr("Caméra locale %1").arg(number);
    case CommandId::ShowRestrictedCamera:
        return tr("Caméra extérieure (code d'accès)");
    case CommandId::PressQuadKey:
        return tr("Quad : touche %1").arg(number);
    case CommandId::ShowTestCard:
        return tr("Mire %1").arg(number);
    case CommandId::ShowCallSignCard:
        return tr("Mire indicatif");
    case CommandId::ShowWeatherCard:
        return tr("Mire météo");
    case CommandId::StartEncoderReception:
        return tr("Encodeur vidéo : réception en marche");
    case CommandId::StopEncoderReception:
        return tr("Encodeur vidéo : réception arrêtée");
    case CommandId::SetEncoderAddress:
        return tr("Encodeur vidéo : adresse mms://%1").arg(request.text);
    case CommandId::SendDirectMessage:
        return tr("Message direct : %1").arg(request.text);
    case CommandId::RequestStationDetails:
        return tr("Détails de la station de la ligne %1").arg(number);
    case CommandId::AnnounceVersionUpdate:
        return tr("Annonce de la mise à jour de version");
    }
    return {};
}
