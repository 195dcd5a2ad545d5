#pragma once

#include <QWidget>

#include <optional>

class EmissionGroup;
class Lamp;
class LevelBar;
class ReceptionGroup;
class RelayLogicGroup;
class QGroupBox;
class QLabel;
class ValueLabel;

// Tab "Relais VHF - R7": the VHF repeater's reception, emission and logic,
// with the audio listening and the speech synthesis. It shows what it is
// told and says what the operator asks for.
class VhfTab : public QWidget
{
    Q_OBJECT
public:
    explicit VhfTab(QWidget *parent = nullptr);

    void showReceiver(bool hearsSignal);
    // `dBm` is empty when the characters did not read as a number: the
    // caption shows them and the pointer stays.
    void showReceivedLevel(const QString &caption, std::optional<int> dBm);
    void showTransmitter(bool on, double powerW);
    void showRelaying(bool on);
    void showLastOpening(const QString &text);
    void showSpeechSynthesis(bool transmitting);
    // The relay buttons answer once the panel knows whom to tell.
    void enableRelayCommands();

    // Audio listening.
    void showListeningLevel(double percent);
    void showListeningConnected(bool connected);
    void showCodec(const QString &text);

signals:
    void relayOpenRequested();
    void relayCloseRequested();
    void listeningStartRequested();
    void listeningStopRequested();

private:
    QGroupBox *buildAudioListening(QWidget *parent);
    QGroupBox *buildSpeechSynthesis(QWidget *parent);

    ReceptionGroup *m_reception;
    EmissionGroup *m_emission;
    RelayLogicGroup *m_logic;
    LevelBar *m_listeningLevelBar;
    Lamp *m_listeningLamp;
    ValueLabel *m_codecLabel;
    Lamp *m_speechSynthesisLamp;
};
