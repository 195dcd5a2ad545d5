<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr_FR">
<context>
    <name>AboutWindow</name>
    <message>
        <source>A Propos de ..</source>
        <translation>About ..</translation>
    </message>
    <message>
        <source>Pylône émettant</source>
        <translation>Transmitting mast</translation>
    </message>
    <message>
        <source>Téléviseur affichant une mire</source>
        <translation>Television showing a test card</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Version :</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Conception et réalisation : l&apos;équipe technique du relais de Valbrune</source>
        <translation>Design and development: the Valbrune repeater technical team</translation>
    </message>
    <message>
        <source>Mise à Jour Logicielle à l&apos;adresse suivante :</source>
        <translation>Software updates at the following address:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AccessCodeWindow</name>
    <message>
        <source>Mot de Passe </source>
        <translation>Password </translation>
    </message>
    <message>
        <source>Code d&apos;accès</source>
        <translation>Access code</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AccessibleClock</name>
    <message>
        <source>Horloge</source>
        <translation>Clock</translation>
    </message>
</context>
<context>
    <name>AccessibleLamp</name>
    <message>
        <source>allumé</source>
        <translation>on</translation>
    </message>
    <message>
        <source>éteint</source>
        <translation>off</translation>
    </message>
</context>
<context>
    <name>AddressWindow</name>
    <message>
        <source>Correct</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AtvTab</name>
    <message>
        <source>Route de la matrice</source>
        <translation>Matrix route</translation>
    </message>
    <message>
        <source>Récepteur 438.5 Mhz, actif</source>
        <translation>438.5 Mhz receiver, active</translation>
    </message>
    <message>
        <source>Récepteur 438.5 Mhz, au repos</source>
        <translation>438.5 Mhz receiver, idle</translation>
    </message>
    <message>
        <source>PC </source>
        <translation>PC </translation>
    </message>
    <message>
        <source>Choix des mires TV</source>
        <translation>Choose TV test cards</translation>
    </message>
    <message>
        <source>Réception 438.5 Mhz</source>
        <translation>438.5 Mhz Reception</translation>
    </message>
    <message>
        <source>Niveau reçu, RX 438.5 Mhz :</source>
        <translation>Received level, RX 438.5 Mhz:</translation>
    </message>
    <message>
        <source>Caméras en Local </source>
        <translation>Local Cameras </translation>
    </message>
    <message>
        <source>Caméras en local</source>
        <translation>Local cameras</translation>
    </message>
    <message>
        <source>Quad </source>
        <translation>Quad </translation>
    </message>
    <message>
        <source>Quad vidéo</source>
        <translation>Video quad</translation>
    </message>
    <message>
        <source>Matrice</source>
        <translation>Matrix</translation>
    </message>
    <message>
        <source>Caméras en Local</source>
        <translation>Local Cameras</translation>
    </message>
    <message>
        <source>Quad</source>
        <translation>Quad</translation>
    </message>
    <message>
        <source>Matrice : </source>
        <translation>Matrix: </translation>
    </message>
    <message>
        <source>Bus de la matrice</source>
        <translation>Matrix bus</translation>
    </message>
    <message>
        <source>Vers l&apos;émetteur 1255 Mhz</source>
        <translation>To the 1255 Mhz transmitter</translation>
    </message>
    <message>
        <source>Emission </source>
        <translation>Transmission </translation>
    </message>
    <message>
        <source>Puissance</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>Fréquence d&apos;émission :</source>
        <translation>Transmit frequency:</translation>
    </message>
    <message>
        <source>Dernière Action </source>
        <translation>Last Action </translation>
    </message>
    <message>
        <source>Dernière Action :</source>
        <translation>Last Action:</translation>
    </message>
    <message>
        <source>Réception %1</source>
        <translation>Reception %1</translation>
    </message>
    <message>
        <source>Niveau reçu, %1 :</source>
        <translation>Received level, %1:</translation>
    </message>
</context>
<context>
    <name>AudioServerAddressWindow</name>
    <message>
        <source>Adresse Ip Audio</source>
        <translation>Audio IP Address</translation>
    </message>
</context>
<context>
    <name>CommandDescription</name>
    <message>
        <source>Ouverture du relais VHF</source>
        <translation>Open VHF repeater</translation>
    </message>
    <message>
        <source>Fermeture du relais VHF</source>
        <translation>Close VHF repeater</translation>
    </message>
    <message>
        <source>Ouverture du relais UHF</source>
        <translation>Open UHF repeater</translation>
    </message>
    <message>
        <source>Fermeture du relais UHF</source>
        <translation>Close UHF repeater</translation>
    </message>
    <message>
        <source>Émetteur 1255 MHz : passage en émission</source>
        <translation>1255 MHz transmitter: switch to transmit</translation>
    </message>
    <message>
        <source>Émetteur 1255 MHz : passage en réception</source>
        <translation>1255 MHz transmitter: switch to receive</translation>
    </message>
    <message>
        <source>Matrice : entrée %1</source>
        <translation>Matrix: input %1</translation>
    </message>
    <message>
        <source>Caméra locale %1</source>
        <translation>Local camera %1</translation>
    </message>
    <message>
        <source>Caméra extérieure (code d&apos;accès)</source>
        <translation>Outdoor camera (access code)</translation>
    </message>
    <message>
        <source>Quad : touche %1</source>
        <translation>Quad: key %1</translation>
    </message>
    <message>
        <source>Mire %1</source>
        <translation>Test card %1</translation>
    </message>
    <message>
        <source>Mire indicatif</source>
        <translation>Call sign test card</translation>
    </message>
    <message>
        <source>Mire météo</source>
        <translation>Weather test card</translation>
    </message>
    <message>
        <source>Encodeur vidéo : réception en marche</source>
        <translation>Video encoder: reception on</translation>
    </message>
    <message>
        <source>Encodeur vidéo : réception arrêtée</source>
        <translation>Video encoder: reception off</translation>
    </message>
    <message>
        <source>Encodeur vidéo : adresse mms://%1</source>
        <translation>Video encoder: address mms://%1</translation>
    </message>
    <message>
        <source>Message direct : %1</source>
        <translation>Direct message: %1</translation>
    </message>
    <message>
        <source>Détails de la station de la ligne %1</source>
        <translation>Details of the station on line %1</translation>
    </message>
    <message>
        <source>Annonce de la mise à jour de version</source>
        <translation>Version update announcement</translation>
    </message>
