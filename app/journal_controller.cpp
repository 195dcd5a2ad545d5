/*
 * Ties the journal's writer to its two windows. The constructor connects the store's status, clear
 * and commit signals to the windows. open() and applyLimits() hand the store the limits taken from
 * the settings. Every window action reads through reader(), which opens the read-only connection
 * lazily and gives null while that fails. The journal window shows a paged model, which
 * refreshEvents() resets, with a count that has a time limit. The history window keeps the History
 * it last drew in m_history for its CSV export. The CSV exports ask for a path through
 * m_chooseSaveFile and write through QSaveFile, so a failed or cancelled export leaves an existing
 * file untouched.
 */
#include "app/journal_controller.h"

#include "app/journal_event_model.h"
#include "app/journal_recorder.h"
#include "app/station_settings.h"
#include "journal/database_file.h"
#include "journal/event_query.h"
#include "journal/history_query.h"
#include "journal/journal_csv.h"
#include "journal/journal_reader.h"
#include "journal/journal_store.h"
#include "journal/query_deadline.h"
#include "site/site_state.h"
#include "views/history_window.h"
#include "views/journal_window.h"
#include "views/program_title.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSaveFile>
#include <QTableView>

namespace {

// Rows per export page; a page shorter than this ends the loop. Between full pages the progress
// dialog gets a chance to see a cancel.
constexpr int exportPageSize = 4096;
// A qint64, so journalMaxMiB * mebibyte is computed in 64 bits: 4096 MiB gives 4294967296 bytes,
// beyond the range of int.
constexpr qint64 mebibyte = 1024 * 1024;

// The default SaveFileChooser. It returns empty when the dialog is dismissed or nothing is
// selected. The default suffix is added to a name typed without one, so "export" becomes
// "export.csv".
QString askForFile(QWidget *parent, const QString &proposedName, const QString &filter, const QString &suffix)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("ExportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    dialog.selectFile(proposedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// The local date as YYYY-MM-DD, used in the proposed file names.
QString todayText()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

// Raising and activating after show() brings a window that is already open but hidden behind
// others to the front, with focus.
void showWindow(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

// The recorder is given *m_store, which is already built because m_store is declared before
// m_recorder. Swapping those members would hand the recorder a null store.
JournalController::JournalController(const SiteState &state, StationSettings &settings, QWidget *mainWindow,
                                     JournalOptions options, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_settings(settings)
    , m_mainWindow(mainWindow)
    , m_store(std::make_unique<JournalStore>(std::move(options)))
    , m_recorder(new JournalRecorder(*m_store, state, this))
    , m_reader(std::make_unique<JournalReader>())
    , m_model(new JournalEventModel(this))
    , m_chooseSaveFile(askForFile)
{
    setObjectName(QStringLiteral("JournalController"));
    connect(m_store.get(), &JournalStore::statusChanged, this, &JournalController::showStatus);
    connect(m_store.get(), &JournalStore::eventsCleared, this, &JournalController::refreshEvents);
    // New events appear at the top of an open window as they are stored.
    connect(m_store.get(), &JournalStore::eventsCommitted, this, [this] {
        // A hidden window skips this. showJournalWindow() calls refreshEvents(), which reloads the
        // model, so a hidden window misses no events.
        if (m_journalWindow && m_journalWindow->isVisible() && reader())
            m_model->takeNewEvents();
    });
}

JournalController::~JournalController()
{
    // Stops the store explicitly, before the members, the store among them, are destroyed.
    stop();
}

JournalWindow *JournalController::journalWindow() const
{
    return m_journalWindow;
}

HistoryWindow *JournalController::historyWindow() const
{
    return m_historyWindow;
}

void JournalController::open()
{
    // Retention days become milliseconds through StorageLimits::DayMs, and MiB become bytes: 30
    // days and 100 MiB give 30 * DayMs and 104857600.
    m_store->setLimits({m_settings.journalRetentionDays * StorageLimits::DayMs, m_settings.journalMaxMiB * mebibyte});
    m_store->open();
}

void JournalController::stop()
{
    m_store->stop();
}

QString JournalController::noticeFor(const JournalStatus &status)
{
    using State = JournalStatus::State;
    // The notice is empty only in Open, Opening or Closed with no issue. An issue in the Open
    // state still shows status.text().
    const bool works = status.state == State::Open || status.state == State::Opening || status.state == State::Closed;
    return works && status.issue == JournalStatus::Issue::None ? QString() : status.text();
}

void JournalController::showStatus(const JournalStatus &status)
{
    // Only the windows made so far get the notice; a window made later takes the store's current
    // status when first shown.
    const QString notice = noticeFor(status);
    if (m_journalWindow)
        m_journalWindow->showNotice(notice);
    if (m_historyWindow)
        m_historyWindow->showNotice(notice);
}

const JournalReader *JournalController::reader()
{
    // While the reader is closed, each call tries again, so a journal file that appears later is
    // picked up on the next refresh.
    if (!m_reader->isOpen() && m_reader->open(m_store->path()) != JournalReader::Result::Opened)
        return nullptr;
    return m_reader.get();
}

void JournalController::showJournalWindow()
{
    if (!m_journalWindow) {
        m_journalWindow = new JournalWindow(m_mainWindow);
        m_journalWindow->setModel(m_model);
        m_journalWindow->showLimits(m_settings.journalRetentionDays, m_settings.journalMaxMiB);
        connect(m_journalWindow, &JournalWindow::filterChanged, this, &JournalController::refreshEvents);
        connect(m_journalWindow, &JournalWindow::exportRequested, this, &JournalController::exportEvents);
        connect(m_journalWindow, &JournalWindow::clearConfirmed, m_store.get(), &JournalStore::clearEvents);
        connect(m_journalWindow, &JournalWindow::limitsChosen, this, &JournalController::applyLimits);
    }
    // A new window has seen no statusChanged yet, so the current status is applied on every show.
    m_journalWindow->showNotice(noticeFor(m_store->status()));
    refreshEvents();
    showWindow(m_journalWindow);
    m_journalWindow->table().setFocus();
}

void JournalController::refreshEvents()
{
    if (!m_journalWindow)
        return;
    // The model is reset before counting, so the search notice below also reflects the first
    // page's deadline through searchStopped().
    const EventFilter filter = m_journalWindow->filter();
    const JournalReader *journal = reader();
    m_model->show(journal, filter);
    qint64 count = 0;
    bool countStopped = false;
    if (journal) {
        // A count cut short by CountTimeLimit is shown as -1, never as a partial number. Without a
        // reader, the list is empty and the count is 0.
        const QueryDeadline deadline(*journal, JournalEventModel::CountTimeLimit);
        count = EventQuery(*journal, filter).count();
        countStopped = deadline.stoppedAQuery();
    }
    m_journalWindow->showEventCount(countStopped ? -1 : count);
    const bool stopped = countStopped || m_model->searchStopped();
    m_journalWindow->showSearchNotice(
        stopped ? tr("La recherche a été arrêtée : elle parcourait trop d'événements. "
                     "Choisissez une période plus courte, un type ou un indicatif.")
                : QString());
}

// Everything the filters select, oldest first, as the command line writes
// it, after the byte order mark spreadsheets look for.
void JournalController::exportEvents()
{
    const JournalReader *journal = reader();
    if (!m_journalWindow || !journal)
        return;
    const QString path = m_chooseSaveFile(m_journalWindow, tr("journal-%1.csv").arg(todayText()),
                                          tr("CSV (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    EventFilter filter = m_journalWindow->filter();
    // Exports run oldest first, whatever order the window shows.
    filter.order = EventFilter::Order::OldestFirst;
    EventQuery query(*journal, filter);
    QSaveFile file(path);
    // If the open or the header write fails, the loop is skipped and the error box below reports
    // it.
    bool written = file.open(QIODevice::WriteOnly) && file.write(JournalCsv::byteOrderMark() + JournalCsv::header()) >= 0;
    // A large journal takes a while: the panel stays alive, and the operator may give up.
    QProgressDialog progress(tr("Export du journal…"), tr("Annuler"), 0, 0, m_journalWindow);
    progress.setObjectName(QStringLiteral("ExportProgress"));
    // The range 0..0 makes a busy indicator. The dialog only appears once the export has run for
    // 500 ms.
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    std::optional<EventCursor> after;
    while (written) {
        const QList<JournalEvent> page = query.page(exportPageSize, after);
        for (const JournalEvent &event : page)
            written = written && file.write(JournalCsv::row(event)) >= 0;
        // With 10000 events, the pages hold 4096, 4096 and 1808 rows; the third is short and ends
        // the export.
        if (page.size() < exportPageSize)
            break;
        after = EventQuery::cursorAfter(page.last());
        progress.setValue(0);
        // Lets the panel repaint and the cancel button be clicked between pages.
        QCoreApplication::processEvents();
        if (progress.wasCanceled()) {
            // Discards the temporary output, so a cancelled export changes nothing on disk and
            // shows no error.
            file.cancelWriting();
            return;
        }
    }
    if (!written || !file.commit()) {
        QMessageBox box(QMessageBox::Critical, programTitle(),
                        tr("Le journal n'a pas pu être exporté dans %1 : %2").arg(path, file.errorString()),
                        QMessageBox::Ok, m_journalWindow);
        box.setObjectName(QStringLiteral("ExportError"));
        box.exec();
    }
}

void JournalController::applyLimits(int retentionDays, int maxMiB)
{
    // Both values are clamped to the settings' bounds before they are kept, so the store gets the
    // same limits that open() would give it.
    m_settings.journalRetentionDays = std::clamp(retentionDays, StationSettings::MinJournalRetentionDays,
                                                 StationSettings::MaxJournalRetentionDays);
    m_settings.journalMaxMiB = std::clamp(maxMiB, StationSettings::MinJournalMaxMiB, StationSettings::MaxJournalMaxMiB);
    m_store->setLimits({m_settings.journalRetentionDays * StorageLimits::DayMs, m_settings.journalMaxMiB * mebibyte});
}

void JournalController::showHistoryWindow()
{
    if (!m_historyWindow) {
        m_historyWindow = new HistoryWindow(m_mainWindow);
        connect(m_historyWindow, &HistoryWindow::historyRequested, this, &JournalController::refreshHistory);
        connect(m_historyWindow, &HistoryWindow::pngExportRequested, this, &JournalController::exportHistoryPicture);
        connect(m_historyWindow, &HistoryWindow::csvExportRequested, this, &JournalController::exportHistoryCsv);
    }
    m_historyWindow->showNotice(noticeFor(m_store->status()));
    // Unlike the journal window, this window is shown before its data is read.
    showWindow(m_historyWindow);
    refreshHistory();
}

void JournalController::refreshHistory()
{
    if (!m_historyWindow)
        return;
    // The request's period is taken from the site's clock, m_state.now().
    const HistoryRequest request = m_historyWindow->request(m_state.now());
    const JournalReader *journal = reader();
    // Without a reader, an empty History is shown and kept. m_history always matches what was last
    // drawn, which is what the CSV export writes.
    m_history = journal ? HistoryQuery(*journal).read(request) : History{};
    m_historyWindow->showHistory(m_history, request.fromMs, request.toMs);
}

void JournalController::exportHistoryPicture()
{
    if (!m_historyWindow)
        return;
    const QString path = m_chooseSaveFile(m_historyWindow, tr("historique-%1.png").arg(todayText()),
                                          tr("PNG (*.png)"), QStringLiteral("png"));
    if (path.isEmpty())
        return;
    // A failed save gives no error text, so the message names only the path.
    if (!m_historyWindow->picture().save(path, "PNG")) {
        QMessageBox box(QMessageBox::Critical, programTitle(), tr("L'image n'a pas pu être enregistrée dans %1.").arg(path),
                        QMessageBox::Ok, m_historyWindow);
        box.setObjectName(QStringLiteral("ExportError"));
        box.exec();
    }
}

// The points drawn, one row each (an empty value is a gap), then each band
// as the moments its transmitter went on (1) and off (0).
void JournalController::exportHistoryCsv()
{
    if (!m_historyWindow)
        return;
    const QString path = m_chooseSaveFile(m_historyWindow, tr("historique-%1.csv").arg(todayText()),
                                          tr("CSV (*.csv)"), QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    // Numbers as the desktop writes them: a spreadsheet there reads them as numbers.
    QLocale numbers;
    // The desktop locale decides the decimal separator, and group separators are left out. With a
    // comma locale, 12.345678 written with 'g', 6 becomes "12,3457". The ";" field separator keeps
    // such commas apart from the fields.
    numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    QByteArray bytes = JournalCsv::byteOrderMark();
    // Time and texts go through JournalCsv; the value is inserted as it stands, since it is only a
    // number, "1", "0" or empty. Each row ends in CRLF and is encoded as UTF-8.
    const auto row = [&bytes](qint64 timeMs, const QString &what, const QString &value, const QString &unit) {
        bytes += (QStringList{JournalCsv::localTime(timeMs), JournalCsv::field(what), value, JournalCsv::field(unit)}
                      .join(u';') + QStringLiteral("\r\n")).toUtf8();
    };
    bytes += (QStringList{tr("heure"), tr("mesure"), tr("valeur"), tr("unité")}.join(u';') + QStringLiteral("\r\n")).toUtf8();
    // A point without a value writes an empty value field, which marks the gap.
    for (const auto &[series, points] : m_history.points) {
        for (const HistoryPoint &point : points)
            row(point.timeMs, seriesLabel(series), point.value ? numbers.toString(*point.value, 'g', 6) : QString(),
                HistoryWindow::unitOf(series));
    }
    // Each period gives two rows, its start with "1" and its end with "0", both with an empty
    // unit.
    for (const TransmitterPeriod &period : std::as_const(m_history.periods)) {
        row(period.startMs, HistoryWindow::bandLabel(period.band), QStringLiteral("1"), {});
        row(period.endMs, HistoryWindow::bandLabel(period.band), QStringLiteral("0"), {});
    }
    QSaveFile file(path);
    // A short write counts as a failure, like a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        QMessageBox box(QMessageBox::Critical, programTitle(),
                        tr("L'historique n'a pas pu être exporté dans %1 : %2").arg(path, file.errorString()),
                        QMessageBox::Ok, m_historyWindow);
        box.setObjectName(QStringLiteral("ExportError"));
        box.exec();
    }
}
