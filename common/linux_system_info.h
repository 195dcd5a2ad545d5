#pragma once

#include "common/system_info.h"

#include <QString>

// The processor text the site expects for a machine name as uname() gives it:
// the old processor type names, "8664" for 64-bit PCs, and the machine name
// itself for anything else.
QString processorTextForMachine(const QString &machine);

// The answers of this workstation. A query that fails (no account entry, no
// host name) yields an empty text and start-up goes on.
class LinuxSystemInfo final : public SystemInfo
{
public:
    QString computerName() const override;
    // The real name of the account (up to its first comma), or the login name
    // when the account has none.
    QString registeredOwner() const override;
    // The login name from the account database: $USER can say anything.
    QString userName() const override;
    QString processorText() const override;
};
