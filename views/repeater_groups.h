#pragma once

#include <QGroupBox>

#include <optional>

class ArcMeter;
class ColourButton;
class Lamp;
class Thermometer;
class VerticalBar;
class ValueLabel;
class QVBoxLayout;

// The groups a voice repeater's tab is made of, the same for VHF and UHF
// but for their captions, figures and the object names of their controls.

// "Réception …": the received level and the "Rx" lamp.
class ReceptionGroup : public QGroupBox
{
    Q_OBJECT
public:
    struct Names
    {
        const char *levelMeter;
        const char *frequencyLabel;
        const char *receiverLamp;
    };

    ReceptionGroup(const QString &title, const QString &frequency, const Names &names, QWidget *parent);

    void showReceiver(bool hearsSignal);
    // `dBm` is empty when the characters did not read as a number: the
    // caption shows them and the pointer stays.
    void showReceivedLevel(const QString &caption, std::optional<int> dBm);

private:
    ArcMeter *m_levelMeter;
    Lamp *m_receiverLamp;
};

// "Emission …": the "Tx" lamp, the power bar, the standing-wave ratio bar and
// the amplifier's thermometer.
class EmissionGroup : public QGroupBox
{
    Q_OBJECT
public:
    struct Names
    {
        const char *frequencyLabel;
        const char *transmitterLamp;
        const char *powerBar;
        const char *standingWaveBar;
        const char *amplifierThermometer;
    };
    // The power bar's full scale, and the share of it drawn as the normal range.
    struct PowerScale
    {
        double fullScaleW;
        double normalFrom;
        double normalTo;
    };

    EmissionGroup(const QString &title, const QString &frequency, const PowerScale &power, const Names &names,
                  QWidget *parent);

    void showTransmitter(bool on, double powerW);
    void showStandingWaveRatio(double ratio);
    void showAmplifierTemperature(double celsius);

private:
    Lamp *m_transmitterLamp;
    VerticalBar *m_powerBar;
    VerticalBar *m_standingWaveBar;
    Thermometer *m_amplifierThermometer;
};

// "Logique …": the relay's two buttons, its "Relayage" lamp and its last
// opening; a tab may add sections of its own below them.
class RelayLogicGroup : public QGroupBox
{
    Q_OBJECT
public:
    struct Names
    {
        const char *openButton;
        const char *closeButton;
        const char *relayingLamp;
        const char *lastOpeningLabel;
    };
    struct Captions
    {
        QString open;
        QString close;
        QString relaying;
    };

    RelayLogicGroup(const QString &title, const Captions &captions, const Names &names, QWidget *parent);

    void addSection(QWidget *section);
    void showRelaying(bool on);
    void showLastOpening(const QString &text);
    // The relay buttons answer once the panel knows whom to tell.
    void enableRelayCommands();

signals:
    void relayOpenRequested();
    void relayCloseRequested();

private:
    ColourButton *m_openButton;
    ColourButton *m_closeButton;
    Lamp *m_relayingLamp;
    ValueLabel *m_lastOpeningLabel;
    QVBoxLayout *m_layout;
};