</context>
<context>
    <name>DebugTab</name>
    <message>
        <source>Traces Socket IP Commande à distance </source>
        <translation>Remote Control IP Socket Trace </translation>
    </message>
    <message>
        <source>Traces</source>
        <translation>Trace</translation>
    </message>
    <message>
        <source>Marche</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Arrêt</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Liaison :</source>
        <translation>Link:</translation>
    </message>
</context>
<context>
    <name>EmissionGroup</name>
    <message>
        <source>Fréquence d&apos;émission :</source>
        <translation>Transmit frequency:</translation>
    </message>
    <message>
        <source>Puissance</source>
        <translation>Power</translation>
    </message>
    <message>
        <source>R.O.S</source>
        <translation>SWR</translation>
    </message>
</context>
<context>
    <name>EventKind</name>
    <message>
        <source>Relayage</source>
        <translation>Relaying</translation>
    </message>
    <message>
        <source>Récepteur</source>
        <translation>Receiver</translation>
    </message>
    <message>
        <source>Émetteur</source>
        <translation>Transmitter</translation>
    </message>
    <message>
        <source>Dernière ouverture</source>
        <translation>Last opening</translation>
    </message>
    <message>
        <source>Commutation ATV</source>
        <translation>ATV switching</translation>
    </message>
    <message>
        <source>Entrée matrice</source>
        <translation>Matrix input</translation>
    </message>
    <message>
        <source>Caméra locale</source>
        <translation>Local camera</translation>
    </message>
    <message>
        <source>Station présente</source>
        <translation>Station present</translation>
    </message>
    <message>
        <source>Arrivée</source>
        <translation>Arrival</translation>
    </message>
    <message>
        <source>Départ</source>
        <translation>Departure</translation>
    </message>
    <message>
        <source>Message reçu</source>
        <translation>Message received</translation>
    </message>
    <message>
        <source>Message envoyé</source>
        <translation>Message sent</translation>
    </message>
    <message>
        <source>Informations station</source>
        <translation>Station details</translation>
    </message>
    <message>
        <source>Version annoncée</source>
        <translation>Version announced</translation>
    </message>
    <message>
        <source>Connexion</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>Déconnexion</source>
        <translation>Disconnection</translation>
    </message>
    <message>
        <source>Écoute</source>
        <translation>Listening</translation>
    </message>
    <message>
        <source>Fin d&apos;écoute</source>
        <translation>Listening ended</translation>
    </message>
    <message>
        <source>Transfert commencé</source>
        <translation>Transfer started</translation>
    </message>
    <message>
        <source>Transfert terminé</source>
        <translation>Transfer finished</translation>
    </message>
    <message>
        <source>Transfert échoué</source>
        <translation>Transfer failed</translation>
    </message>
    <message>
        <source>Commande</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Commande non envoyée</source>
        <translation>Command not sent</translation>
    </message>
</context>
<context>
    <name>FreshnessBinding</name>
    <message>
        <source>Pas encore reçue</source>
        <translation>Not received yet</translation>
    </message>
    <message>
        <source>Reçue à %1</source>
        <translation>Received at %1</translation>
    </message>
    <message>
        <source>Reçue le %1 à %2</source>
        <translation>Received on %1 at %2</translation>
    </message>
    <message>
        <source>Valeur non actualisée, </source>
        <translation>Value not updated, </translation>
    </message>
</context>
<context>
    <name>FtpEndpoint</name>
    <message>
        <source>Adresse du serveur FTP vide</source>
        <translation>Empty FTP server address</translation>
    </message>
    <message>
        <source>Adresse du serveur FTP incomplète : « %1 »</source>
        <translation>Incomplete FTP server address: “%1”</translation>
    </message>
    <message>
        <source>Adresse du serveur FTP mal formée : « %1 »</source>
        <translation>Malformed FTP server address: “%1”</translation>
    </message>
    <message>
        <source>Port du serveur FTP absent : « %1 »</source>
        <translation>FTP server port missing: “%1”</translation>
    </message>
    <message>
        <source>Adresse du serveur FTP invalide : elle contient un blanc ou un caractère de contrôle</source>
        <translation>Invalid FTP server address: it contains a blank or a control character</translation>
    </message>
    <message>
        <source>Port du serveur FTP invalide : « %1 »</source>
        <translation>Invalid FTP server port: “%1”</translation>
    </message>
</context>
<context>
    <name>FtpSession</name>
    <message>
        <source>Adresse du serveur FTP invalide : « %1 » (%2)</source>
        <translation>Invalid FTP server address: “%1” (%2)</translation>
    </message>
    <message>
        <source>Transfert interrompu</source>
        <translation>Transfer interrupted</translation>
    </message>
    <message>
        <source>
