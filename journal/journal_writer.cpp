/*
 * Runs the journal's writer on its own thread, with a connection that is made, used and closed
 * there. run() opens the file, then each round takes records from the channel's queue into m_held,
 * writes them in one transaction, serves limit and clear requests, rolls recent samples up into
 * minutes and prunes when due. Faults from writing, roll-up and pruning all pass through
 * onWriteFault, which decides whether the held records stay for the next round or are counted as
 * dropped, and whether the journal pauses, is rebuilt or ends. Every change of state reaches the
 * store only through the Reports callbacks.
 */
#include "journal/journal_writer.h"

#include "journal/database_file.h"
#include "journal/journal_maintenance.h"
#include "journal/journal_schema.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QVariant>

#include <limits>

namespace {

// Minute buckets and roll-up marks are in milliseconds since the epoch, aligned to this step.
constexpr qint64 MinuteMs = 60000;
// A minute is rolled up this long after its end, so that its last samples,
// still in the queue at the turn of the minute, are in.
constexpr qint64 RollUpLagMs = 5000;
// SQLite's own wait on a lock, per statement: short, the writer must keep its
// pace; the waits of the journal (the 5 s of a locked file) are its own.
constexpr int BusyTimeoutMs = 200;
// The pause between open attempts while the file is locked, all within the options' lockedWait.
constexpr std::chrono::milliseconds LockedRetryPause{100};
// A maintenance that found the file locked is tried again this long after, not a whole interval
// later.
constexpr std::chrono::milliseconds BusyMaintenanceRetry{std::chrono::minutes(1)};
// The WAL is cut back to this size after a checkpoint.
constexpr qint64 WalSizeLimit = 64LL * 1024 * 1024;

// Rounds down to a multiple of step, also for negative times, where % alone would round up.
qint64 floorTo(qint64 ms, qint64 step)
{
    // For example 61,234 with a step of 60,000 gives 60,000, and -1,500 with a step of 1,000 gives
    // -1,000 - 1,000 = -2,000, because (-500 + 1,000) % 1,000 is 500.
    return ms - ((ms % step) + step) % step;
}

// Keeps a driver's error text on the single line the warnings and status details expect.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

// An empty optional becomes a null QVariant of type double, which the insert binds as NULL and so
// stores a gap.
QVariant optionalValue(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

} // namespace

// The connection name holds this object's address in hex, so that two writers never share a named
// Qt connection.
JournalWriter::JournalWriter(JournalOptions options, std::shared_ptr<JournalChannel> channel, Reports reports)
    : m_options(std::move(options))
    , m_channel(std::move(channel))
    , m_reports(std::move(reports))
    , m_connectionName(QStringLiteral("journal-writer-%1").arg(quintptr(this), 0, 16))
    , m_limits(m_options.limits)
{
    // An empty path and a missing clock fall back to defaults here, so every later use can rely on
    // both.
    if (m_options.path.isEmpty())
        m_options.path = DatabaseFile::defaultPath();
    if (!m_options.clock)
        m_options.clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

JournalWriter::~JournalWriter()
{
    close();
}

qint64 JournalWriter::now() const
{
    return m_options.clock();
}

void JournalWriter::run()
{
    // A failed open leaves the status Unavailable, and the loop still runs so that the queue is
    // drained and counted as dropped.
    open();
    for (;;) {
        // Stop is read once, before the wait, so the round that sees it does not wait and is the
        // last one.
        const bool stop = m_channel->stopRequested();
        if (!stop)
            m_channel->queue().waitForWork(m_options.commitInterval);
        storeHeld();
        serveRequests();
        // Roll-up and maintenance need the connection, which exists only while Open.
        if (m_status.state == JournalStatus::State::Open) {
            rollUpRecentMinutes();
            maintainIfDue(m_channel->takeMaintenance());
        }
        if (stop) {
            // The store closed the queue before asking: this takes the rest.
            storeHeld();
            storeHeld();
            break;
        }
    }
    // Whatever is still held, for example behind a lock, is counted as dropped before the
    // connection goes.
    m_channel->queue().countDropped(qint64(m_held.size()));
    m_held.clear();
    close();
    setStatus(JournalStatus::State::Closed);
}

void JournalWriter::open()
{
    using Issue = JournalStatus::Issue;
    using State = JournalStatus::State;
    // Opening is reported before any file work, so the store sees the state even if the folder
    // step fails.
    setStatus(State::Opening);
    const QString &path = m_options.path;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        qWarning("journal: cannot create the folder %s; running without a journal", qPrintable(folder));
        setStatus(State::Unavailable, Issue::CannotCreateFolder, folder);
        return;
    }
    // One deadline covers all retries on a locked file, however many attempts it takes.
    const QDeadlineTimer lockedDeadline(m_options.lockedWait);
    // Set once a damaged file has been moved aside, which happens at most once per open; a second
    // Damaged attempt falls to the CannotOpen report.
    std::optional<QString> backup;
    QSqlError damage;  // what made the file be moved aside
    for (;;) {
        QSqlError error;
        const Attempt attempt = tryOpen(error);
        if (attempt == Attempt::Opened) {
            // The first maintenance comes firstMaintenanceDelay after opening, not a whole
            // interval later.
            m_nextMaintenance = now() + m_options.firstMaintenanceDelay.count();
            if (!backup) {
                setStatus(State::Open);
                return;
            }
            qWarning("journal: %s could not be read (%s); moved aside to %s and a new journal started",
                     qPrintable(path), qPrintable(oneLine(damage.text())), qPrintable(*backup));
            setStatus(State::Open, Issue::MovedAside, *backup);
            return;
        }
        // Each failed attempt gives up its connection before the next one or before the journal is
        // declared unavailable.
        close();
        // waitBeforeRetry returns false on a stop request, so stopping during the wait ends in the
        // Locked report without a further attempt.
        if (attempt == Attempt::Busy && !lockedDeadline.hasExpired() && waitBeforeRetry(LockedRetryPause))
            continue;
        if (attempt == Attempt::Damaged && !backup) {
            backup = DatabaseFile::moveAside(path);
            if (backup) {
                damage = error;
                continue;
            }
        }
        switch (attempt) {
        case Attempt::Busy:
            qWarning("journal: %s is locked by another program; running without a journal", qPrintable(path));
            setStatus(State::Unavailable, Issue::Locked);
            return;
        case Attempt::Newer:
            qWarning("journal: %s was written by a newer version of the panel; left untouched, running without a journal",
                     qPrintable(path));
            setStatus(State::Unavailable, Issue::NewerSchema);
            return;
        case Attempt::Full:
            qWarning("journal: the disk is full; running without a journal");
            setStatus(State::Unavailable, Issue::DiskFull);
            return;
        default:
            qWarning("journal: %s cannot be opened (%s); running without a journal", qPrintable(path),
                     qPrintable(oneLine(error.text())));
            setStatus(State::Unavailable, Issue::CannotOpen, oneLine(error.text()));
            return;
        }
    }
}

JournalWriter::Attempt JournalWriter::tryOpen(QSqlError &error)
{
    // Sorts an error into the attempt open() acts on, and keeps the cause for its message.
    const auto failed = [&](const QSqlError &cause) {
        error = cause;
        // A folder or a device in the file's place goes aside like a damaged file.
        const QFileInfo file(m_options.path);
        // Checked before the error's kind, because SQLite may report such a path in several ways.
        if (file.exists() && !file.isFile())
            return Attempt::Damaged;
        switch (sqlFault(cause)) {
        case SqlFault::Busy:
            return Attempt::Busy;
        case SqlFault::Full:
            return Attempt::Full;
        case SqlFault::Damaged:
            return Attempt::Damaged;
        case SqlFault::CannotOpen:
            // Something in the way that is not a database we can write (a
            // folder, an unreadable file) goes aside like a damaged file.
            return DatabaseFile::exists(m_options.path) ? Attempt::Damaged : Attempt::CannotOpen;
        default:
            return Attempt::CannotOpen;
        }
    };
    // A file already there is read first through a read-only connection: one
    // that can write would, on closing, fold its "-wal" into it or delete it,
    // where a damaged file and a newer panel's must stay as they are.
    if (DatabaseFile::exists(m_options.path)) {
        // The probe gives up its connection before the writable one is made.
        const JournalSchema::Check probe = probeReadOnly();
        if (probe.error.isValid())
            return failed(probe.error);
        // A newer schema is left as it is and never moved aside.
        if (probe.found == JournalSchema::Found::Newer)
            return Attempt::Newer;
        if (probe.found == JournalSchema::Found::Foreign) {
            error = QSqlError(QStringLiteral("not a journal of this panel"), QString(), QSqlError::ConnectionError);
            return Attempt::Damaged;
        }
    }
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(m_options.path);
    // The busy timeout is set before open, since it is a connect option.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    if (!m_db.open())
        return failed(m_db.lastError());

    // Again on this connection: the file may have been made or changed meanwhile.
    const JournalSchema::Check check = JournalSchema::check(m_db);
    if (check.error.isValid())
        return failed(check.error);
    if (check.found == JournalSchema::Found::Newer)
        return Attempt::Newer;
    if (check.found == JournalSchema::Found::Foreign) {
        error = QSqlError(QStringLiteral("not a journal of this panel"), QString(), QSqlError::ConnectionError);
        return Attempt::Damaged;
    }

    QSqlQuery query(m_db);
    // Only an empty file can take auto_vacuum, which lets pruning give pages back.
    if (check.found == JournalSchema::Found::Empty && !query.exec(QStringLiteral("PRAGMA auto_vacuum = INCREMENTAL")))
        return failed(query.lastError());
    if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !query.next())
        return failed(query.lastError());
    // A mode other than WAL is reported as Busy, so open() keeps retrying within lockedWait.
    if (query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        // SQLite keeps the old mode when another connection holds the file.
        error = QSqlError(QStringLiteral("could not switch to WAL"), QString(), QSqlError::ConnectionError,
                          QStringLiteral("5"));
        return Attempt::Busy;
    }
    query.finish();
    // NORMAL in WAL: a crash of the panel loses no commit; a power cut may
    // lose the last ones, never the file's consistency.
    if (!query.exec(QStringLiteral("PRAGMA synchronous = NORMAL"))
        || !query.exec(QStringLiteral("PRAGMA journal_size_limit = %1").arg(WalSizeLimit)))
        return failed(query.lastError());
    // A maxPageCount of zero or less leaves the page count uncapped.
    if (m_options.maxPageCount > 0 && !query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(m_options.maxPageCount)))
        return failed(query.lastError());

    // Takes the write lock before the schema is created; a file that is already set up still needs
    // BEGIN and COMMIT to succeed, so a held write lock shows up here as a fault.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failed(query.lastError());
    QSqlError created;
    if (check.found == JournalSchema::Found::Empty)
        created = JournalSchema::create(m_db);
    // A failed create or commit rolls back, so the schema is either all there or not there at all.
    if (created.isValid() || !query.exec(QStringLiteral("COMMIT"))) {
        const QSqlError cause = created.isValid() ? created : query.lastError();
        query.exec(QStringLiteral("ROLLBACK"));
        return failed(cause);
    }
    // readState runs only once all three statements are prepared.
    QSqlError prepared = prepareStatements();
    if (!prepared.isValid())
        prepared = readState();
    return prepared.isValid() ? failed(prepared) : Attempt::Opened;
}

