/*
 * Produces the site's spontaneous payloads from a seeded Mersenne Twister through three queues.
 * Stories are chosen, first a shuffled tour of every kind and then by weight; each story expands
 * into steps in m_plan; each step runs against the SiteModel and leaves zero or more payloads in
 * m_pending. next() hands those out one at a time and plans or runs more only when none is left.
 * Steps change the model as they run, so later steps read the state that panel commands left
 * behind.
 */
#include "tools/site_simulator/site_activity.h"

#include <algorithm>
#include <array>

using SiteReports::LevelStyle;

SiteActivity::SiteActivity(SiteModel &model, quint32 seed)
    : m_model(model)
    , m_random(seed)
{
}

QByteArray SiteActivity::next()
{
    // A step may give nothing, so plan until there is something to say.
    while (m_pending.empty()) {
        if (m_plan.empty())
            planNextStory();
        const Step step = m_plan.front();
        m_plan.pop_front();
        run(step);
    }
    QByteArray payload = std::move(m_pending.front());
    m_pending.pop_front();
    return payload;
}

void SiteActivity::planNextStory()
{
    // The tour is built on the first call only, and its shuffle is the first draw from m_random,
    // so the seed alone fixes the tour order.
    if (!m_tourPlanned) {
        m_tourPlanned = true;
        for (int story = 0; story < int(Story::Count); ++story)
            m_tour.push_back(Story(story));
        std::shuffle(m_tour.begin(), m_tour.end(), m_random);
    }
    if (!m_tour.empty()) {
        const Story story = m_tour.front();
        m_tour.pop_front();
        planStory(story);
        return;
    }
    // Relative weights: voice traffic most of the time, the rest now and then.
    static constexpr std::array<int, int(Story::Count)> weights{30, 20, 10, 8, 8, 14, 3, 3, 3, 2, 2, 2, 2};
    // The weights follow the order of Story and sum to 107, so VhfTraffic comes about 28% of the
    // time and Chat under 2%.
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    planStory(Story(pick(m_random)));
}

void SiteActivity::planStory(Story story)
{
    switch (story) {
    case Story::VhfTraffic:
        planTransmission(Step::VhfHeard, Step::VhfLevel, Step::VhfQuiet, 2, 6);
        break;
    case Story::UhfTraffic:
        planTransmission(Step::UhfHeard, Step::UhfLevel, Step::UhfQuiet, 2, 6);
        break;
    case Story::Noise:
        m_plan.push_back(Step::NoiseLevel);
        break;
    case Story::AtvReception:
        planTransmission(Step::AtvHeard, Step::AtvLevel, Step::AtvQuiet, 2, 5);
        break;
    case Story::Swr:
        m_plan.push_back(Step::StandingWaveRatio);
        break;
    case Story::PaTemperature:
        m_plan.push_back(Step::PaTemperature);
        break;
    case Story::Speech:
        // The speech story brackets one VHF level reading between synthesis on and off.
        m_plan.insert(m_plan.end(), {Step::SpeechOn, Step::VhfLevel, Step::SpeechOff});
        break;
    case Story::VhfRelay:
        // An operator opens the repeater, a station goes through it, the repeater closes.
        m_plan.push_back(Step::VhfOpen);
        planTransmission(Step::VhfHeard, Step::VhfLevel, Step::VhfQuiet, 2, 4);
        m_plan.push_back(Step::VhfClose);
        break;
    case Story::UhfRelay:
        m_plan.push_back(Step::UhfOpen);
        planTransmission(Step::UhfHeard, Step::UhfLevel, Step::UhfQuiet, 2, 4);
        // The PA reading comes before UhfClose, so it is taken while the UHF relay is open; it
        // warms whenever the model reports the UHF transmitter keyed.
        m_plan.push_back(Step::PaTemperature);
        m_plan.push_back(Step::UhfClose);
        break;
    case Story::AtvTransmission:
        m_plan.insert(m_plan.end(), {Step::AtvTransmit, Step::AtvLevel, Step::AtvReceive});
        break;
    case Story::Matrix:
        m_plan.push_back(Step::MatrixRoute);
        break;
    case Story::Camera:
        m_plan.push_back(Step::CameraChoice);
        break;
    case Story::Chat:
        m_plan.push_back(Step::Chat);
        break;
    // Count only sizes the tour and the weights, so planning it adds no step.
    case Story::Count:
        break;
    }
}

