#include "telemetry/message_interpreter.h"

#include "telemetry/message_table.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

// The received messages grow for as long as the panel runs; a server that
// floods them must not exhaust memory, so only this many lines are kept.
constexpr int receivedMessagesKept = 10000;

} // namespace

MessageInterpreter::MessageInterpreter(TelemetryView view)
    : m_view(std::move(view))
{
    m_view.Memo6->setMaximumBlockCount(receivedMessagesKept);
    // The site's texts are shown as they come: never read as markup.
    for (QLabel *label : {m_view.Label10, m_view.Label2, m_view.Label1, m_view.Label15, m_view.Label16,
                          m_view.Label7, m_view.Form3.StaticText1, m_view.Form3.StaticText2,
                          m_view.Form3.StaticText3, m_view.Form3.StaticText4, m_view.Form3.StaticText5,
                          m_view.Form3.StaticText6})
        label->setTextFormat(Qt::PlainText);
    for (const TelemetryView::StationRow &row : m_view.stations)
        row.locator->setTextFormat(Qt::PlainText);
}

void MessageInterpreter::InterpretMessage(const QByteArray &payload)
{
    const MessageEntry *entry = findMessage(payload);
    if (!entry)
        return;
    MessageContext context{m_view, m_latestClientFile};
    if (entry->handler(context, payload) == MessageOutcome::FieldNotConverted)
        ++m_conversionFailures;
}
