/*
 * Generates a reproducible day of journal records from a seeded Mersenne Twister. Day fixes the
 * 24-hour window ending at endMs. build runs each generator in a fixed order, each appending
 * events, samples and transmitter changes to one list at times of its own, then sorts the list by
 * time. linkLoss runs last because it deletes the samples the others placed inside the outage. The
 * random draws are always made in the same order, so one seed and end time give one list; details
 * go through translate under "JournalRecorder" so they read in the running language.
 */
#include "simulated_day.h"

#include <QCoreApplication>
#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

constexpr qint64 second = 1000;
constexpr qint64 minute = 60 * second;
constexpr qint64 hour = 60 * minute;

// The details as the panel's recorder writes them, in the language it runs in.
QString recorded(const char *detail)
{
    return QCoreApplication::translate("JournalRecorder", detail);
}

// These are parallel lists: station i uses callSigns[i] and locators[i], and m_here holds these
// indices.
const QStringList callSigns{QStringLiteral("F1ABC"), QStringLiteral("F4XYZ"), QStringLiteral("F5NEW"),
                            QStringLiteral("F6KQR"), QStringLiteral("F8DEF"), QStringLiteral("F1GUE"),
                            QStringLiteral("F4VIS"), QStringLiteral("F6OPS")};
const QStringList locators{QStringLiteral("JN18AA"), QStringLiteral("IN97ZZ"), QStringLiteral("JN33AA"),
                           QStringLiteral("JN18DU"), QStringLiteral("JN05KR"), QStringLiteral("JN23AB"),
                           QStringLiteral("JN24CD"), QStringLiteral("JN13EF")};
const QStringList messages{QStringLiteral("Bonjour, réception 5/9"), QStringLiteral("QSY 145.500 ?"),
                           QStringLiteral("73 et bonne soirée"), QStringLiteral("Merci pour le report")};

class Day
{
public:
    // The window is the 24 hours before endMs, e.g. an endMs of 86,400,000 starts at 0.
    Day(qint64 endMs, unsigned seed)
        : m_start(endMs - 24 * hour)
        , m_end(endMs)
        , m_random(seed)
    {
    }

    QList<SimulatedDay::Record> build()
    {
        m_records << JournalEvent{m_start, EventKind::LinkConnected, {}, QStringLiteral("127.0.0.1:51201")};
        presentStations();
        contacts();
        amplifier();
        television();
        comings();
        linkLoss(m_start + 15 * hour + 12 * minute, 2 * minute);
        // The sort is stable, so records with the same time keep their generation order, e.g.
        // Relaying before LastOpening at the same instant.
        std::stable_sort(m_records.begin(), m_records.end(), [](const auto &a, const auto &b) { return timeOf(a) < timeOf(b); });
        return m_records;
    }

private:
    static qint64 timeOf(const SimulatedDay::Record &record)
    {
        return std::visit([](const auto &one) { return one.timeMs; }, record);
    }

    // between includes both ends; around draws from a normal distribution.
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    double around(double centre, double spread) { return std::normal_distribution<double>(centre, spread)(m_random); }

    void event(qint64 at, EventKind kind, const QString &callSign, const QString &detail)
    {
        m_records << JournalEvent{at, kind, callSign, detail};
    }

    void presentStations()
    {
        // The first three stations are present from one second in, and m_here lets comings make
        // them leave later.
        for (int i = 0; i < 3; ++i)
            event(m_start + second, EventKind::StationPresent, callSigns[i], locators[i]);
        m_here = {0, 1, 2};
    }

    // The VHF repeater opens for a contact every quarter to three quarters of
    // an hour, the level each second while a station speaks.
    void contacts()
    {
        // Each contact starts 15 to 45 minutes after the previous one started and lasts 2 to 7
        // minutes, so contacts never overlap. No contact starts later than 10 minutes before the
        // end, so the longest one plus its 5-second close still ends inside the day.
        for (qint64 at = m_start + between(5, 20) * minute; at < m_end - 10 * minute; at += between(15, 45) * minute) {
            const qint64 length = between(2, 7) * minute;
            event(at, EventKind::Relaying, {}, recorded("Relais VHF ouvert"));
            event(at, EventKind::LastOpening, {},
                  recorded("Dernière ouverture VHF : %1")
                      .arg(QDateTime::fromMSecsSinceEpoch(at).toString(QStringLiteral("dd/MM/yy HH:mm:ss"))));
            event(at, EventKind::Transmitter, {}, recorded("Émetteur VHF en émission"));
            m_records << TransmitterChange{TransmitterBand::Vhf, at, true};
            // The level is a random walk: it starts near −85 and moves by a normal step of spread
            // 0.8 each second. It is held within −120 to −50 and stored rounded to a whole number.
            double level = around(-85, 6);
            for (qint64 t = at; t < at + length; t += second) {
                level = std::clamp(level + around(0, 0.8), -120.0, -50.0);
                m_records << Sample{Series::VhfReceivedLevel, t, std::round(level)};
            }
            // A closing sample of −120 marks the end of the contact.
            m_records << Sample{Series::VhfReceivedLevel, at + length, -120.0};
            event(at + length, EventKind::Transmitter, {}, recorded("Émetteur VHF arrêté"));
            m_records << TransmitterChange{TransmitterBand::Vhf, at + length, false};
            event(at + length + 5 * second, EventKind::Relaying, {}, recorded("Relais VHF fermé"));
            // On average one contact in four carries a message halfway through, from any station,
            // present or not.
            if (between(0, 3) == 0) {
                const int who = between(0, int(callSigns.size()) - 1);
                event(at + length / 2, EventKind::MessageReceived, callSigns[who], messages[between(0, 3)]);
            }
        }
    }