void SiteActivity::planTransmission(Step heard, Step level, Step quiet, int minReports, int maxReports)
{
    // Plans heard, then minReports to maxReports level readings, both bounds included, then quiet;
    // 2 and 6 give between four and eight steps.
    m_plan.push_back(heard);
    m_plan.insert(m_plan.end(), std::size_t(uniform(minReports, maxReports)), level);
    m_plan.push_back(quiet);
}

void SiteActivity::run(Step step)
{
    switch (step) {
    case Step::VhfHeard:
    case Step::VhfQuiet: {
        // The model adds a keyed report to the hearing report when the change alters the
        // transmitter state.
        const QList<QByteArray> reports = m_model.setReceiverHearing(Repeater::Vhf, step == Step::VhfHeard);
        m_pending.insert(m_pending.end(), reports.begin(), reports.end());
        // Once the station drops, the level falls back to a noise reading from -125 to -115 dBm.
        if (step == Step::VhfQuiet)
            m_pending.push_back(m_model.setReceiverLevel(Repeater::Vhf, uniform(WeakestLevel, -115), levelStyle()));
        break;
    }
    case Step::UhfHeard:
    case Step::UhfQuiet: {
        const QList<QByteArray> reports = m_model.setReceiverHearing(Repeater::Uhf, step == Step::UhfHeard);
        m_pending.insert(m_pending.end(), reports.begin(), reports.end());
        if (step == Step::UhfQuiet)
            m_pending.push_back(m_model.setReceiverLevel(Repeater::Uhf, uniform(WeakestLevel, -115), levelStyle()));
        break;
    }
    case Step::VhfLevel:
        m_pending.push_back(m_model.setReceiverLevel(Repeater::Vhf, signalLevel(), levelStyle()));
        break;
    case Step::UhfLevel:
        m_pending.push_back(m_model.setReceiverLevel(Repeater::Uhf, signalLevel(), levelStyle()));
        break;
    case Step::NoiseLevel: {
        const Repeater repeater = chance(0.5) ? Repeater::Vhf : Repeater::Uhf;
        // The VHF or UHF draw happens either way. Noise is reported only on a receiver hearing
        // nobody, so it never overwrites a station's level; otherwise this step gives nothing.
        if (!m_model.receiverHearing(repeater))
            m_pending.push_back(m_model.setReceiverLevel(repeater, uniform(WeakestLevel, -112), levelStyle()));
        break;
    }
    case Step::AtvHeard:
    case Step::AtvQuiet:
        m_pending.push_back(m_model.setAtvReceiverHearing(step == Step::AtvHeard));
        if (step == Step::AtvQuiet)
            m_pending.push_back(m_model.setAtvReceiverLevel(uniform(WeakestLevel, -115), levelStyle()));
        break;
    case Step::AtvLevel:
        m_pending.push_back(m_model.setAtvReceiverLevel(signalLevel(), levelStyle()));
        break;
    case Step::StandingWaveRatio: {
        // The bridge now and then has no reading to give.
        std::optional<double> ratio;
        if (!chance(0.1))
            ratio = uniform(105, 180) / 100.0;
        m_pending.push_back(m_model.setStandingWaveRatio(ratio));
        break;
    }
    case Step::PaTemperature: {
        // The amplifier warms while it transmits and cools otherwise, half a
        // degree at most per reading.
        const bool warming = m_model.transmitterKeyed(Repeater::Uhf) || chance(0.4);
        // The drift runs from 0.0 to 0.5 degrees in tenths. For example, a warming step at 54.8
        // with a drift of 0.5 gives 55.3, which is clamped to 55.0.
        const double drift = uniform(0, 5) / 10.0;
        const double celsius = std::clamp(m_model.paTemperature() + (warming ? drift : -drift), CoolestPa, HottestPa);
        m_pending.push_back(m_model.setPaTemperature(celsius));
        break;
    }
    case Step::SpeechOn:
    case Step::SpeechOff:
        m_pending.push_back(m_model.setSpeechTransmitting(step == Step::SpeechOn));
        break;
    case Step::VhfOpen:
        // Visitor actions go through SiteModel::apply like panel commands, so the model's rules
        // decide what is reported.
        applyCommand("VHF_OUVRERELAIS");
        break;
    case Step::VhfClose:
        applyCommand("VHF_FERMERELAIS");
        break;
    case Step::UhfOpen:
        applyCommand("UHF_OUVRERELAIS");
        break;
    case Step::UhfClose:
        applyCommand("UHF_FERMERELAIS");
        break;
    case Step::AtvTransmit:
        // visitor() gives the six-byte call-sign field, which the model passes on as the one who
        // acted.
        applyCommand("4011" + visitor());
        break;
    case Step::AtvReceive:
        applyCommand("4010" + visitor());
        break;
    case Step::MatrixRoute: {
        static constexpr std::array<char, 6> inputs{'1', '2', '3', '4', '7', '8'};
        // The index is drawn from 0 to 5; index 4 gives "Matric17", eight bytes as the model's
        // rule requires.
        applyCommand(QByteArray("Matric1") + inputs[std::size_t(uniform(0, int(inputs.size()) - 1))]);
        break;
    }
    case Step::CameraChoice:
        // '1' plus 0 to 3 gives digits 1 to 4, for example "Matric23".
        applyCommand(QByteArray("Matric2") + char('1' + uniform(0, 3)));
        break;
    case Step::Chat: {
        // Windows-1252 bytes, as a panel sends them: "\xe0" is a-grave, "\xe9" e-acute.
        static constexpr std::array<const char *, 5> lines{
            "Bonjour \xe0 tous, essai du relais", "73 et bonne soir\xe9" "e", "QSY sur le R7 dans 5 minutes",
            "Mire ATV en service, bon report", "Merci pour le contr\xf4le"};
        // Chat bypasses the model: "301", the six-byte call-sign field, a blank, then the line.
        m_pending.push_back("301" + visitor() + ' ' + lines[std::size_t(uniform(0, int(lines.size()) - 1))]);
        break;
    }
    }
}

