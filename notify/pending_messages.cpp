/*
 * Keeps the series in a vector ordered from the sender heard from longest ago to the latest. add()
 * takes the sender's entry out and appends it again, so the front is always the one to push out.
 */
#include "notify/pending_messages.h"

#include "notify/displayable_text.h"

#include <algorithm>
#include <limits>

const PendingMessages::Series &PendingMessages::add(const QString &sender, const QString &text)
{
    auto it = std::find_if(m_series.begin(), m_series.end(),
                           [&sender](const SenderSeries &entry) { return entry.sender == sender; });
    SenderSeries entry;
    if (it != m_series.end()) {
        entry = std::move(*it);
        m_series.erase(it);
    } else {
        entry.sender = sender;
        // Only a new sender can go over the limit: at MaxSenders the front entry is dropped before
        // this one is appended.
        if (m_series.size() >= std::size_t(MaxSenders))
            m_series.erase(m_series.begin());
    }
    Series &series = entry.series;
    // The count stops at the int maximum instead of wrapping.
    if (series.count < std::numeric_limits<int>::max())
        ++series.count;
    series.newestFirst.prepend(displayableText(text, MaxTextLength));
    // The new text goes first and the oldest falls off the end, so at most MaxTextsKept stay.
    if (series.newestFirst.size() > MaxTextsKept)
        series.newestFirst.removeLast();
    m_series.push_back(std::move(entry));
    return m_series.back().series;
}

void PendingMessages::clear(const QString &sender)
{
    std::erase_if(m_series, [&sender](const SenderSeries &entry) { return entry.sender == sender; });
}

void PendingMessages::clearAll()
{
    m_series.clear();
}
