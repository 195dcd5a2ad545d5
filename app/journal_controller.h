#pragma once

#include "journal/history_point.h"
#include "journal/journal_options.h"
#include "journal/journal_status.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class HistoryWindow;
class JournalEventModel;
class JournalReader;
class JournalRecorder;
class JournalStore;
class JournalWindow;
class SiteState;
class QWidget;
struct StationSettings;

// The site's journal in the panel: the store that writes it, the recorder
// that feeds it, and the two windows that read it ("Journal du site",
// "Historique des mesures"), made the first time they are asked for. The
// windows read through a read-only connection of their own, opened when a
// window first needs it, so the panel never waits on the file before its
// first paint.
class JournalController : public QObject
{
    Q_OBJECT
public:
    // Asks where to save an export: the proposed file name, the file type's
    // filter ("CSV (*.csv)"), the default suffix. Empty: the operator gave up.
    using SaveFileChooser = std::function<QString(QWidget *parent, const QString &proposedName,
                                                  const QString &filter, const QString &suffix)>;

    JournalController(const SiteState &state, StationSettings &settings, QWidget *mainWindow,
                      JournalOptions options = {}, QObject *parent = nullptr);
    ~JournalController() override;

    JournalStore &store() const { return *m_store; }
    JournalRecorder &recorder() const { return *m_recorder; }

    // Starts the writer (after the first paint), with the settings' limits.
    void open();
    void stop();

    void showJournalWindow();
    void showHistoryWindow();
    JournalWindow *journalWindow() const;
    HistoryWindow *historyWindow() const;
    JournalEventModel *eventModel() const { return m_model; }

    // Tests choose the files instead of the operator.
    void setSaveFileChooser(SaveFileChooser chooser) { m_chooseSaveFile = std::move(chooser); }

    // The notice the windows show for a journal in this state; empty while it works.
    static QString noticeFor(const JournalStatus &status);

private:
    // The read-only connection, opened when first needed; null while the file is not there.
    const JournalReader *reader();
    void refreshEvents();
    void refreshHistory();
    void exportEvents();
    void exportHistoryPicture();
    void exportHistoryCsv();
    void applyLimits(int retentionDays, int maxMiB);
    void showStatus(const JournalStatus &status);

    const SiteState &m_state;
    StationSettings &m_settings;
    QWidget *m_mainWindow;
    std::unique_ptr<JournalStore> m_store;
    JournalRecorder *m_recorder;
    std::unique_ptr<JournalReader> m_reader;
    JournalEventModel *m_model;
    QPointer<JournalWindow> m_journalWindow;
    QPointer<HistoryWindow> m_historyWindow;
    SaveFileChooser m_chooseSaveFile;
    History m_history; // what the history window shows, for its CSV export
};
