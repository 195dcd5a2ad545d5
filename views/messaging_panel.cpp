#include "views/messaging_panel.h"

#include "common/line_breaks.h"
#include "views/message_memo.h"
#include "views/named_widget.h"
#include "widgets/panel_colours.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QToolTip>

namespace {
// A direct message fits one line of the other panels' memo.
constexpr int maxMessageLength = 100;
// The received messages grow for as long as the panel runs; a server that
// floods them must not exhaust memory, so only this many lines are kept.
constexpr int receivedMessagesKept = 10000;
} // namespace

MessagingPanel::MessagingPanel(QWidget *parent)
    : QGroupBox(tr("Messagerie Directe "), parent)
{
    auto *rx = new QLabel(QStringLiteral("Rx"), this);
    auto *tx = new QLabel(QStringLiteral("Tx"), this);
    m_received = namedChild<QPlainTextEdit>(this, "Memo6");
    m_received->setReadOnly(true);
    m_received->setMaximumBlockCount(receivedMessagesKept);
    m_received->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_received->setAccessibleName(tr("Messages reçus"));
    QPalette received = m_received->palette();
    received.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    received.setColor(QPalette::Text, PanelColours::maroon);
    m_received->setPalette(received);
    rx->setBuddy(m_received);

    m_outgoing = namedChild<MessageMemo>(this, "Memo7", maxMessageLength);
    m_outgoing->setAccessibleName(tr("Message à envoyer"));
    m_outgoing->setTabChangesFocus(true);
    tx->setBuddy(m_outgoing);
    auto *sendButton = namedChild<QPushButton>(this, "BitBtn3", tr("Envoi"));
    auto *eraseButton = namedChild<QPushButton>(this, "BitBtn4", tr("Efface"));
    connect(sendButton, &QPushButton::clicked, this, [this] { emit messageSubmitted(outgoingText()); });
    // Enter breaks the line, and a line break sends, however it came (typed or pasted).
    connect(m_outgoing, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = outgoingText();
        if (holdsLineBreak(text))
            emit messageSubmitted(text);
    });
    // Only the message being written; the received ones stay.
    connect(eraseButton, &QPushButton::clicked, m_outgoing, &QPlainTextEdit::clear);

    auto *grid = new QGridLayout(this);
    grid->addWidget(rx, 0, 0, Qt::AlignTop);
    grid->addWidget(m_received, 0, 1, 1, 2);
    grid->addWidget(tx, 1, 0, Qt::AlignTop);
    grid->addWidget(m_outgoing, 1, 1, 1, 2);
    grid->addWidget(sendButton, 2, 1);
    grid->addWidget(eraseButton, 2, 2);
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 1);
}

void MessagingPanel::appendReceivedMessage(const QString &line)
{
    m_received->appendPlainText(line);
}

void MessagingPanel::clearOutgoingMessage()
{
    m_outgoing->clear();
}

void MessagingPanel::focusOutgoingMessage()
{
    m_outgoing->setFocus(Qt::OtherFocusReason);
}

// The memo's own text: line breaks as it holds them, no character altered.
QString MessagingPanel::outgoingText() const
{
    return m_outgoing->document()->toRawText();
}