JournalSchema::Check JournalWriter::probeReadOnly()
{
    const QString name = m_connectionName + QStringLiteral("-probe");
    JournalSchema::Check check;
    {
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        probe.setDatabaseName(m_options.path);
        probe.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
        if (probe.open())
            check = JournalSchema::check(probe);
        else
            check.error = probe.lastError();
        probe.close();
    }
    QSqlDatabase::removeDatabase(name);
    return check;
}

// Prepared once per connection and reused for every record; emplace ties each query to the current
// m_db.
QSqlError JournalWriter::prepareStatements()
{
    m_insertEvent.emplace(m_db);
    m_insertSample.emplace(m_db);
    m_insertChange.emplace(m_db);
    if (!m_insertEvent->prepare(QStringLiteral("INSERT INTO events (time_ms, kind, call_sign, detail) VALUES (?, ?, ?, ?)")))
        return m_insertEvent->lastError();
    // The primary key keeps the first sample of a second; later ones are ignored.
    if (!m_insertSample->prepare(QStringLiteral("INSERT OR IGNORE INTO samples (series, time_ms, value) VALUES (?, ?, ?)")))
        return m_insertSample->lastError();
    if (!m_insertChange->prepare(
            QStringLiteral("INSERT OR REPLACE INTO transmitter_changes (band, time_ms, on_air) VALUES (?, ?, ?)")))
        return m_insertChange->lastError();
    return {};
}

