/*
 * Keeps the accessible name equal to the caption plus the shown value, and renames it only when
 * the shown text actually changes.
 */
#include "views/value_label.h"

ValueLabel::ValueLabel(const QString &caption, const QString &value, QWidget *parent)
    : QLabel(value, parent)
    , m_caption(caption.trimmed())
{
    setTextFormat(Qt::PlainText);
    nameForScreenReaders();
}

void ValueLabel::setValue(const QString &value)
{
    if (value == text())
        return;
    setText(value);
    nameForScreenReaders();
}

void ValueLabel::nameForScreenReaders()
{
    const QString value = text().trimmed();
    // A blank value leaves the caption alone, with no trailing space.
    setAccessibleName(value.isEmpty() ? m_caption : m_caption + u' ' + value);
}
