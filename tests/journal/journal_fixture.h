#pragma once

#include "journal/journal_store.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <atomic>
#include <memory>
#include <mutex>

// A clock the test moves by hand, shared with the writer thread.
class TestClock
{
public:
    explicit TestClock(qint64 startMs)
        : m_now(std::make_shared<std::atomic<qint64>>(startMs))
    {
    }
    qint64 now() const { return m_now->load(); }
    void set(qint64 ms) { m_now->store(ms); }
    void advance(qint64 ms) { m_now->fetch_add(ms); }
    JournalOptions::Clock function() const
    {
        return [now = m_now] { return now->load(); };
    }

private:
    std::shared_ptr<std::atomic<qint64>> m_now;
};

// 2026-12-13 05:05:00 UTC: a winter morning in Paris (+01:00).
inline constexpr qint64 TestEpochMs = 1797138300000LL;
inline constexpr qint64 DayMs = 24 * 3600 * 1000LL;

// Options for a store in `folder`: quick commits, no maintenance unless asked.
inline JournalOptions testOptions(const QString &path, const TestClock &clock)
{
    JournalOptions options;
    options.path = path;
    options.clock = clock.function();
    options.commitInterval = std::chrono::milliseconds(50);
    options.firstMaintenanceDelay = std::chrono::hours(24 * 365 * 10);
    return options;
}

// Opens the store and waits for its first verdict (opened or unavailable).
inline bool openAndWait(JournalStore &store, int timeoutMs = 15000)
{
    QSignalSpy changed(&store, &JournalStore::statusChanged);
    store.open();
    return QTest::qWaitFor([&] {
        const auto state = store.status().state;
        return state == JournalStatus::State::Open || state == JournalStatus::State::Unavailable;
    }, timeoutMs);
}

// A connection of the test's own to a journal file, to seed and inspect it.
class SqlFile
{
public:
    explicit SqlFile(const QString &path, const QString &options = {})
        : m_name(QStringLiteral("test-%1").arg(quintptr(this), 0, 16))
    {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(path);
        m_db.setConnectOptions(options);
        m_db.open();
    }
    ~SqlFile()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    SqlFile(const SqlFile &) = delete;
    SqlFile &operator=(const SqlFile &) = delete;

    QSqlDatabase &db() { return m_db; }

    // Runs a statement; false (and the error in lastError()) when it fails.
    bool exec(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(m_db);
        if (!query.prepare(sql)) {
            m_error = query.lastError();
            return false;
        }
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec()) {
            m_error = query.lastError();
            return false;
        }
        return true;
    }
    // The first column of every row.
    QVariantList column(const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(m_db);
        query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        QVariantList result;
        if (!query.exec()) {
            m_error = query.lastError();
            return result;
        }
        while (query.next())
            result << query.value(0);
        return result;
    }
    QVariant value(const QString &sql, const QVariantList &values = {})
    {
        const QVariantList all = column(sql, values);
        return all.isEmpty() ? QVariant() : all.first();
    }
    QSqlError lastError() const { return m_error; }

private:
    QString m_name;
    QSqlDatabase m_db;
    QSqlError m_error;
};

// Counts the lines the journal leaves on standard error (qWarning "journal: ...").
class JournalWarnings
{
public:
    JournalWarnings() { s_current = this; m_previous = qInstallMessageHandler(&JournalWarnings::handle); }
    ~JournalWarnings()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList lines() const
    {
        const std::lock_guard guard(m_lock);
        return m_lines;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.startsWith(QLatin1String("journal: ")) && s_current) {
            const std::lock_guard guard(s_current->m_lock);
            s_current->m_lines << message;
        }
        if (s_current && s_current->m_previous)
            s_current->m_previous(type, context, message);
    }

    static inline JournalWarnings *s_current = nullptr;
    mutable std::mutex m_lock;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};