Réponse du serveur : </source>
        <translation>
Server reply: </translation>
    </message>
    <message>
        <source>Identifiant FTP refusé : il contient un caractère de contrôle</source>
        <translation>FTP login refused: it contains a control character</translation>
    </message>
    <message>
        <source>Non connecté au serveur FTP</source>
        <translation>Not connected to the FTP server</translation>
    </message>
    <message>
        <source>Nom du fichier distant vide : rien à télécharger</source>
        <translation>Empty remote file name: nothing to download</translation>
    </message>
    <message>
        <source>Nom du fichier distant refusé : </source>
        <translation>Remote file name refused: </translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <source>Émetteur VHF en service</source>
        <translation>VHF transmitter on air</translation>
    </message>
    <message>
        <source>Émetteur UHF en service</source>
        <translation>UHF transmitter on air</translation>
    </message>
    <message>
        <source>Émetteur 1255 MHz en service</source>
        <translation>1255 MHz transmitter on air</translation>
    </message>
    <message>
        <source>Historique des mesures</source>
        <translation>Measurement history</translation>
    </message>
    <message>
        <source>Dernière heure</source>
        <translation>Last hour</translation>
    </message>
    <message>
        <source>Dernières 24 heures</source>
        <translation>Last 24 hours</translation>
    </message>
    <message>
        <source>7 derniers jours</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>30 derniers jours</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <source>Dernière année</source>
        <translation>Last 12 months</translation>
    </message>
    <message>
        <source>Période</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>&amp;Période :</source>
        <translation>&amp;Period:</translation>
    </message>
    <message>
        <source>&amp;Actualiser</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Exporter en &amp;PNG…</source>
        <translation>Export as P&amp;NG…</translation>
    </message>
    <message>
        <source>Exporter en &amp;CSV…</source>
        <translation>Export as &amp;CSV…</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Point survolé :</source>
        <translation>Hovered point:</translation>
    </message>
    <message>
        <source>Relais VHF</source>
        <translation>VHF repeater</translation>
    </message>
    <message>
        <source>Relais UHF</source>
        <translation>UHF repeater</translation>
    </message>
    <message>
        <source>Relais ATV</source>
        <translation>ATV repeater</translation>
    </message>
    <message>
        <source>%1 : %2 à %3</source>
        <translation>%1: %2 at %3</translation>
    </message>
    <message>
        <source>%1 : aucune mesure</source>
        <translation>%1: no measurements</translation>
    </message>
    <message>
        <source>%1 : de %2 à %3, dernière %4 à %5</source>
        <translation>%1: from %2 to %3, latest %4 at %5</translation>
    </message>
    <message>
        <source>%1 : jamais</source>
        <translation>%1: never</translation>
    </message>
    <message numerus="yes">
        <source>%1 : %n fois, %2 au total</source>
        <translation>
            <numerusform>%1: %n time, %2 in total</numerusform>
            <numerusform>%1: %n times, %2 in total</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>IdentityWindow</name>
    <message>
        <source>Indicatif &amp; QRA Locator</source>
        <translation>Call Sign &amp; QRA Locator</translation>
    </message>
    <message>
        <source>Indicatif :</source>
        <translation>Call sign:</translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>First name:</translation>
    </message>
    <message>
        <source>Locator :</source>
        <translation>Locator:</translation>
    </message>
    <message>
        <source>Email :</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>Localité : </source>
        <translation>Town: </translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>InstrumentSetup</name>
    <message>
        <source>Température PA</source>
        <translation>PA temperature</translation>
    </message>
</context>
<context>
    <name>JournalController</name>
    <message>
        <source>La recherche a été arrêtée : elle parcourait trop d&apos;événements. Choisissez une période plus courte, un type ou un indicatif.</source>
        <translation>The search was stopped: it was going through too many events. Choose a shorter period, a type or a call sign.</translation>
    </message>
    <message>
        <source>journal-%1.csv</source>
        <translation>journal-%1.csv</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Export du journal…</source>
        <translation>Exporting the journal…</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Le journal n&apos;a pas pu être exporté dans %1 : %2</source>
        <translation>The journal could not be exported to %1: %2</translation>
    </message>
    <message>
        <source>historique-%1.png</source>
        <translation>history-%1.png</translation>
    </message>
    <message>
        <source>PNG (*.png)</source>
        <translation>PNG (*.png)</translation>
    </message>
    <message>
        <source>L&apos;image n&apos;a pas pu être enregistrée dans %1.</source>
        <translation>The image could not be saved to %1.</translation>
    </message>
    <message>
        <source>historique-%1.csv</source>
        <translation>history-%1.csv</translation>
    </message>
    <message>
        <source>heure</source>
        <translation>time</translation>
    </message>
    <message>
        <source>mesure</source>
        <translation>measurement</translation>
    </message>
    <message>
        <source>valeur</source>
        <translation>value</translation>
    </message>
    <message>
        <source>unité</source>
        <translation>unit</translation>
    </message>
    <message>
        <source>L&apos;historique n&apos;a pas pu être exporté dans %1 : %2</source>
        <translation>The history could not be exported to %1: %2</translation>
    </message>
</context>
<context>
    <name>JournalCsv</name>
    <message>
        <source>Heure</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Indicatif</source>
        <translation>Call sign</translation>
    </message>
    <message>
        <source>Détail</source>
        <translation>Detail</translation>
    </message>
</context>
<context>
    <name>JournalEvent</name>
    <message>
        <source>%1 (non envoyée)</source>
        <translation>%1 (not sent)</translation>
    </message>
