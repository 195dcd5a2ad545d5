#include "common/line_breaks.h"

#include <QRegularExpression>

namespace {
// CR LF first, so that it counts as one break.
const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
}

bool holdsLineBreak(const QString &text)
{
    return text.contains(lineBreak);
}

QString withCrLfLineBreaks(const QString &text)
{
    QString result = text;
    result.replace(lineBreak, QStringLiteral("\r\n"));
    return result;
}
