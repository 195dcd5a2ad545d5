#pragma once

#include "site/site_values.h"

#include <QDateTime>
#include <QObject>

#include <array>
#include <functional>

// What the site has reported, as data: every reading with the time it was
// last reported. The message interpreter writes it; the views, and whatever
// else follows the site, read it and its signals.
//
// A report replaces the value it carries and nothing else. Nothing here goes
// out of date by itself or is cleared when the link drops: the last report
// stands until the next. Before its first report a reading holds its default
// and reportedAt() is null.
//
// A reading is current when the site has reported it since the link last
// came up and the link is still up; otherwise its value, kept, is not up to
// date: the site does not promise to repeat its state on a new connection.
//
// Every report emits its kind's signal, even when the value is the same as
// before (only its time changed), then readingReported().
class SiteState : public QObject
{
    Q_OBJECT
public:
    // Milliseconds since the epoch, UTC; the system clock unless a test chooses.
    using Clock = std::function<qint64()>;

    // The transmitters' power while on: the site reports only on or off.
    static constexpr double VhfRatedPowerW = 85.0;
    static constexpr double UhfRatedPowerW = 20.0;
    static constexpr double AtvRatedPowerW = 12.0;

    // `ownVersion`: this panel's version, which the site's announcements are compared with.
    explicit SiteState(QString ownVersion, Clock clock = {}, QObject *parent = nullptr);

    bool isOn(Reading reading) const;                        // a Switch reading
    // The power a transmitter gives now: its rated figure while on, 0 while off.
    double transmitPowerW(Reading transmitter) const;
    ReceivedLevel receivedLevel(Reading reading) const;      // a Level reading
    // A Measurement: none before the first report and while the site has no reading.
    std::optional<double> measurement(Reading reading) const;
    QString text(Reading reading) const;                     // a Text reading
    std::optional<int> matrixInput() const;
    std::optional<int> localCamera() const;
    const EventLine &eventLine() const { return m_eventLine; }
    const StationList &stations() const { return m_stations; }
    QString stationDetail(StationDetail detail) const;
    // The file to download for the latest version ("<name>.zip"); empty until announced.
    QString latestClientFile() const;
    bool latestClientDiffersFromOwn() const;
    // Null before the first report.
    QDateTime reportedAt(Reading reading) const;
    bool isCurrent(Reading reading) const;
    bool isLinkUp() const { return m_linkUp; }
    qint64 now() const { return m_clock(); }

    // The link to the site came up or went down: every reading's freshness
    // may change at once (linkChanged), none of the values does.
    void linkCameUp();
    void linkWentDown();

    // The reports, as the interpreter reads them from the site's messages.
    void reportSwitch(Reading reading, bool on);
    // `dBm` is empty when the characters did not read as a number.
    void reportLevel(Reading reading, const QString &text, std::optional<int> dBm);
    void reportMeasurement(Reading reading, std::optional<double> value);
    void reportText(Reading reading, const QString &text);
    void reportMatrixInput(int input);
    void reportLocalCamera(int camera);
    // No direction: a report that only turns the event line back to its plain look.
    void reportAtvSwitching(std::optional<AtvDirection> direction, const QString &actor);
    void reportLatestClientVersion(const QString &name);
    void reportStations(const StationList &stations);
    void reportStationDetail(StationDetail detail, const QString &text);
    void reportDirectMessage(const QString &sender, const QString &text);

signals:
    void switchReported(Reading reading, bool on, bool wasOn);
    void levelReported(Reading reading, const ReceivedLevel &level);
    void measurementReported(Reading reading, std::optional<double> value);
    void textReported(Reading reading, const QString &text);
    void matrixInputReported(int input, std::optional<int> previous);
    void localCameraReported(int camera, std::optional<int> previous);
    void eventLineChanged(const EventLine &line);
    void atvSwitched(AtvDirection direction, const QString &actor);
    // Every announcement, the same name again included.
    void latestClientVersionReported(const QString &name, bool differsFromOwn);
    void stationsReported(const StationList &stations, const StationList &previous);
    void stationDetailReported(StationDetail detail, const QString &text);
    // The sender keeps its six characters, blanks included.
    void directMessageReceived(const QString &sender, const QString &text);
    void readingReported(Reading reading);
    void linkChanged(bool up);

private:
    struct Slot
    {
        bool on = false;
        ReceivedLevel level;
        std::optional<double> measurement;
        QString text;
        std::optional<int> choice;
        qint64 reportedAtMs = 0;  // 0: never
        quint64 linkSession = 0;  // the connection it was reported on
    };

    Slot &slot(Reading reading) { return m_slots[std::size_t(reading)]; }
    const Slot &slot(Reading reading) const { return m_slots[std::size_t(reading)]; }
    void stamp(Reading reading);
    void reportChoice(Reading reading, int value);

    QString m_ownVersion;
    Clock m_clock;
    std::array<Slot, ReadingCount> m_slots{};
    EventLine m_eventLine;
    StationList m_stations{};
    std::array<QString, StationDetailCount> m_details{};
    bool m_linkUp = false;
    // Counts the connections: a report is current when it came on this one,
    // however close in time the link went down and up again.
    quint64 m_linkSession = 0;
};