</context>
<context>
    <name>JournalEventModel</name>
    <message>
        <source>Heure</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Indicatif</source>
        <translation>Call sign</translation>
    </message>
    <message>
        <source>Détail</source>
        <translation>Detail</translation>
    </message>
</context>
<context>
    <name>JournalRecorder</name>
    <message>
        <source>Passage en émission</source>
        <translation>Switched to transmit</translation>
    </message>
    <message>
        <source>Passage en réception</source>
        <translation>Switched to receive</translation>
    </message>
    <message>
        <source>Entrée %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>Caméra %1</source>
        <translation>Camera %1</translation>
    </message>
    <message>
        <source>Relais VHF ouvert</source>
        <translation>VHF repeater opened</translation>
    </message>
    <message>
        <source>Relais VHF fermé</source>
        <translation>VHF repeater closed</translation>
    </message>
    <message>
        <source>Relais UHF ouvert</source>
        <translation>UHF repeater opened</translation>
    </message>
    <message>
        <source>Relais UHF fermé</source>
        <translation>UHF repeater closed</translation>
    </message>
    <message>
        <source>Réception VHF : signal reçu</source>
        <translation>VHF reception: signal received</translation>
    </message>
    <message>
        <source>Réception VHF : plus de signal</source>
        <translation>VHF reception: signal lost</translation>
    </message>
    <message>
        <source>Réception UHF : signal reçu</source>
        <translation>UHF reception: signal received</translation>
    </message>
    <message>
        <source>Réception UHF : plus de signal</source>
        <translation>UHF reception: signal lost</translation>
    </message>
    <message>
        <source>Récepteur 438,5 MHz actif</source>
        <translation>438.5 MHz receiver active</translation>
    </message>
    <message>
        <source>Récepteur 438,5 MHz au repos</source>
        <translation>438.5 MHz receiver idle</translation>
    </message>
    <message>
        <source>Émetteur VHF en émission</source>
        <translation>VHF transmitter on air</translation>
    </message>
    <message>
        <source>Émetteur VHF arrêté</source>
        <translation>VHF transmitter off air</translation>
    </message>
    <message>
        <source>Émetteur UHF en émission</source>
        <translation>UHF transmitter on air</translation>
    </message>
    <message>
        <source>Émetteur UHF arrêté</source>
        <translation>UHF transmitter off air</translation>
    </message>
    <message>
        <source>Émetteur 1255 MHz : puissance en marche</source>
        <translation>1255 MHz transmitter: power on</translation>
    </message>
    <message>
        <source>Émetteur 1255 MHz : puissance coupée</source>
        <translation>1255 MHz transmitter: power off</translation>
    </message>
    <message>
        <source>Dernière ouverture VHF : %1</source>
        <translation>Last VHF opening: %1</translation>
    </message>
    <message>
        <source>Dernière ouverture UHF : %1</source>
        <translation>Last UHF opening: %1</translation>
    </message>
    <message>
        <source>aucun son reçu</source>
        <translation>no sound received</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>JournalStatus</name>
    <message>
        <source>Le journal était illisible : il a été mis de côté (%1) et un nouveau journal commence.</source>
        <translation>The journal was unreadable: it has been set aside (%1) and a new journal has been started.</translation>
    </message>
    <message>
        <source>Le dossier du journal ne peut pas être créé : le panneau fonctionne sans journal.</source>
        <translation>The journal folder cannot be created: the panel is running without a journal.</translation>
    </message>
    <message>
        <source>Le journal ne peut pas être ouvert : le panneau fonctionne sans journal.</source>
        <translation>The journal cannot be opened: the panel is running without a journal.</translation>
    </message>
    <message>
        <source>Le journal vient d&apos;une version plus récente du panneau : il n&apos;est pas modifié, le panneau fonctionne sans journal.</source>
        <translation>The journal comes from a newer version of the panel: it is left unchanged and the panel is running without a journal.</translation>
    </message>
    <message>
        <source>Le journal est verrouillé par un autre programme : le panneau fonctionne sans journal.</source>
        <translation>The journal is locked by another program: the panel is running without a journal.</translation>
    </message>
    <message>
        <source>Le disque est plein : le journal est suspendu.</source>
        <translation>The disk is full: the journal is paused.</translation>
    </message>
    <message>
        <source>Erreur d&apos;écriture du journal : %1</source>
        <translation>Journal write error: %1</translation>
    </message>
    <message>
        <source>Journal fermé.</source>
        <translation>Journal closed.</translation>
    </message>
    <message>
        <source>Ouverture du journal…</source>
        <translation>Opening the journal…</translation>
    </message>
    <message>
        <source>Journal ouvert.</source>
        <translation>Journal open.</translation>
    </message>
    <message>
        <source>Journal suspendu.</source>
        <translation>Journal paused.</translation>
    </message>
    <message>
        <source>Journal indisponible.</source>
        <translation>Journal unavailable.</translation>
    </message>
