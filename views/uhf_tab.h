#pragma once

#include <QWidget>

#include <optional>

class ArcMeter;
class ColourButton;
class Lamp;
class Thermometer;
class VerticalBar;
class QGroupBox;
class QLabel;

// Tab "Relais UHF - FRU2x": the UHF repeater's reception, logic and
// emission, with its transmitter's standing-wave ratio and amplifier
// temperature. It shows what it is told and says what the operator asks for.
class UhfTab : public QWidget
{
    Q_OBJECT
public:
    explicit UhfTab(QWidget *parent = nullptr);

    void showReceiver(bool hearsSignal);
    // `dBm` is empty when the characters did not read as a number: the
    // caption shows them and the pointer stays.
    void showReceivedLevel(const QString &caption, std::optional<int> dBm);
    void showTransmitter(bool on, double powerW);
    void showRelaying(bool on);
    void showLastOpening(const QString &text);
    void showStandingWaveRatio(double ratio);
    void showAmplifierTemperature(double celsius);
    // The relay buttons answer once the panel knows whom to tell.
    void enableRelayCommands();

signals:
    void relayOpenRequested();
    void relayCloseRequested();

private:
    QGroupBox *buildReception();
    QGroupBox *buildLogic();
    QGroupBox *buildEmission();

    ArcMeter *m_receivedLevelMeter;
    Lamp *m_receiverLamp;
    ColourButton *m_relayOpenButton;
    ColourButton *m_relayCloseButton;
    Lamp *m_relayingLamp;
    QLabel *m_lastOpeningLabel;
    Lamp *m_transmitterLamp;
    VerticalBar *m_transmitPowerBar;
    VerticalBar *m_standingWaveBar;
    Thermometer *m_amplifierThermometer;
};
