#pragma once

#include <QWidget>

#include <optional>

class EmissionGroup;
class ReceptionGroup;
class RelayLogicGroup;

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
    ReceptionGroup *m_reception;
    RelayLogicGroup *m_logic;
    EmissionGroup *m_emission;
};
