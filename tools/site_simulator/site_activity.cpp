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
    // Relative weights: voice traffic most of the time, the rest now and then.
    static constexpr std::array<int, 7> weights{30, 20, 10, 8, 8, 14, 3};
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    switch (pick(m_random)) {
    case 0:
        planTransmission(Step::VhfHeard, Step::VhfLevel, Step::VhfQuiet, 2, 6);
        break;
    case 1:
        planTransmission(Step::UhfHeard, Step::UhfLevel, Step::UhfQuiet, 2, 6);
        break;
    case 2:
        m_plan.push_back(Step::NoiseLevel);
        break;
    case 3:
        planTransmission(Step::AtvHeard, Step::AtvLevel, Step::AtvQuiet, 2, 5);
        break;
    case 4:
        m_plan.push_back(Step::StandingWaveRatio);
        break;
    case 5:
        m_plan.push_back(Step::PaTemperature);
        break;
    default:
        m_plan.insert(m_plan.end(), {Step::SpeechOn, Step::VhfLevel, Step::SpeechOff});
        break;
    }
}

void SiteActivity::planTransmission(Step heard, Step level, Step quiet, int minReports, int maxReports)
{
    m_plan.push_back(heard);
    m_plan.insert(m_plan.end(), std::size_t(uniform(minReports, maxReports)), level);
    m_plan.push_back(quiet);
}

void SiteActivity::run(Step step)
{
    switch (step) {
    case Step::VhfHeard:
    case Step::VhfQuiet: {
        const QList<QByteArray> reports = m_model.setReceiverHearing(Repeater::Vhf, step == Step::VhfHeard);
        m_pending.insert(m_pending.end(), reports.begin(), reports.end());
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
        const double drift = uniform(0, 5) / 10.0;
        const double celsius = std::clamp(m_model.paTemperature() + (warming ? drift : -drift), CoolestPa, HottestPa);
        m_pending.push_back(m_model.setPaTemperature(celsius));
        break;
    }
    case Step::SpeechOn:
    case Step::SpeechOff:
        m_pending.push_back(m_model.setSpeechTransmitting(step == Step::SpeechOn));
        break;
    }
}

int SiteActivity::uniform(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

bool SiteActivity::chance(double probability)
{
    return std::bernoulli_distribution(probability)(m_random);
}

LevelStyle SiteActivity::levelStyle()
{
    return chance(0.5) ? LevelStyle::BlankPadded : LevelStyle::ZeroPadded;
}

int SiteActivity::signalLevel()
{
    return uniform(-110, StrongestLevel);
}
