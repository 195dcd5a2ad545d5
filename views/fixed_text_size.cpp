/*
 * The width is the text's advance plus twice the margin, the left and right contents margins, and
 * 8 px of slack. The height stays the label's size hint.
 */
#include "views/fixed_text_size.h"

#include <QLabel>

void fixTextSize(QLabel *label, const QString &widestText)
{
    const QFontMetrics metrics = label->fontMetrics();
    const int margins = 2 * label->margin() + label->contentsMargins().left() + label->contentsMargins().right() + 8;
    label->setFixedSize(metrics.horizontalAdvance(widestText) + margins, label->sizeHint().height());
}
