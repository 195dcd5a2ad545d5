#pragma once

#include "tools/site_simulator/site_model.h"

#include <QByteArray>

#include <deque>
#include <random>

// The life of the site when nobody touches it: stations heard on the
// repeaters, the 438.5 MHz ATV receiver, the UHF amplifier warming and
// cooling, the speech synthesis now and then, and visiting operators who open
// the repeaters, switch the ATV transmitter, the matrix and the cameras, and
// write to everyone. The first stories make a tour of all of these, so that a
// panel that has just connected sees every kind of report within a minute. Each call to next() gives one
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
        VhfOpen,
        VhfClose,
        UhfOpen,
        UhfClose,
        AtvTransmit,
        AtvReceive,
        MatrixRoute,
        CameraChoice,
        Chat,
    };

    // The kinds of story, in the order of their weights.
    enum class Story { VhfTraffic, UhfTraffic, Noise, AtvReception, Swr, PaTemperature, Speech, VhfRelay,
                       UhfRelay, AtvTransmission, Matrix, Camera, Chat, Count };

    void planNextStory();
    void planStory(Story story);
    void applyCommand(const QByteArray &command);
    QByteArray visitor();
    void planTransmission(Step heard, Step level, Step quiet, int minReports, int maxReports);
    void run(Step step);
    int uniform(int low, int high);
    bool chance(double probability);
    SiteReports::LevelStyle levelStyle();
    int signalLevel();

    SiteModel &m_model;
    std::mt19937 m_random;
    std::deque<Step> m_plan;
    std::deque<Story> m_tour;
    bool m_tourPlanned = false;
    std::deque<QByteArray> m_pending;
};
