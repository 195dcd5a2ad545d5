/*
 * Produces CSV bytes: each header name or event value passes through field(), the fields are
 * joined by ";", encoded as UTF-8 and ended with CRLF. The header names are translated in context
 * "JournalCsv", and the kind column uses eventKindLabel().
 */
#include "journal/journal_csv.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

namespace {

const QString Separator = QStringLiteral(";");
const QByteArray RecordEnd = QByteArrayLiteral("\r\n");

} // namespace

QByteArray JournalCsv::byteOrderMark()
{
    // These are the three UTF-8 bytes of U+FEFF.
    return QByteArrayLiteral("\xEF\xBB\xBF");
}

QByteArray JournalCsv::header()
{
    const QStringList names{
        QCoreApplication::translate("JournalCsv", "Heure"),
        QCoreApplication::translate("JournalCsv", "Type"),
        QCoreApplication::translate("JournalCsv", "Indicatif"),
        QCoreApplication::translate("JournalCsv", "Détail"),
    };
    QStringList fields;
    for (const QString &name : names)
        fields << field(name);
    return fields.join(Separator).toUtf8() + RecordEnd;
}

QByteArray JournalCsv::row(const JournalEvent &event)
{
    const QStringList fields{
        field(localTime(event.timeMs)),
        field(eventKindLabel(event.kind)),
        field(event.callSign),
        field(event.detail),
    };
    return fields.join(Separator).toUtf8() + RecordEnd;
}

QString JournalCsv::localTime(qint64 utcMs)
{
    // Converting to a fixed offset equal to the local one keeps the wall time and makes ISODate
    // append it, for example "+01:00". ISODate drops the milliseconds.
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(utcMs).toLocalTime();
    // Qt writes the offset only for a time with an explicit one.
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODate);
}

// The text is returned unchanged unless it holds ";", a quote, CR or LF; an empty text stays empty
// and unquoted. For example, a"b;c becomes "a""b;c".
QString JournalCsv::field(const QString &text)
{
    static const QString needsQuotes = QStringLiteral(";\"\r\n");
    bool quote = false;
    for (const QChar c : text) {
        if (needsQuotes.contains(c)) {
            quote = true;
            break;
        }
    }
    if (!quote)
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}