</context>
<context>
    <name>JournalWindow</name>
    <message>
        <source>Journal du site</source>
        <translation>Site journal</translation>
    </message>
    <message>
        <source>Événements du site</source>
        <translation>Site events</translation>
    </message>
    <message>
        <source>Événements :</source>
        <translation>Events:</translation>
    </message>
    <message>
        <source>&amp;Exporter en CSV…</source>
        <translation>&amp;Export as CSV…</translation>
    </message>
    <message>
        <source>E&amp;ffacer le journal…</source>
        <translation>C&amp;lear journal…</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Filtres</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>Tous les types</source>
        <translation>All types</translation>
    </message>
    <message>
        <source>Aujourd&apos;hui</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>7 derniers jours</source>
        <translation>Last 7 days</translation>
    </message>
    <message>
        <source>30 derniers jours</source>
        <translation>Last 30 days</translation>
    </message>
    <message>
        <source>Tout</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Période choisie</source>
        <translation>Chosen period</translation>
    </message>
    <message>
        <source>&amp;Type :</source>
        <translation>&amp;Type:</translation>
    </message>
    <message>
        <source>&amp;Indicatif :</source>
        <translation>&amp;Call sign:</translation>
    </message>
    <message>
        <source>Te&amp;xte :</source>
        <translation>Te&amp;xt:</translation>
    </message>
    <message>
        <source>&amp;Période :</source>
        <translation>&amp;Period:</translation>
    </message>
    <message>
        <source>du</source>
        <translation>from</translation>
    </message>
    <message>
        <source>au</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Conservation</source>
        <translation>Retention</translation>
    </message>
    <message>
        <source> jours</source>
        <translation> days</translation>
    </message>
    <message>
        <source> Mio</source>
        <translation> MiB</translation>
    </message>
    <message>
        <source>&amp;Appliquer</source>
        <translation>&amp;Apply</translation>
    </message>
    <message>
        <source>&amp;Durée de conservation :</source>
        <translation>&amp;Retention period:</translation>
    </message>
    <message>
        <source>Taille &amp;maximale :</source>
        <translation>&amp;Maximum size:</translation>
    </message>
    <message>
        <source>Au-delà de la taille maximale, les plus anciens enregistrements sont effacés.</source>
        <translation>Beyond the maximum size, the oldest records are deleted.</translation>
    </message>
    <message>
        <source>nombre inconnu</source>
        <translation>unknown number</translation>
    </message>
    <message>
        <source>1 événement</source>
        <translation>1 event</translation>
    </message>
    <message>
        <source>%1 événements</source>
        <translation>%1 events</translation>
    </message>
    <message>
        <source>Effacer le journal</source>
        <translation>Clear journal</translation>
    </message>
    <message>
        <source>Effacer tous les événements du journal ? L&apos;historique des mesures est conservé.</source>
        <translation>Clear all events from the journal? The measurement history is kept.</translation>
    </message>
    <message>
        <source>Effacer</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>LevelBar</name>
    <message>
        <source>Valeur : </source>
        <translation>Value: </translation>
    </message>
    <message>
        <source>
Minimum : </source>
        <translation>
Minimum: </translation>
    </message>
    <message>
        <source>
Maximum : </source>
        <translation>
Maximum: </translation>
    </message>
    <message>
        <source>%1 le %2 à %3</source>
        <translation>%1 on %2 at %3</translation>
    </message>
</context>
<context>
    <name>LinkHealthBinding</name>
    <message>
        <source>Pas encore connectée</source>
        <translation>Not connected yet</translation>
    </message>
    <message>
        <source>%1 depuis %2 (%3)</source>
        <translation>%1 since %2 (%3)</translation>
    </message>
    <message>
        <source>Connectée</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Déconnectée</source>
        <translation>Disconnected</translation>
    </message>
    <message>
        <source>aucune trame reçue</source>
        <translation>no frame received</translation>
    </message>
    <message>
        <source>dernière trame il y a %1</source>
        <translation>last frame %1 ago</translation>
    </message>
    <message>
        <source>%1 ; reconnexions aujourd&apos;hui : %2 ; erreurs de contrôle aujourd&apos;hui : %3 ; %4</source>
        <translation>%1; reconnections today: %2; checksum errors today: %3; %4</translation>
    </message>
</context>
<context>
    <name>LinkStatusBinding</name>
    <message>
        <source> &gt; Connecté</source>
        <translation> &gt; Connected</translation>
    </message>
    <message>
        <source> &gt; Déconnecté</source>
        <translation> &gt; Disconnected</translation>
    </message>
    <message>
        <source>Erreur CRC</source>
        <translation>CRC error</translation>
    </message>
</context>
<context>
    <name>LocalCamerasWindow</name>
    <message>
        <source>Caméras en Local</source>
        <translation>Local Cameras</translation>
    </message>
    <message>
        <source>Caméras en Local  </source>
        <translation>Local Cameras  </translation>
    </message>
    <message>
        <source>Labo</source>
        <translation>Lab</translation>
    </message>
    <message>
        <source>Pylone</source>
        <translation>Mast</translation>
    </message>
    <message>
        <source>Local Radio</source>
        <translation>Radio Room</translation>
    </message>
    <message>
        <source>Extérieur (Accès Restreint)</source>
        <translation>Outdoor (Restricted Access)</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Non Connecté</source>
        <translation>Not Connected</translation>
    </message>
    <message>
        <source>Liaison perdue : valeurs non actualisées</source>
        <translation>Link lost: values not updated</translation>
    </message>
    <message>
        <source>&amp;Quitter</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Configurations</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>Indicatif et Coordonnées</source>
        <translation>Call Sign and Details</translation>
    </message>
    <message>
        <source>&amp;Système</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>Adresse Ip du Relais</source>
        <translation>Repeater IP Address</translation>
    </message>
    <message>
        <source>Adresse du Serveur Audio</source>
        <translation>Audio Server Address</translation>
    </message>
    <message>
        <source>Bip si Message Reçu</source>
        <translation>Beep on New Message</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Signaler les valeurs non actualisées</source>
        <translation>Mark values not updated</translation>
    </message>
    <message>
        <source>Notifications du bureau</source>
        <translation>Desktop notifications</translation>
    </message>
    <message>
        <source>&amp;Journal</source>
        <translation>&amp;Journal</translation>
    </message>
    <message>
        <source>Journal du site…</source>
        <translation>Site journal…</translation>
    </message>
    <message>
        <source>Historique des mesures…</source>
        <translation>Measurement history…</translation>
    </message>
    <message>
        <source>A Propos de</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Relais VHF - R7</source>
        <translation>VHF Repeater - R7</translation>
    </message>
    <message>
        <source>Relais UHF - FRU2x</source>
        <translation>UHF Repeater - FRU2x</translation>
    </message>
    <message>
        <source>Relais ATV</source>
        <translation>ATV Repeater</translation>
    </message>
    <message>
        <source>Informations Système / Mise à Jour</source>
        <translation>System Information / Update</translation>
    </message>
    <message>
        <source>Evenements :</source>
        <translation>Events:</translation>
    </message>
    <message>
        <source>Evenements</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Connexion </source>
        <translation>Link </translation>
    </message>
    <message>
        <source>Mon IP  Publique </source>
        <translation>My Public IP </translation>
    </message>
    <message>
        <source>Mon IP Publique :</source>
        <translation>My Public IP:</translation>
    </message>
    <message>
        <source>Attention</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Es tu certain de fermer le relais ?</source>
        <translation>Are you sure you want to close the repeater?</translation>
    </message>
