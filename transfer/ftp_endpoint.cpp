/*
 * Turns the text of the address setting into a host and port, or into an endpoint whose problem
 * says in French why the text was refused. A leading bracket marks a bracketed address whose port
 * may follow "]:", exactly one colon splits host from port, and anything else, including a bare
 * address with several colons, is all host with the standard port. The host is then refused if
 * empty or if it holds a blank or control character, and any port text must pass readPort().
 */
#include "transfer/ftp_endpoint.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Host and port keep their defaults; only the non-empty problem marks the endpoint invalid.
FtpEndpoint invalid(const QString &problem)
{
    FtpEndpoint endpoint;
    endpoint.problem = problem;
    return endpoint;
}

// Accepts one to five decimal digits whose value is between 1 and 65535: "0", "65536" and "+21"
// are all refused. On refusal `port` is left as it was.
bool readPort(QStringView text, quint16 &port)
{
    if (text.isEmpty() || text.size() > 5)
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int value = text.toInt();
    if (value < 1 || value > 65535)
        return false;
    port = static_cast<quint16>(value);
    return true;
}

} // namespace

FtpEndpoint FtpEndpoint::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return invalid(QCoreApplication::translate("FtpEndpoint", "Adresse du serveur FTP vide"));

    FtpEndpoint endpoint;
    QStringView portText;
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close < 0)
            return invalid(QCoreApplication::translate("FtpEndpoint", "Adresse du serveur FTP incomplète : « %1 »").arg(trimmed));
        // Example: "[::1]:2121" gives close = 4, host "::1", rest ":2121" and port text "2121";
        // "[::1]" leaves rest empty and the standard port in place.
        endpoint.host = trimmed.mid(1, close - 1);
        const QStringView rest = QStringView(trimmed).mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(u':'))
                return invalid(QCoreApplication::translate("FtpEndpoint", "Adresse du serveur FTP mal formée : « %1 »").arg(trimmed));
            portText = rest.mid(1);
            if (portText.isEmpty())
                return invalid(QCoreApplication::translate("FtpEndpoint", "Port du serveur FTP absent : « %1 »").arg(trimmed));
        }
    } else if (trimmed.count(u':') == 1) {
        const qsizetype colon = trimmed.indexOf(u':');
        endpoint.host = trimmed.left(colon);
        // Example: "srv:2121" gives host "srv" and port text "2121"; "srv:" is refused here for
        // its missing port.
        portText = QStringView(trimmed).mid(colon + 1);
        if (portText.isEmpty())
            return invalid(QCoreApplication::translate("FtpEndpoint", "Port du serveur FTP absent : « %1 »").arg(trimmed));
    } else {
        endpoint.host = trimmed;
    }

    // Catches "[]" and ":2121", whose host part is empty.
    if (endpoint.host.isEmpty())
        return invalid(QCoreApplication::translate("FtpEndpoint", "Adresse du serveur FTP vide"));
    // A host name holds neither blanks nor control characters. Refused here,
    // a NUL cannot cut the name short on its way to the C library, nor a line
    // break make a second line of any request.
    const auto unfit = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
    if (std::any_of(endpoint.host.cbegin(), endpoint.host.cend(), unfit))
        return invalid(
            QCoreApplication::translate("FtpEndpoint", "Adresse du serveur FTP invalide : elle contient un blanc ou un caractère de contrôle"));
    // An empty port text leaves the standard port set by the default member value.
    if (!portText.isEmpty() && !readPort(portText, endpoint.port))
        return invalid(QCoreApplication::translate("FtpEndpoint", "Port du serveur FTP invalide : « %1 »").arg(portText));
    return endpoint;
}
