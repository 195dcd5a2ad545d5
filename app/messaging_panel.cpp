/*
 * Builds the "Messagerie Directe " group: a read-only memo for received messages above an editable
 * memo for the outgoing one, with a send and a clear button below. Each widget is created by name
 * through namedChild and placed in a three-row grid.
 */
#include "app/messaging_panel.h"

#include "control/message_memo.h"
#include "control/named_widget.h"
#include "widgets/panel_colours.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>

namespace {
// A direct message fits one line of the other panels' memo.
constexpr int maxMessageLength = 100;
} // namespace

MessagingPanel::MessagingPanel(QWidget *parent)
    : QGroupBox(QStringLiteral("Messagerie Directe "), parent)
{
    auto *rx = new QLabel(QStringLiteral("Rx"), this);
    auto *tx = new QLabel(QStringLiteral("Tx"), this);
    // The received memo keeps its vertical scroll bar even when the text fits, so its width stays
    // the same as messages arrive.
    Memo6 = namedChild<QPlainTextEdit>(this, "Memo6");
    Memo6->setReadOnly(true);
    Memo6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo6->setAccessibleName(QStringLiteral("Messages reçus"));
    // The received memo takes its background from the tooltip palette's base colour and shows its
    // text in maroon, so it reads apart from the outgoing memo.
    QPalette received = Memo6->palette();
    received.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    received.setColor(QPalette::Text, PanelColours::maroon);
    Memo6->setPalette(received);
    rx->setBuddy(Memo6);

    // The outgoing memo is a MessageMemo created with maxMessageLength (100) as its extra
    // argument.
    Memo7 = namedChild<MessageMemo>(this, "Memo7", maxMessageLength);
    Memo7->setAccessibleName(QStringLiteral("Message à envoyer"));
    // With this set, Tab moves the focus to the next widget instead of typing a tab character into
    // the message.
    Memo7->setTabChangesFocus(true);
    tx->setBuddy(Memo7);
    BitBtn3 = namedChild<QPushButton>(this, "BitBtn3", QStringLiteral("Envoi"));
    BitBtn4 = namedChild<QPushButton>(this, "BitBtn4", QStringLiteral("Efface"));
    // Only the message being written; the received ones stay.
    connect(BitBtn4, &QPushButton::clicked, Memo7, &QPlainTextEdit::clear);

    // Column 0 holds the top-aligned labels, and both memos span columns 1 and 2. The row
    // stretches of 3 and 1 give the received memo three times the outgoing memo's share of any
    // extra height.
    auto *grid = new QGridLayout(this);
    grid->addWidget(rx, 0, 0, Qt::AlignTop);
    grid->addWidget(Memo6, 0, 1, 1, 2);
    grid->addWidget(tx, 1, 0, Qt::AlignTop);
    grid->addWidget(Memo7, 1, 1, 1, 2);
    grid->addWidget(BitBtn3, 2, 1);
    grid->addWidget(BitBtn4, 2, 2);
    grid->setRowStretch(0, 3);
    grid->setRowStretch(1, 1);
}
