#include "views/time_text.h"

#include <QLocale>
#include <QRegularExpression>

QString longTimeText(const QTime &time)
{
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // Qt's long format names the time zone ("t"); the panel shows the time alone.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    format.replace(zone, QStringLiteral(" "));
    return QLocale().toString(time, format.trimmed());
}
