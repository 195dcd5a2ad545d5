/*
 * Holds the simulated site's state and turns each change into the report payloads that describe
 * it. Panel commands reach apply(), which matches them against a fixed table of prefixes and
 * lengths and hands the rest of the command to a handler. Setters called by the activity generator
 * change one field and return its report, and stateReports() lists the whole state as reports. A
 * handler gives nothing to refuse a command, an empty list to accept it silently, or the reports
 * the change caused.
 */
#include "tools/site_simulator/site_model.h"

#include <array>

using SiteReports::LevelStyle;

namespace {

// A single digit from first to last, or nothing.
std::optional<int> digitIn(QByteArrayView text, int first, int last)
{
    // Takes exactly one byte: with first 1 and last 8, "7" gives 7, while "0", "9" or "12" give
    // nothing.
    if (text.size() != 1 || text[0] < '0' + first || text[0] > '0' + last)
        return std::nullopt;
    return text[0] - '0';
}

// Two digits from 01 to last, as the quad keys and test cards are numbered.
bool twoDigitsUpTo(QByteArrayView text, int last)
{
    // For a last of 12, "07" gives 7 and passes, while "00", "13", " 7" and "7" fail.
    if (text.size() != 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
        return false;
    const int number = (text[0] - '0') * 10 + (text[1] - '0');
    return number >= 1 && number <= last;
}

// Accepts any command that matched its rule, with no state change and no report.
std::optional<QList<QByteArray>> silently(SiteModel &, QByteArrayView)
{
    return QList<QByteArray>{};
}

} // namespace

SiteModel::SiteModel(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(&QDateTime::currentDateTime))
{
    // Both repeaters and the ATV receiver start at the no-signal level, formatted once and copied.
    m_uhf.levelText = SiteReports::levelText(NoSignalLevel, LevelStyle::BlankPadded);
    m_vhf.levelText = m_uhf.levelText;
    m_atvLevelText = m_uhf.levelText;
}

std::span<const SiteModel::CommandRule> SiteModel::commandRules()
{
    using Reports = std::optional<QList<QByteArray>>;
    constexpr auto openVhf = [](SiteModel &m, QByteArrayView) -> Reports { return m.openRelay(Repeater::Vhf); };
    constexpr auto closeVhf = [](SiteModel &m, QByteArrayView) -> Reports { return m.closeRelay(Repeater::Vhf); };
    constexpr auto openUhf = [](SiteModel &m, QByteArrayView) -> Reports { return m.openRelay(Repeater::Uhf); };
    constexpr auto closeUhf = [](SiteModel &m, QByteArrayView) -> Reports { return m.closeRelay(Repeater::Uhf); };
    constexpr auto transmitAtv = [](SiteModel &m, QByteArrayView who) -> Reports {
        return m.switchAtvTransmitter(true, who);
    };
    constexpr auto receiveAtv = [](SiteModel &m, QByteArrayView who) -> Reports {
        return m.switchAtvTransmitter(false, who);
    };
    constexpr auto routeMatrix = [](SiteModel &m, QByteArrayView digit) { return m.routeMatrix(digit); };
    constexpr auto selectCamera = [](SiteModel &m, QByteArrayView digit) { return m.selectCamera(digit); };
    constexpr auto showTestCard = [](SiteModel &m, QByteArrayView number) { return m.showTestCard(number); };
    constexpr auto showWeather = [](SiteModel &m, QByteArrayView) { return m.showTestCard("01"); };
    constexpr auto pressQuadKey = [](SiteModel &, QByteArrayView number) { return acceptQuadKey(number); };

    // Rules are tried in this order and the first whose prefix and length both fit wins. Lengths
    // count the whole command, prefix included: "Matric1" and one digit make 8. The table is built
    // on the first call and reused.
    static const std::array<CommandRule, 15> rules{{
        {"VHF_OUVRERELAIS", 15, openVhf},
        {"VHF_FERMERELAIS", 15, closeVhf},
        {"UHF_OUVRERELAIS", 15, openUhf},
        {"UHF_FERMERELAIS", 15, closeUhf},
        {"4011", AnyLength, transmitAtv},
        {"4010", AnyLength, receiveAtv},
        {"Matric1", 8, routeMatrix},
        {"Matric2", 8, selectCamera},
        {"Quad", 6, pressQuadKey},
        {"MIRE_", 7, showTestCard},
        {"METEO", 5, showWeather},
        {"DVIDE", 5, silently},
        {"FVIDE", 5, silently},
        {"ADRIPmms://", AnyLength, silently},
        // A panel asking the site to publish its own version as the latest:
        // not for a simulator to honour.
        {"990", AnyLength, silently},
    }};
    return rules;
}

CommandOutcome SiteModel::apply(QByteArrayView command)
{
    for (const CommandRule &rule : commandRules()) {
        if (!command.startsWith(rule.prefix))
            continue;
        // A matching prefix with the wrong length moves on to the next rule; "VHF_OUVRERELAISX",
        // 16 bytes, matches no rule and gives an empty outcome.
        if (rule.length != AnyLength && command.size() != rule.length)
            continue;
        // The handler sees only what follows the prefix: for "Matric13" that is "3".
        const std::optional<QList<QByteArray>> reports = rule.handle(*this, command.sliced(rule.prefix.size()));
        // A handler's refusal gives the same empty outcome as an unknown command.
        if (!reports)
            return {};
        return {true, *reports};
    }
    return {};
}

QList<QByteArray> SiteModel::stateReports() const
{
    QList<QByteArray> reports;
    // For each repeater: relay, last opening if any, hearing, keyed and level; then the site-wide
    // readings.
    for (const Repeater repeater : {Repeater::Vhf, Repeater::Uhf}) {
        const RepeaterState &repeaterState = state(repeater);
        reports << SiteReports::relaying(repeater, repeaterState.relayOpen);
        // lastOpening stays empty until the repeater's relay is first opened.
        if (!repeaterState.lastOpening.isEmpty())
            reports << repeaterState.lastOpening;
        reports << SiteReports::receiverHearing(repeater, repeaterState.hearing)
                << SiteReports::transmitterKeyed(repeater, repeaterState.keyed())
                << SiteReports::receiverLevel(repeater, repeaterState.levelText);
    }
    reports << SiteReports::standingWaveRatio(m_standingWaveRatio)
            << SiteReports::paTemperature(m_paTemperature)
            << SiteReports::speechSynthesis(m_speechTransmitting)
            << SiteReports::atvReceiverHearing(m_atvReceiverHearing)
            << SiteReports::atvReceiverLevel(m_atvLevelText)
            << SiteReports::atvTransmitterPower(m_atvTransmitting)
            << SiteReports::matrixInput(m_matrixInput)
            << SiteReports::localCamera(m_localCamera);
    return reports;
}

QList<QByteArray> SiteModel::setReceiverHearing(Repeater repeater, bool hearing)
{
    RepeaterState &repeaterState = state(repeater);
    // keyed() is compared before and after the change, and a keyed report is added only when it
    // differs.
    const bool wasKeyed = repeaterState.keyed();
    repeaterState.hearing = hearing;
    QList<QByteArray> reports{SiteReports::receiverHearing(repeater, hearing)};
    if (repeaterState.keyed() != wasKeyed)
        reports << SiteReports::transmitterKeyed(repeater, repeaterState.keyed());
    return reports;
}

QByteArray SiteModel::setReceiverLevel(Repeater repeater, int dBm, LevelStyle style)
{
    RepeaterState &repeaterState = state(repeater);
    // The formatted text is kept rather than the number, so stateReports() repeats exactly the
    // style last sent.
    repeaterState.levelText = SiteReports::levelText(dBm, style);
    return SiteReports::receiverLevel(repeater, repeaterState.levelText);
}

QByteArray SiteModel::setAtvReceiverHearing(bool hearing)
{
    m_atvReceiverHearing = hearing;
    return SiteReports::atvReceiverHearing(hearing);
}

QByteArray SiteModel::setAtvReceiverLevel(int dBm, LevelStyle style)
{
    m_atvLevelText = SiteReports::levelText(dBm, style);
    return SiteReports::atvReceiverLevel(m_atvLevelText);
}

QByteArray SiteModel::setStandingWaveRatio(std::optional<double> ratio)
{
    m_standingWaveRatio = ratio;
    return SiteReports::standingWaveRatio(ratio);
}

QByteArray SiteModel::setPaTemperature(double celsius)
{
    m_paTemperature = celsius;
    return SiteReports::paTemperature(celsius);
}

QByteArray SiteModel::setSpeechTransmitting(bool transmitting)
{
    m_speechTransmitting = transmitting;
    return SiteReports::speechSynthesis(transmitting);
}

QList<QByteArray> SiteModel::openRelay(Repeater repeater)
{
    RepeaterState &repeaterState = state(repeater);
    const bool wasKeyed = repeaterState.keyed();
    repeaterState.relayOpen = true;
    // Each opening restamps the time, even when the relay was already open.
    repeaterState.lastOpening = SiteReports::lastOpening(repeater, m_clock());
    QList<QByteArray> reports{SiteReports::relaying(repeater, true), repeaterState.lastOpening};
    if (!wasKeyed && repeaterState.keyed())
        reports << SiteReports::transmitterKeyed(repeater, true);
    return reports;
}

QList<QByteArray> SiteModel::closeRelay(Repeater repeater)
{
    RepeaterState &repeaterState = state(repeater);
    const bool wasKeyed = repeaterState.keyed();
    repeaterState.relayOpen = false;
    QList<QByteArray> reports{SiteReports::relaying(repeater, false)};
    // Only a repeater that was keyed before gets a keyed-off report; the new keyed() is not
    // consulted.
    if (wasKeyed)
        reports << SiteReports::transmitterKeyed(repeater, false);
    return reports;
}

QList<QByteArray> SiteModel::switchAtvTransmitter(bool transmitting, QByteArrayView whoActed)
{
    m_atvTransmitting = transmitting;
    // Reports the switch with who acted, then the resulting transmitter power.
    return {SiteReports::atvTransmitterSwitch(transmitting, whoActed.toByteArray()),
            SiteReports::atvTransmitterPower(transmitting)};
}

std::optional<QList<QByteArray>> SiteModel::routeMatrix(QByteArrayView inputDigit)
{
    const std::optional<int> input = digitIn(inputDigit, 1, MatrixInputs);
    if (!input)
        return std::nullopt;
    m_matrixInput = *input;
    return QList<QByteArray>{SiteReports::matrixInput(m_matrixInput)};
}

std::optional<QList<QByteArray>> SiteModel::selectCamera(QByteArrayView cameraDigit)
{
    const std::optional<int> camera = digitIn(cameraDigit, 1, Cameras);
    if (!camera)
        return std::nullopt;
    // Choosing a camera also puts the cameras on the air.
    m_localCamera = *camera;
    // Selecting a camera switches the matrix to the local-camera input, so two reports follow.
    m_matrixInput = LocalCameraInput;
    return QList<QByteArray>{SiteReports::localCamera(m_localCamera), SiteReports::matrixInput(m_matrixInput)};
}

std::optional<QList<QByteArray>> SiteModel::showTestCard(QByteArrayView number)
{
    // Takes 01 to 12; the card number is not stored, only the matrix input changes.
    if (!twoDigitsUpTo(number, 12))
        return std::nullopt;
    // The test-card generator is the PC source: a card chosen is a card shown.
    m_matrixInput = TestCardInput;
    return QList<QByteArray>{SiteReports::matrixInput(m_matrixInput)};
}

std::optional<QList<QByteArray>> SiteModel::acceptQuadKey(QByteArrayView number)
{
    if (!twoDigitsUpTo(number, 12))
        return std::nullopt;
    // A valid key is accepted without any state change or report.
    return QList<QByteArray>{};
}
