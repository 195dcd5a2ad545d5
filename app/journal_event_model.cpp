/*
 * Serves the journal's events to a table view a page at a time. show() resets the model to a
 * reader and a filter and loads the first page. fetchMore() appends the page after the last row
 * when the view asks for more. takeNewEvents() puts the events stored since the newest row on top.
 * m_atEnd stops fetching once there is no reader, a page comes back short, or a page is cut off by
 * PageTimeLimit.
 */
#include "app/journal_event_model.h"

#include "journal/event_kind.h"
#include "journal/event_query.h"
#include "journal/journal_reader.h"
#include "journal/query_deadline.h"

#include <QDateTime>

JournalEventModel::JournalEventModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    setObjectName(QStringLiteral("JournalEventModel"));
}

void JournalEventModel::show(const JournalReader *reader, const EventFilter &filter)
{
    beginResetModel();
    // A reader that is not open counts as none: m_atEnd becomes true and the model stays empty.
    m_reader = reader && reader->isOpen() ? reader : nullptr;
    m_filter = filter;
    m_events.clear();
    m_atEnd = m_reader == nullptr;
    m_searchStopped = false;
    endResetModel();
    // The first page is loaded at once, so searchStopped() already covers it when the caller asks.
    if (canFetchMore({}))
        fetchMore({});
}

void JournalEventModel::takeNewEvents()
{
    if (!m_reader || m_filter.order != EventFilter::Order::NewestFirst)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // A period that ends at or before now cannot receive new events.
    if (m_filter.toMs && *m_filter.toMs <= now)
        return;
    EventFilter newer = m_filter;
    newer.order = EventFilter::Order::OldestFirst;
    std::optional<EventCursor> after;
    if (!m_events.isEmpty())
        after = EventQuery::cursorAfter(m_events.first());
    EventQuery query(*m_reader, newer);
    QList<JournalEvent> found;
    const QueryDeadline deadline(*m_reader, PageTimeLimit);
    // A flood between two looks is taken a page at a time, never all at once.
    for (int pages = 0; pages < 16 && !deadline.stoppedAQuery(); ++pages) {
        const QList<JournalEvent> page = query.page(PageSize, after);
        found += page;
        if (page.size() < PageSize)
            break;
        after = EventQuery::cursorAfter(page.last());
    }
    if (found.isEmpty())
        return;
    // Found oldest first; reversing it matches the newest-first rows it is placed above.
    std::reverse(found.begin(), found.end());
    beginInsertRows({}, 0, int(found.size()) - 1);
    m_events = found + m_events;
    endInsertRows();
}

int JournalEventModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_events.size());
}

int JournalEventModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString JournalEventModel::timeText(qint64 utcMs)
{
    // Stored times are UTC milliseconds and are shown in local time.
    return QDateTime::fromMSecsSinceEpoch(utcMs).toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QVariant JournalEventModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_events.size())
        return {};
    const JournalEvent &event = m_events.at(index.row());
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole && role != Qt::AccessibleTextRole)
        return {};
    switch (index.column()) {
    case TimeColumn:
        return timeText(event.timeMs);
    case KindColumn:
        return eventKindLabel(event.kind);
    case CallSignColumn:
        return event.callSign;
    case DetailColumn:
        // A message's lines on one table line; the tooltip shows them as sent.
        if (role == Qt::ToolTipRole)
            return event.detail;
        // CRLF is replaced first, so it becomes one " / " and not two.
        return QString(event.detail).replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).replace(u'\n', QStringLiteral(" / "));
    }
    return {};
}

QVariant JournalEventModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TimeColumn:
        return tr("Heure");
    case KindColumn:
        return tr("Type");
    case CallSignColumn:
        return tr("Indicatif");
    case DetailColumn:
        return tr("Détail");
    }
    return {};
}

bool JournalEventModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && !m_atEnd;
}

void JournalEventModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    EventQuery query(*m_reader, m_filter);
    std::optional<EventCursor> after;
    if (!m_events.isEmpty())
        after = EventQuery::cursorAfter(m_events.last());
    const QueryDeadline deadline(*m_reader, PageTimeLimit);
    const QList<JournalEvent> page = query.page(PageSize, after);
    // Each page resets searchStopped(). A stopped page also ends fetching, so the view does not
    // retry the same slow search.
    m_searchStopped = deadline.stoppedAQuery();
    m_atEnd = m_searchStopped || page.size() < PageSize;
    if (page.isEmpty())
        return;
    beginInsertRows({}, int(m_events.size()), int(m_events.size() + page.size()) - 1);
    m_events += page;
    endInsertRows();
}
