#pragma once

#include <QByteArray>
#include <QRegularExpression>

#include <array>

// Whether a payload from the site is one the panel's incoming code table
// knows, with the fields the panel reads in their exact widths and the
// levels and readings within what a real site gives.
inline bool isKnownSitePayload(const QByteArray &payload)
{
    static const std::array<QRegularExpression, 15> shapes{
        QRegularExpression(QStringLiteral("^402[12][01]$")),
        QRegularExpression(QStringLiteral("^403[12]\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$")),
        QRegularExpression(QStringLiteral("^70[12][123][01]$")),
        QRegularExpression(QStringLiteral("^7024[01]$")),
        QRegularExpression(QStringLiteral("^521[123](?<level>.{4})$")),
        QRegularExpression(QStringLiteral("^501(\\d\\.\\d\\d|N/A)$")),
        QRegularExpression(QStringLiteral("^502(?<celsius>\\d\\d\\.\\d)$")),
        QRegularExpression(QStringLiteral("^801[01]$")),
        QRegularExpression(QStringLiteral("^601[1-8]$")),
        QRegularExpression(QStringLiteral("^602[1-4]$")),
        QRegularExpression(QStringLiteral("^401[01].{6}$")),
        QRegularExpression(QStringLiteral("^182.{396}$")),
        QRegularExpression(QStringLiteral("^10[12].*$")),
        QRegularExpression(QStringLiteral("^20[1-8].*$")),
        QRegularExpression(QStringLiteral("^301.*$")),
    };
    const QString text = QString::fromLatin1(payload);
    for (const QRegularExpression &shape : shapes) {
        const QRegularExpressionMatch match = shape.match(text);
        if (!match.hasMatch())
            continue;
        if (match.hasCaptured(u"level")) {
            bool ok = false;
            const int dBm = match.captured(u"level").trimmed().toInt(&ok);
            // A blank may only lead: " -85" reads, "-85 " does not.
            return ok && !match.captured(u"level").endsWith(u' ') && dBm >= -125 && dBm <= -40;
        }
        if (match.hasCaptured(u"celsius")) {
            const double celsius = match.captured(u"celsius").toDouble();
            return celsius >= 20.0 && celsius <= 55.0;
        }
        return true;
    }
    return false;
}