</context>
<context>
    <name>MessagingPanel</name>
    <message>
        <source>Messagerie Directe </source>
        <translation>Direct Messages </translation>
    </message>
    <message>
        <source>Messages reçus</source>
        <translation>Received messages</translation>
    </message>
    <message>
        <source>Message à envoyer</source>
        <translation>Message to send</translation>
    </message>
    <message>
        <source>Envoi</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Efface</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>NotificationTexts</name>
    <message>
        <source>Récepteur Déporté Relais de Valbrune</source>
        <translation>Valbrune Repeater Remote Receiver</translation>
    </message>
    <message>
        <source>Station sans indicatif</source>
        <translation>Station without call sign</translation>
    </message>
    <message>
        <source>%1 messages de %2</source>
        <translation>%1 messages from %2</translation>
    </message>
    <message>
        <source>(et un message plus ancien, dans le panneau)</source>
        <translation>(and one older message, in the panel)</translation>
    </message>
    <message>
        <source>(et %1 messages plus anciens, dans le panneau)</source>
        <translation>(and %1 older messages, in the panel)</translation>
    </message>
    <message>
        <source>Répondre</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>Liaison perdue</source>
        <translation>Link lost</translation>
    </message>
    <message>
        <source>Pas de liaison avec le site depuis %1.</source>
        <translation>No link with the site for %1.</translation>
    </message>
    <message>
        <source>Liaison rétablie</source>
        <translation>Link restored</translation>
    </message>
    <message>
        <source>La liaison avec le site est revenue après %1 de coupure.</source>
        <translation>The link with the site is back after an outage of %1.</translation>
    </message>
    <message>
        <source>Nouvelle version du panneau</source>
        <translation>New panel version</translation>
    </message>
    <message>
        <source>La version %1 est disponible : « MaJ Version », onglet « Informations Système / Mise à Jour ».</source>
        <translation>Version %1 is available: “Update Version” button, “System Information / Update” tab.</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
</context>
<context>
    <name>Panel</name>
    <message>
        <source>Relais de Valbrune - AA00AA - Récepteur Déporté via IP</source>
        <translation>Valbrune Repeater - AA00AA - Remote Receiver via IP</translation>
    </message>
    <message>
        <source>Codec : %1
Paquets perdus dans la dernière minute : %2
Paquets en retard dans la dernière minute : %3
Audio en attente : %4 ms</source>
        <translation>Codec: %1
Packets lost in the last minute: %2
Packets late in the last minute: %3
Audio waiting: %4 ms</translation>
    </message>
</context>
<context>
    <name>PanelStatusBar</name>
    <message>
        <source>Indicatif :</source>
        <translation>Call sign:</translation>
    </message>
    <message>
        <source>Email :</source>
        <translation>Email:</translation>
    </message>
    <message>
        <source>État de la liaison :</source>
        <translation>Link state:</translation>
    </message>
    <message>
        <source>Événement de la liaison :</source>
        <translation>Link event:</translation>
    </message>
    <message>
        <source>Locator :</source>
        <translation>Locator:</translation>
    </message>
</context>
<context>
    <name>ProgramTitle</name>
    <message>
        <source>Récepteur Déporté Relais de Valbrune</source>
        <translation>Valbrune Repeater Remote Receiver</translation>
    </message>
</context>
<context>
    <name>QuadWindow</name>
    <message>
        <source>Pilotage du QUAD Vidéo</source>
        <translation>Video QUAD Control</translation>
    </message>
    <message>
        <source>Caméra %1</source>
        <translation>Camera %1</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ReceptionGroup</name>
    <message>
        <source>Fréquence de réception :</source>
        <translation>Receive frequency:</translation>
    </message>
</context>
<context>
    <name>ReceptionWindow</name>
    <message>
        <source>Réception 438.5 Mhz</source>
        <translation>438.5 Mhz Reception</translation>
    </message>
    <message>
        <source>Champ Reçu </source>
        <translation>Field Strength </translation>
    </message>
    <message>
        <source>Réception de la Synchro</source>
        <translation>Sync Reception</translation>
    </message>
    <message>
        <source>Réception de la Synchro :</source>
        <translation>Sync Reception:</translation>
    </message>
