#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The direct messages from each sender since that sender's notification was
// last seen (activated or closed), so that the notification that replaces the
// last one still says what the earlier ones said.
//
// Bounded: the latest texts of each sender, each cut to a length, for a
// number of senders; a sender beyond that number pushes out the one heard
// from longest ago, whose series then starts afresh.
class PendingMessages
{
public:
    static constexpr int MaxSenders = 16;
    static constexpr int MaxTextsKept = 5;
    static constexpr int MaxTextLength = 1000;

    struct Series
    {
        int count = 0;            // messages in the series, kept or not
        QStringList newestFirst;  // the latest MaxTextsKept texts
    };

    // Adds a message to its sender's series and returns that series.
    const Series &add(const QString &sender, const QString &text);
    void clear(const QString &sender);
    void clearAll();
    int senderCount() const { return int(m_series.size()); }

private:
    struct SenderSeries
    {
        QString sender;
        Series series;
    };

    std::vector<SenderSeries> m_series;  // the sender heard from longest ago first
};
