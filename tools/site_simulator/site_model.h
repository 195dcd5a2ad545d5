#pragma once

#include "tools/site_simulator/site_reports.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>

#include <functional>
#include <optional>
#include <span>

// Whether a command was one the site knows, and the state reports it causes.
struct CommandOutcome
{
    bool accepted = false;
    QList<QByteArray> reports;
};

// The equipment of the repeater site and the commands it obeys. Every change
// comes back as the state reports that tell the panels about it; nothing here
// knows a socket, so the command table can be exercised directly.
class SiteModel
{
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int MatrixInputs = 8;
    static constexpr int LocalCameraInput = 7;
    static constexpr int TestCardInput = 1;
    static constexpr int Cameras = 4;
    static constexpr int NoSignalLevel = -120;

    // The clock stamps the repeater openings; the wall clock by default.
    explicit SiteModel(Clock clock = {});

    // Acts on one payload from a panel. An unknown payload is not accepted
    // and changes nothing.
    CommandOutcome apply(QByteArrayView command);

    // Everything a newly connected panel needs to show the site at once.
    QList<QByteArray> stateReports() const;

    // Spontaneous changes at the site, each returning its reports. A receiver
    // that hears while its repeater relays keys the transmitter.
    QList<QByteArray> setReceiverHearing(Repeater repeater, bool hearing);
    QByteArray setReceiverLevel(Repeater repeater, int dBm, SiteReports::LevelStyle style);
    QByteArray setAtvReceiverHearing(bool hearing);
    QByteArray setAtvReceiverLevel(int dBm, SiteReports::LevelStyle style);
    QByteArray setStandingWaveRatio(std::optional<double> ratio);
    QByteArray setPaTemperature(double celsius);
    QByteArray setSpeechTransmitting(bool transmitting);

    bool relayOpen(Repeater repeater) const { return state(repeater).relayOpen; }
    bool receiverHearing(Repeater repeater) const { return state(repeater).hearing; }
    bool transmitterKeyed(Repeater repeater) const { return state(repeater).keyed(); }
    bool atvReceiverHearing() const { return m_atvReceiverHearing; }
    bool atvTransmitting() const { return m_atvTransmitting; }
    bool speechTransmitting() const { return m_speechTransmitting; }
    double paTemperature() const { return m_paTemperature; }
    int matrixInput() const { return m_matrixInput; }
    int localCamera() const { return m_localCamera; }

private:
    struct RepeaterState
    {
        bool relayOpen = false;
        bool hearing = false;
        QByteArray levelText;
        QByteArray lastOpening; // empty until the first opening
        bool keyed() const { return relayOpen && hearing; }
    };
    using CommandHandler = std::optional<QList<QByteArray>> (*)(SiteModel &model, QByteArrayView argument);
    // A command is its prefix and an argument; a rule with a length takes
    // only payloads of exactly that length.
    struct CommandRule
    {
        QByteArrayView prefix;
        qsizetype length;
        CommandHandler handle;
    };
    static constexpr qsizetype AnyLength = -1;
    static std::span<const CommandRule> commandRules();

    RepeaterState &state(Repeater repeater) { return repeater == Repeater::Uhf ? m_uhf : m_vhf; }
    const RepeaterState &state(Repeater repeater) const { return repeater == Repeater::Uhf ? m_uhf : m_vhf; }

    QList<QByteArray> openRelay(Repeater repeater);
    QList<QByteArray> closeRelay(Repeater repeater);
    QList<QByteArray> switchAtvTransmitter(bool transmitting, QByteArrayView whoActed);
    std::optional<QList<QByteArray>> routeMatrix(QByteArrayView inputDigit);
    std::optional<QList<QByteArray>> selectCamera(QByteArrayView cameraDigit);
    std::optional<QList<QByteArray>> showTestCard(QByteArrayView number);
    static std::optional<QList<QByteArray>> acceptQuadKey(QByteArrayView number);

    Clock m_clock;
    RepeaterState m_uhf;
    RepeaterState m_vhf;
    bool m_atvReceiverHearing = false;
    QByteArray m_atvLevelText;
    bool m_atvTransmitting = false;
    std::optional<double> m_standingWaveRatio = 1.2;
    double m_paTemperature = 31.0;
    bool m_speechTransmitting = false;
    int m_matrixInput = TestCardInput;
    int m_localCamera = 1;
};