    // The UHF transmitter's hours on the air warm its amplifier; its
    // standing-wave ratio creeps up over the day.
    void amplifier()
    {
        double temperature = 24;
        bool on = false;
        // The UHF transmitter starts off and first switches on an hour in; spells on last 20 to 90
        // minutes, spells off 60 to 180.
        qint64 switchAt = m_start + hour;
        for (qint64 t = m_start; t < m_end; t += 10 * second) {
            if (t >= switchAt) {
                on = !on;
                m_records << TransmitterChange{TransmitterBand::Uhf, t, on};
                event(t, EventKind::Transmitter, {}, on ? recorded("Émetteur UHF en émission")
                                                        : recorded("Émetteur UHF arrêté"));
                switchAt = t + (on ? between(20, 90) : between(60, 180)) * minute;
            }
            // Each 10-second step moves the temperature 1% of the way toward 52 when on or 24 when
            // off, plus noise. At 24 with the transmitter on it rises by about 0.28 and is stored
            // as 24.3.
            temperature += ((on ? 52.0 : 24.0) - temperature) * 0.01 + around(0, 0.05);
            m_records << Sample{Series::UhfAmplifierTemperature, t, std::round(temperature * 10) / 10};
            // The ratio climbs linearly from 1.25 to 1.35 across the day, e.g. 1.30 at the twelfth
            // hour, before noise and rounding to hundredths.
            const double ratio = 1.25 + 0.1 * double(t - m_start) / double(24 * hour) + around(0, 0.01);
            m_records << Sample{Series::UhfStandingWaveRatio, t, std::round(ratio * 100) / 100};
            m_records << Sample{Series::UhfReceivedLevel, t, std::round(around(-100, 3))};
        }
    }

    void television()
    {
        // ATV sessions start 2 hours in and every 3 to 6 hours after that, while at least an hour
        // remains; at 10 to 40 minutes long, each ends inside the day.
        for (qint64 at = m_start + 2 * hour; at < m_end - hour; at += between(3, 6) * hour) {
            const QString who = callSigns[between(0, int(callSigns.size()) - 1)];
            const qint64 length = between(10, 40) * minute;
            event(at, EventKind::AtvSwitching, who, recorded("Passage en émission"));
            event(at, EventKind::Transmitter, {}, recorded("Émetteur 1255 MHz : puissance en marche"));
            m_records << TransmitterChange{TransmitterBand::Atv, at, true};
            event(at + minute, EventKind::MatrixInput, {}, recorded("Entrée %1").arg(between(1, 8)));
            for (qint64 t = at; t < at + length; t += 5 * second)
                m_records << Sample{Series::AtvReceivedLevel, t, std::round(around(-75, 4))};
            m_records << Sample{Series::AtvReceivedLevel, at + length, -110.0};
            event(at + length, EventKind::AtvSwitching, who, recorded("Passage en réception"));
            event(at + length, EventKind::Transmitter, {}, recorded("Émetteur 1255 MHz : puissance coupée"));
            m_records << TransmitterChange{TransmitterBand::Atv, at + length, false};
        }
    }

    // Stations come and go a few times an hour.
    void comings()
    {
        for (qint64 at = m_start + 10 * minute; at < m_end; at += between(8, 30) * minute) {
            const int who = between(0, int(callSigns.size()) - 1);
            // Toggles a random station: a present one leaves, and an absent one arrives with its
            // locator.
            if (m_here.contains(who)) {
                m_here.removeOne(who);
                event(at, EventKind::StationLeft, callSigns[who], {});
            } else {
                m_here << who;
                event(at, EventKind::StationArrived, callSigns[who], locators[who]);
            }
        }
    }

    void linkLoss(qint64 at, qint64 length)
    {
        event(at, EventKind::LinkDisconnected, {}, QStringLiteral("Connexion perdue"));
        // A sample with no value for every series at the moment of loss marks the gap.
        for (const SeriesInfo &info : allSeries())
            m_records << Sample{info.series, at, std::nullopt};
        // Nothing is heard from the site while the link is down.
        m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                       [&](const SimulatedDay::Record &record) {
                                           const qint64 t = timeOf(record);
                                           // Only samples strictly inside the outage are removed;
                                           // the empty samples at `at` itself and all events stay.
                                           return t > at && t < at + length
                                                  && std::holds_alternative<Sample>(record);
                                       }),
                        m_records.end());
        event(at + length, EventKind::LinkConnected, {}, QStringLiteral("127.0.0.1:51201"));
    }

    qint64 m_start;
    qint64 m_end;
    std::mt19937 m_random;
    QList<SimulatedDay::Record> m_records;
    QList<int> m_here;
};

} // namespace

// Builds a fresh Day on each call, so repeated calls with the same arguments give the same list.
QList<SimulatedDay::Record> SimulatedDay::records(qint64 endMs, unsigned seed)
{
    return Day(endMs, seed).build();
}
