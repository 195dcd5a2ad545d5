#pragma once

#include "journal/event_filter.h"
#include "journal/journal_event.h"

#include <QAbstractTableModel>

#include <chrono>

class JournalReader;

// The journal's events that a filter selects, as a table fetched a page at
// a time as the view scrolls: a million rows cost what the rows seen cost.
// Columns: local time, kind, call sign, detail (on one line).
class JournalEventModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { TimeColumn, KindColumn, CallSignColumn, DetailColumn, ColumnCount };
    static constexpr int PageSize = 256;
    // The longest a page may take: a search that scans further is stopped.
    static constexpr std::chrono::milliseconds PageTimeLimit{200};
    // The longest counting the events a filter selects may take.
    static constexpr std::chrono::milliseconds CountTimeLimit{100};

    explicit JournalEventModel(QObject *parent = nullptr);

    // Starts afresh on this reader (none: empty) with this filter.
    void show(const JournalReader *reader, const EventFilter &filter);
    // Puts the events stored since the newest one shown at the top, when
    // newest come first and the period reaches now.
    void takeNewEvents();

    const EventFilter &filter() const { return m_filter; }
    // True when the last search was stopped by PageTimeLimit: the rows
    // shown are those found before it.
    bool searchStopped() const { return m_searchStopped; }
    const JournalEvent &event(int row) const { return m_events.at(row); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // "13/12/2026 14:02:11": the local time of a stored UTC time.
    static QString timeText(qint64 utcMs);

private:
    const JournalReader *m_reader = nullptr;
    EventFilter m_filter;
    QList<JournalEvent> m_events;
    bool m_atEnd = true;
    bool m_searchStopped = false;
};