</context>
<context>
    <name>RelayAddressWindow</name>
    <message>
        <source>Adresse Ip du Relais </source>
        <translation>Repeater IP Address </translation>
    </message>
    <message>
        <source>Merci de Relancer le Programme.</source>
        <translation>Please restart the program.</translation>
    </message>
</context>
<context>
    <name>RelayLogicGroup</name>
    <message>
        <source>Dernière Ouverture Relais</source>
        <translation>Last Repeater Opening</translation>
    </message>
    <message>
        <source>Dernière Ouverture Relais :</source>
        <translation>Last Repeater Opening:</translation>
    </message>
</context>
<context>
    <name>RemoteName</name>
    <message>
        <source>il est vide</source>
        <translation>it is empty</translation>
    </message>
    <message>
        <source>il contient un caractère de contrôle</source>
        <translation>it contains a control character</translation>
    </message>
    <message>
        <source>il contient un séparateur de dossier (« / », « \ » ou « : »)</source>
        <translation>it contains a folder separator (“/”, “\” or “:”)</translation>
    </message>
    <message>
        <source>il désigne un dossier au lieu d&apos;un fichier</source>
        <translation>it names a folder instead of a file</translation>
    </message>
    <message>
        <source>il dépasse %1 caractères</source>
        <translation>it is longer than %1 characters</translation>
    </message>
</context>
<context>
    <name>Series</name>
    <message>
        <source>Niveau reçu VHF</source>
        <translation>VHF received level</translation>
    </message>
    <message>
        <source>Niveau reçu UHF</source>
        <translation>UHF received level</translation>
    </message>
    <message>
        <source>Niveau reçu 438.5 MHz</source>
        <translation>438.5 MHz received level</translation>
    </message>
    <message>
        <source>R.O.S UHF</source>
        <translation>UHF SWR</translation>
    </message>
    <message>
        <source>Température PA UHF</source>
        <translation>UHF PA temperature</translation>
    </message>
</context>
<context>
    <name>SiteStateBinding</name>
    <message>
        <source>Une version plus récente de client est disponible : </source>
        <translation>A newer client version is available: </translation>
    </message>
    <message>
        <source>Passage en Emission 1255 Mhz. Action </source>
        <translation>Switched to 1255 Mhz transmission. Action by </translation>
    </message>
    <message>
        <source>Passage en Réception 1255 Mhz. Action </source>
        <translation>Switched to 1255 Mhz reception. Action by </translation>
    </message>
</context>
<context>
    <name>StationDetailsWindow</name>
    <message>
        <source>Informations </source>
        <translation>Information </translation>
    </message>
    <message>
        <source>Prénom :</source>
        <translation>First name:</translation>
    </message>
    <message>
        <source>Locator :</source>
        <translation>Locator:</translation>
    </message>
    <message>
        <source>Adresse Email :</source>
        <translation>Email Address:</translation>
    </message>
    <message>
        <source>Localité :</source>
        <translation>Town:</translation>
    </message>
    <message>
        <source>Adresse IP Publique :</source>
        <translation>Public IP Address:</translation>
    </message>
    <message>
        <source>Version du Panneau :</source>
        <translation>Panel Version:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>StationsPanel</name>
    <message>
        <source>Connectés </source>
        <translation>Connected </translation>
    </message>
    <message>
        <source>Indicatif</source>
        <translation>Call sign</translation>
    </message>
    <message>
        <source>Voip</source>
        <translation>VoIP</translation>
    </message>
    <message>
        <source>Locator</source>
        <translation>Locator</translation>
    </message>
    <message>
        <source>Voip, ligne </source>
        <translation>VoIP, line </translation>
    </message>
    <message>
        <source>Locator, ligne %1 :</source>
        <translation>Locator, line %1:</translation>
    </message>
    <message>
        <source>Ligne %1 : </source>
        <translation>Line %1: </translation>
    </message>
    <message>
        <source>vide</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>, locator </source>
        <translation>, locator </translation>
    </message>
    <message>
        <source>, Voip</source>
        <translation>, VoIP</translation>
    </message>
    <message>
        <source>, en évidence</source>
        <translation>, highlighted</translation>
    </message>
</context>
<context>
    <name>SystemTab</name>
    <message>
        <source>Versions </source>
        <translation>Versions </translation>
    </message>
    <message>
        <source>Version Serveur :</source>
        <translation>Server Version:</translation>
    </message>
    <message>
        <source>Dernière Version Client :</source>
        <translation>Latest Client Version:</translation>
    </message>
    <message>
        <source>MaJ Version</source>
        <translation>Update Version</translation>
    </message>
    <message>
        <source>Informations Système </source>
        <translation>System Information </translation>
    </message>
    <message>
        <source>Nom de la machine :</source>
        <translation>Computer name:</translation>
    </message>
    <message>
        <source>Nom Utilisateur :</source>
        <translation>User Name:</translation>
    </message>
    <message>
        <source>Nom Utilisateur en Cours :</source>
        <translation>Current User Name:</translation>
    </message>
    <message>
        <source>Processeur :</source>
        <translation>Processor:</translation>
    </message>
