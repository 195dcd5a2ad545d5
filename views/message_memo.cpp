#include "views/message_memo.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

MessageMemo::MessageMemo(int maxLength, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_maxLength(qMax(0, maxLength))
{
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { m_lastInsertionEnd = position + added; });
    // Connected first, so every later listener already sees the text cut to size.
    connect(this, &QPlainTextEdit::textChanged, this, &MessageMemo::keepWithinLimit);
}

int MessageMemo::length() const
{
    // The document counts the closing paragraph separator.
    return document()->characterCount() - 1;
}

void MessageMemo::keepWithinLimit()
{
    const int total = length();
    const int excess = total - m_maxLength;
    if (excess <= 0)
        return;
    const int end = qBound(excess, m_lastInsertionEnd, total);
    // The cut is part of the same change: listeners hear of it once, afterwards.
    const QSignalBlocker quiet(this);
    QTextCursor cursor(document());
    cursor.setPosition(end - excess);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // One undo step with the insertion, so that undoing never brings the excess back.
    cursor.joinPreviousEditBlock();
    cursor.removeSelectedText();
    cursor.endEditBlock();
    setTextCursor(cursor);
}