QSqlError JournalWriter::readState()
{
    QSqlQuery query(m_db);
    // The last stored state of each band lets writeRecord skip a report that repeats the band's
    // state.
    for (const TransmitterBand band : allTransmitterBands()) {
        query.prepare(QStringLiteral("SELECT on_air FROM transmitter_changes WHERE band = ? ORDER BY time_ms DESC LIMIT 1"));
        query.addBindValue(int(band));
        if (!query.exec())
            return query.lastError();
        m_transmitterOn[std::size_t(band)] =
            query.next() ? std::optional<bool>(query.value(0).toBool()) : std::nullopt;
    }
    // Roll up from the last minute rolled up (again: it may have been cut
    // short), or from the first sample when none was.
    qint64 lastMinute = std::numeric_limits<qint64>::min();
    // The sentinels mean "none seen"; the min and max across all series pick the overall mark.
    qint64 firstSample = std::numeric_limits<qint64>::max();
    for (const SeriesInfo &info : allSeries()) {
        query.prepare(QStringLiteral("SELECT (SELECT max(minute_ms) FROM minutes WHERE series = ?),"
                                     " (SELECT min(time_ms) FROM samples WHERE series = ?)"));
        query.addBindValue(int(info.series));
        query.addBindValue(int(info.series));
        if (!query.exec() || !query.next())
            return query.lastError();
        if (!query.value(0).isNull())
            lastMinute = std::max(lastMinute, query.value(0).toLongLong());
        if (!query.value(1).isNull())
            firstSample = std::min(firstSample, query.value(1).toLongLong());
    }
    // For example, if no minute was rolled up and the first sample is at 61,234, rolling up starts
    // at 60,000.
    if (lastMinute != std::numeric_limits<qint64>::min())
        m_rolledUpTo = lastMinute;
    else if (firstSample != std::numeric_limits<qint64>::max())
        m_rolledUpTo = floorTo(firstSample, MinuteMs);
    else
        m_rolledUpTo = floorTo(now(), MinuteMs);
    // No late samples are pending on a freshly read state.
    m_lateSampleFrom = std::numeric_limits<qint64>::max();
    return {};
}

