#pragma once

#include <QPlainTextEdit>

// An editor of a short message that never holds more than its limit of
// characters, however they arrive: typed, pasted, dropped or set by the
// program. What does not fit is cut from the end of what was just inserted,
// before anyone else hears of the change.
class MessageMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MessageMemo(int maxLength, QWidget *parent = nullptr);

    int maxLength() const { return m_maxLength; }
    int length() const;

private:
    void keepWithinLimit();

    int m_maxLength;
    int m_lastInsertionEnd = 0;
};
