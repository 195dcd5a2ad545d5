/*
 * Takes one character more than maxLength, so that a text longer than allowed can be told apart
 * once it is cleaned and trimmed.
 */
#include "notify/displayable_text.h"

QString displayableText(const QString &text, int maxLength)
{
    QString shown = text.left(maxLength + 1);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar &c : shown) {
        if (c == u'\n')
            continue;
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    shown = shown.trimmed();
    if (shown.size() > maxLength) {
        // Leaves room for the ellipsis. With maxLength 5, "abcdefg" is taken as "abcdef", which is
        // too long, so four characters are kept and it becomes "abcd…".
        qsizetype kept = maxLength - 1;
        if (kept > 0 && shown.at(kept - 1).isHighSurrogate())
            --kept;  // never half a character
        shown = shown.left(kept) + QChar(0x2026);
    }
    return shown;
}