// The prepared queries go before the connection closes, and the handle is cleared before
// removeDatabase, since both refer to it.
void JournalWriter::close()
{
    m_insertEvent.reset();
    m_insertSample.reset();
    m_insertChange.reset();
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

// Limits apply on every call, but a change only asks for maintenance while Open; run() takes that
// request in the same round.
void JournalWriter::serveRequests()
{
    if (const std::optional<StorageLimits> limits = m_channel->takeLimits()) {
        const bool changed = *limits != m_limits;
        m_limits = *limits;
        if (changed && m_status.state == JournalStatus::State::Open)
            m_channel->requestMaintenance();
    }
    // The clear request is taken even when the journal is not open, so it is then simply dropped.
    if (m_channel->takeClear() && m_status.state == JournalStatus::State::Open) {
        QSqlQuery query(m_db);
        if (query.exec(QStringLiteral("DELETE FROM events")))
            m_reports.cleared();
        else
            onWriteFault(query.lastError());
    }
}

QSqlError JournalWriter::storeHeld()
{
    using State = JournalStatus::State;
    // New records are taken only when nothing is left over from a failed round, so held records
    // are retried first and in their order.
    if (m_held.empty())
        m_channel->queue().takeAll(m_held);
    if (m_held.empty())
        return {};
    // While Paused, a write is tried again only once m_resumeAt has expired; until then records
    // are dropped.
    const bool retryAfterPause = m_status.state == State::Paused && m_resumeAt.hasExpired();
    if (m_status.state != State::Open && !retryAfterPause) {
        m_channel->queue().countDropped(qint64(m_held.size()));
        m_held.clear();
        return {};
    }
    // Only events count toward the total reported; samples and transmitter changes do not.
    qint64 events = 0;
    const QSqlError error = writeHeld(events);
    if (error.isValid()) {
        onWriteFault(error);
        return error;
    }
    m_held.clear();
    // A successful write ends any lock wait and re-arms the one-line write-failure warning.
    m_busySince.reset();
    m_writeFailureWarned = false;
    // A successful write is what ends a pause or a WriteFailed issue, and it reports Open again.
    if (m_status.state == State::Paused) {
        qWarning("journal: writing again after a full disk");
        m_fullWarned = false;
        setStatus(State::Open);
    } else if (m_status.issue == JournalStatus::Issue::WriteFailed) {
        setStatus(State::Open);
    }
    if (events > 0) {
        m_committedEvents += events;
        m_reports.committed(m_committedEvents);
    }
    return {};
}

QSqlError JournalWriter::writeHeld(qint64 &events)
{
    QSqlQuery query(m_db);
    // BEGIN IMMEDIATE takes the write lock before the first insert, so a locked file fails here
    // with nothing written.
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return query.lastError();
    QSqlError error;
    for (const RecordQueue::Record &record : m_held) {
        error = writeRecord(record, events);
        if (error.isValid())
            break;
    }
    if (!error.isValid() && !query.exec(QStringLiteral("COMMIT")))
        error = query.lastError();
    // On any failure nothing of the batch is kept, so the event count goes back to zero.
    if (error.isValid()) {
        query.exec(QStringLiteral("ROLLBACK"));
        events = 0;
        // writeRecord updated the bands' states in memory before the rollback, so they are read
        // back from the file; this also resets the roll-up mark.
        readState();  // the transmitters' states and the roll-up mark as the file has them
    }
    return error;
}

QSqlError JournalWriter::writeRecord(const RecordQueue::Record &record, qint64 &events)
{
    if (const auto *event = std::get_if<JournalEvent>(&record)) {
        const JournalEvent stored = event->normalized();
        m_insertEvent->bindValue(0, stored.timeMs);
        m_insertEvent->bindValue(1, eventKindCode(stored.kind));
        // A null QString would be bound as NULL.
        m_insertEvent->bindValue(2, stored.callSign.isNull() ? QString(QLatin1String("")) : stored.callSign);
        m_insertEvent->bindValue(3, stored.detail.isNull() ? QString(QLatin1String("")) : stored.detail);
        if (!m_insertEvent->exec())
            return m_insertEvent->lastError();
        ++events;
        return {};
    }
    if (const auto *sample = std::get_if<Sample>(&record)) {
        // One sample a second: its time is its second.
        qint64 second = floorTo(sample->timeMs, 1000);
        m_insertSample->bindValue(0, int(sample->series));
        m_insertSample->bindValue(1, second);
        m_insertSample->bindValue(2, optionalValue(sample->value));
        if (!m_insertSample->exec())
            return m_insertSample->lastError();
        // A gap is never lost to a reading of the same second: it goes to the
        // next one, or the chart would join the readings across the silence.
        if (!sample->value && m_insertSample->numRowsAffected() == 0) {
            // For example, a gap at 12,700 whose second 12,000 already has a reading goes to
            // 13,000.
            second += 1000;
            m_insertSample->bindValue(1, second);
            if (!m_insertSample->exec())
                return m_insertSample->lastError();
        }
        // A sample older than the roll-up mark marks its minute for a second roll-up; second
        // 119,000 with the mark at 120,000 gives 60,000.
        if (second < m_rolledUpTo)
            m_lateSampleFrom = std::min(m_lateSampleFrom, floorTo(second, MinuteMs));
        return {};
    }
    const auto &change = std::get<TransmitterChange>(record);
    // A band with no known state yet is written whatever it reports.
    std::optional<bool> &on = m_transmitterOn[std::size_t(change.band)];
    if (on == change.on)
        return {};  // a repeated report: the band goes on as it was
    m_insertChange->bindValue(0, int(change.band));
    m_insertChange->bindValue(1, change.timeMs);
    m_insertChange->bindValue(2, change.on ? 1 : 0);
    if (!m_insertChange->exec())
        return m_insertChange->lastError();
    // The known state changes only after the insert succeeded.
    on = change.on;
    return {};
}

void JournalWriter::onWriteFault(const QSqlError &error)
{
    using Issue = JournalStatus::Issue;
    using State = JournalStatus::State;
    switch (sqlFault(error)) {
    case SqlFault::Busy:
        // Kept for the next round; meanwhile the queue's bound holds. A lock
        // held as long as the wait allowed at opening ends the journal.
        if (!m_busySince)
            m_busySince.emplace(m_options.lockedWait);
        if (!m_busySince->hasExpired())
            return;
        qWarning("journal: %s is locked by another program; running without a journal", qPrintable(m_options.path));
        m_channel->queue().countDropped(qint64(m_held.size()));
        m_held.clear();
        close();
        setStatus(State::Unavailable, Issue::Locked);
        return;
    case SqlFault::Full:
        // On a full disk the held records are dropped rather than kept, and writing is tried again
        // after pausedRetry.
        m_channel->queue().countDropped(qint64(m_held.size()));
        m_held.clear();
        m_resumeAt.setRemainingTime(m_options.pausedRetry);
        if (!m_fullWarned)
            qWarning("journal: the disk is full; the journal is paused");
        m_fullWarned = true;
        if (m_status.state != State::Paused)
            setStatus(State::Paused, Issue::DiskFull);
        return;
    case SqlFault::Damaged:
        // Inside maintenance this is left alone, and the error comes back here through
        // maintainIfDue once m_inMaintenance is cleared.
        if (m_inMaintenance)
            return;  // handled once the maintenance has let go of the connection
        recoverFromDamage(error);
        return;
    default:
        // Any other fault drops the batch but leaves the journal Open, with WriteFailed until a
        // later write succeeds.
        m_channel->queue().countDropped(qint64(m_held.size()));
        m_held.clear();
        if (!m_writeFailureWarned)
            qWarning("journal: cannot write (%s)", qPrintable(oneLine(error.text())));
        m_writeFailureWarned = true;
        setStatus(State::Open, Issue::WriteFailed, oneLine(error.text()));
        return;
    }
}

void JournalWriter::recoverFromDamage(const QSqlError &error)
{
    using Issue = JournalStatus::Issue;
    using State = JournalStatus::State;
    // Found while writing: the file opened but is damaged further in. The
    // records in hand go to the new file.
    close();
    // The held records are not cleared here, so they are written to the new file in the next
    // round.
    const std::optional<QString> backup = DatabaseFile::moveAside(m_options.path);
    if (!backup) {
        qWarning("journal: %s is damaged (%s) and could not be moved aside; running without a journal",
                 qPrintable(m_options.path), qPrintable(oneLine(error.text())));
        setStatus(State::Unavailable, Issue::CannotOpen, oneLine(error.text()));
        return;
    }
    QSqlError failure;
    // The new file goes through the same tryOpen as at opening, but without the lock wait and
    // without a second move aside.
    if (tryOpen(failure) != Attempt::Opened) {
        close();
        qWarning("journal: %s was damaged and moved aside to %s, but a new journal cannot be started (%s)",
                 qPrintable(m_options.path), qPrintable(*backup), qPrintable(oneLine(failure.text())));
        setStatus(State::Unavailable, Issue::CannotOpen, oneLine(failure.text()));
        return;
    }
    qWarning("journal: %s is damaged (%s); moved aside to %s and a new journal started",
             qPrintable(m_options.path), qPrintable(oneLine(error.text())), qPrintable(*backup));
    setStatus(State::Open, Issue::MovedAside, *backup);
}

void JournalWriter::rollUpRecentMinutes()
{
    // For example, at 125,000 the newest minute that can be rolled up starts at 120,000 - 60,000 =
    // 60,000 earlier, that is, rolling up runs up to 120,000.
    const qint64 upTo = floorTo(now() - RollUpLagMs, MinuteMs);
    // A late sample pulls the start back to its minute, so that minute is rolled up again.
    const qint64 from = std::min(m_rolledUpTo, m_lateSampleFrom);
    if (upTo <= from)
        return;
    // No callback: roll-up does not store queued records while it runs.
    JournalMaintenance maintenance(m_db, {});
    const QSqlError error = maintenance.rollUpMinutes(from, upTo);
    if (error.isValid()) {
        onWriteFault(error);
        return;
    }
    // max keeps the mark from going back when only late minutes were rolled up again.
    m_rolledUpTo = std::max(m_rolledUpTo, upTo);
    m_lateSampleFrom = std::numeric_limits<qint64>::max();
}

void JournalWriter::maintainIfDue(bool requested)
{
    if (!requested && now() < m_nextMaintenance)
        return;
    // The next time is set before the work, so a failing maintenance is not repeated every round.
    m_nextMaintenance = now() + m_options.maintenanceInterval.count();
    QSqlError error;
    {
        m_inMaintenance = true;
        // While prune runs, this stores what the queue has gathered, and returns an error that
        // stops prune only when the journal left Open or the file is damaged.
        JournalMaintenance maintenance(m_db, [this]() -> QSqlError {
            const QSqlError stored = storeHeld();
            const bool goOn = m_status.state == JournalStatus::State::Open && sqlFault(stored) != SqlFault::Damaged;
            return goOn ? QSqlError() : stored;
        });
        error = maintenance.prune(now(), m_limits);
        m_inMaintenance = false;
    }
    if (!error.isValid()) {
        m_reports.maintained();
        return;
    }
    // A lock pushes the retry to BusyMaintenanceRetry instead of the full interval.
    if (sqlFault(error) == SqlFault::Busy)
        m_nextMaintenance = now() + BusyMaintenanceRetry.count();
    onWriteFault(error);
}

void JournalWriter::setStatus(JournalStatus::State state, JournalStatus::Issue issue, const QString &detail)
{
    // Every call reports, even when the state is unchanged, for example Paused renewed.
    m_status = JournalStatus{state, issue, detail};
    m_reports.status(m_status);
}

bool JournalWriter::waitBeforeRetry(std::chrono::milliseconds pause)
{
    // Waits on the queue, so a stop request is seen before the whole pause has run out.
    const QDeadlineTimer deadline(pause);
    while (!deadline.hasExpired() && !m_channel->stopRequested())
        m_channel->queue().waitForWork(std::chrono::milliseconds(std::max<qint64>(deadline.remainingTime(), 1)));
    return !m_channel->stopRequested();
}
