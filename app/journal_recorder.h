#pragma once

#include "control/command_table.h"
#include "journal/history_values.h"
#include "journal/journal_event.h"
#include "site/site_values.h"

#include <QObject>
#include <QSet>

#include <array>
#include <optional>

class JournalStore;
class SiteState;

// Writes what happens at the site, and what the operator does, to the
// journal: the changes the site reports (relays, receivers, transmitters,
// the ATV switching, the matrix and cameras), the stations that come and
// go, messages, versions announced, the link, the listening, the downloads
// and the commands. The received levels and the UHF measurements go to the
// history as samples, the transmitters' on/off to its bands.
//
// Times are the site state's clock: the moment each report was taken in.
// Other stations' details are never stored: only that they were received.
class JournalRecorder : public QObject
{
    Q_OBJECT
public:
    JournalRecorder(JournalStore &store, const SiteState &state, QObject *parent = nullptr);

    // From the link: `remote` is the site's address, `reason` the words the
    // status bar shows for the disconnection.
    void onLinkConnected(const QString &remote);
    void onLinkDisconnected(const QString &reason);
    void onCommandGiven(const CommandRequest &request, bool sent);
    void onListeningStarted(const QString &server);
    void onListeningStopped(const QString &codecHeard);
    void onDownloadStarted(const QString &remoteFile);
    void onDownloadFinished(const QString &remoteFile);
    void onDownloadFailed(const QString &remoteFile, const QString &error);

private:
    void record(EventKind kind, const QString &callSign, const QString &detail);
    void onSwitch(Reading reading, bool on, bool wasOn);
    void onLevel(Reading reading, const ReceivedLevel &level);
    void onMeasurement(Reading reading, std::optional<double> value);
    void onText(Reading reading, const QString &text);
    void onStations(const StationList &stations, const StationList &previous);
    void onStationDetail();
    void onVersion(const QString &name);
    // The charts break their lines and end their bands where the site fell silent.
    void markSilence();

    JournalStore &m_store;
    const SiteState &m_state;
    // The first list after a connection tells who is there, not who came.
    bool m_firstListPending = true;
    QSet<QString> m_versionsThisConnection;
    // The call sign whose details the operator asked for, until the first of them comes.
    std::optional<QString> m_detailsAskedFor;
    std::array<QString, 2> m_lastOpenings; // VHF, UHF: the last text recorded
    std::array<bool, 3> m_transmitterOn{};  // by TransmitterBand - 1
};