void SiteActivity::applyCommand(const QByteArray &command)
{
    // A command the model refuses gives an outcome with no reports, so the step adds nothing.
    const CommandOutcome outcome = m_model.apply(command);
    m_pending.insert(m_pending.end(), outcome.reports.begin(), outcome.reports.end());
}

// The call-sign field (six characters) of one of the operators who visit the site.
QByteArray SiteActivity::visitor()
{
    static constexpr std::array<const char *, 3> visitors{"F1GUE ", "F4VIS ", "F6OPS "};
    // The index is drawn from 0 to 2, one of the three call-sign fields.
    return visitors[std::size_t(uniform(0, int(visitors.size()) - 1))];
}

int SiteActivity::uniform(int low, int high)
{
    // Both bounds are included, so uniform(0, 3) gives one of four values.
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

bool SiteActivity::chance(double probability)
{
    return std::bernoulli_distribution(probability)(m_random);
}

LevelStyle SiteActivity::levelStyle()
{
    // Each level report draws its padding style independently, half of them each way.
    return chance(0.5) ? LevelStyle::BlankPadded : LevelStyle::ZeroPadded;
}

int SiteActivity::signalLevel()
{
    // Station levels run from -110 to -40 dBm, above the noise readings drawn from -125 to -112.
    return uniform(-110, StrongestLevel);
}
