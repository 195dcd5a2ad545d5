#pragma once

#include <QString>
#include <QtGlobal>

// Where the site's file server listens, read from the setting "Adresse Ip ftp".
// The plain address uses the protocol's standard port; "host:port" and
// "[v6addr]:port" choose another, for test servers and unusual set-ups. A bare
// IPv6 address (more than one colon, no brackets) is an address, not a port.
struct FtpEndpoint
{
    static constexpr quint16 standardPort = 21;

    QString host; // without brackets
    quint16 port = standardPort;
    QString problem; // empty when the text reads as an endpoint

    bool isValid() const { return problem.isEmpty(); }

    // Never fails: a text that does not read as an endpoint gives one whose
    // problem says why, in French, for the error shown to the user.
    static FtpEndpoint parse(const QString &text);
};