</context>
<context>
    <name>TestCardPatterns</name>
    <message>
        <source>barres de couleur</source>
        <translation>colour bars</translation>
    </message>
    <message>
        <source>échelle de gris</source>
        <translation>grey scale</translation>
    </message>
    <message>
        <source>cercle</source>
        <translation>circle</translation>
    </message>
    <message>
        <source>quadrillage</source>
        <translation>crosshatch</translation>
    </message>
    <message>
        <source>multisalve</source>
        <translation>multiburst</translation>
    </message>
    <message>
        <source>points</source>
        <translation>dots</translation>
    </message>
    <message>
        <source>damier</source>
        <translation>checkerboard</translation>
    </message>
    <message>
        <source>rampes</source>
        <translation>ramps</translation>
    </message>
    <message>
        <source>niveaux de noir</source>
        <translation>black levels</translation>
    </message>
    <message>
        <source>plaque de zones</source>
        <translation>zone plate</translation>
    </message>
    <message>
        <source>soleil</source>
        <translation>sunburst</translation>
    </message>
</context>
<context>
    <name>TestCardWindow</name>
    <message>
        <source>Choix des Mires TV</source>
        <translation>TV Test Card Choice</translation>
    </message>
    <message>
        <source>Mire %1 : %2</source>
        <translation>Test card %1: %2</translation>
    </message>
    <message>
        <source>Mire indicatif</source>
        <translation>Call sign test card</translation>
    </message>
    <message>
        <source>METEO</source>
        <translation>WEATHER</translation>
    </message>
    <message>
        <source>Mire météo</source>
        <translation>Weather test card</translation>
    </message>
    <message>
        <source>Utilisation de Windows Média Encoder </source>
        <translation>Using Windows Media Encoder </translation>
    </message>
    <message>
        <source>Encodeur</source>
        <translation>Encoder</translation>
    </message>
    <message>
        <source>Adresse de l&apos;encodeur</source>
        <translation>Encoder address</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Marche</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Arrêt    </source>
        <translation>Stop    </translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Double clic sur la mire choisie</source>
        <translation>Double-click the chosen test card</translation>
    </message>
    <message>
        <source>Après avoir activé votre encodeur
veuillez taper l&apos;adresse de celui ci
et activer la réception distante</source>
        <translation>After starting your encoder,
type its address
and start remote reception</translation>
    </message>
</context>
<context>
    <name>UhfTab</name>
    <message>
        <source>Réception UHF</source>
        <translation>UHF Reception</translation>
    </message>
    <message>
        <source>Logique UHF </source>
        <translation>UHF Logic </translation>
    </message>
    <message>
        <source>Relayage </source>
        <translation>Relaying </translation>
    </message>
    <message>
        <source>Emission UHF</source>
        <translation>UHF Transmission</translation>
    </message>
</context>
<context>
    <name>UpdateController</name>
    <message>
        <source> - Début de Transfert</source>
        <translation> - Transfer Start</translation>
    </message>
    <message>
        <source> - Fin de Transfert</source>
        <translation> - Transfer End</translation>
    </message>
    <message>
        <source>Fiche de Versions</source>
        <translation>Version Sheet</translation>
    </message>
    <message>
        <source>Le nom de fichier annoncé par le serveur du site est refusé : %1.
Rien n&apos;a été demandé au serveur FTP.</source>
        <translation>The file name announced by the site server is refused: %1.
Nothing was asked of the FTP server.</translation>
    </message>
</context>
<context>
    <name>UpdateGroup</name>
    <message>
        <source>Mise à Jour Programme </source>
        <translation>Program Update </translation>
    </message>
    <message>
        <source>Connexion</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Déconnexion</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>Télécharger Application</source>
        <translation>Download Application</translation>
    </message>
    <message>
        <source>Fiche de Versions</source>
        <translation>Version Sheet</translation>
    </message>
    <message>
        <source>Journal des transferts</source>
        <translation>Transfer log</translation>
    </message>
    <message>
        <source>Octets Transférés  </source>
        <translation>Bytes Transferred  </translation>
    </message>
    <message>
        <source>Octets Transférés : 0</source>
        <translation>Bytes Transferred: 0</translation>
    </message>
    <message>
        <source>Octets Transférés : %1</source>
        <translation>Bytes Transferred: %1</translation>
    </message>
</context>
<context>
    <name>VhfTab</name>
    <message>
        <source>Réception VHF</source>
        <translation>VHF Reception</translation>
    </message>
    <message>
        <source>Emission VHF </source>
        <translation>VHF Transmission </translation>
    </message>
    <message>
        <source>Logique VHF </source>
        <translation>VHF Logic </translation>
    </message>
    <message>
        <source>Ouverture Relais</source>
        <translation>Open Repeater</translation>
    </message>
    <message>
        <source>Fermeture Relais</source>
        <translation>Close Repeater</translation>
    </message>
    <message>
        <source>Relayage</source>
        <translation>Relaying</translation>
    </message>
    <message>
        <source>Ecoute Audio  </source>
        <translation>Audio Monitoring  </translation>
    </message>
    <message>
        <source>Marche</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Arrêt</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Connecté</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Codec :</source>
        <translation>Codec:</translation>
    </message>
    <message>
        <source>Synthese Vocale  </source>
        <translation>Speech Synthesis  </translation>
    </message>
    <message>
        <source>Transmission</source>
        <translation>Transmitting</translation>
    </message>
    <message>
        <source>Voix</source>
        <translation>Voice</translation>
    </message>
    <message>
        <source>Choix de la synthèse vocale</source>
        <translation>Speech synthesis mode</translation>
    </message>
    <message>
        <source>Acceuil</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>Matin</source>
        <translation>Morning</translation>
    </message>
    <message>
        <source>Ap Midi</source>
        <translation>Afternoon</translation>
    </message>
    <message>
        <source>Message de synthèse vocale</source>
        <translation>Speech synthesis message</translation>
    </message>
</context>
</TS>
