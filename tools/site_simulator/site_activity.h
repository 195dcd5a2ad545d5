#pragma once

#include "tools/site_simulator/site_model.h"

#include <QByteArray>

#include <deque>
#include <random>

// The life of the site when nobody touches it: stations heard on the
// repeaters, the 438.5 MHz ATV receiver, the UHF amplifier warming and
// cooling, the speech synthesis now and then. Each call to next() gives one
// payload and applies it to the model, so commands and spontaneous activity
// share one consistent site. The same seed gives the same payloads as long as
// the same commands come in between.
class SiteActivity
{
public:
    static constexpr int WeakestLevel = -125;
    static constexpr int StrongestLevel = -40;
    static constexpr double CoolestPa = 20.0;
    static constexpr double HottestPa = 55.0;

    SiteActivity(SiteModel &model, quint32 seed);

    QByteArray next();

private:
    enum class Step {
        VhfHeard,
        VhfLevel,
        VhfQuiet,
        UhfHeard,
        UhfLevel,
        UhfQuiet,
        NoiseLevel,
        AtvHeard,
        AtvLevel,
        AtvQuiet,
        StandingWaveRatio,
        PaTemperature,
        SpeechOn,
        SpeechOff,
    };

    void planNextStory();
    void planTransmission(Step heard, Step level, Step quiet, int minReports, int maxReports);
    void run(Step step);
    int uniform(int low, int high);
    bool chance(double probability);
    SiteReports::LevelStyle levelStyle();
    int signalLevel();

    SiteModel &m_model;
    std::mt19937 m_random;
    std::deque<Step> m_plan;
    std::deque<QByteArray> m_pending;
};
