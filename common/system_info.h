#pragma once

#include <QString>

// What the panel shows of the workstation and tells the site about it. An
// interface, so that tests (and the debug workstation check) can choose the
// answers.
class SystemInfo
{
public:
    SystemInfo() = default;
    virtual ~SystemInfo() = default;
    SystemInfo(const SystemInfo &) = delete;
    SystemInfo &operator=(const SystemInfo &) = delete;

    virtual QString computerName() const = 0;
    // The person the installation belongs to.
    virtual QString registeredOwner() const = 0;
    // The account the panel runs under.
    virtual QString userName() const = 0;
    virtual QString processorText() const = 0;
};
