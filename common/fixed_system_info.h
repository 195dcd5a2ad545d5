#pragma once

#include "common/system_info.h"

// A workstation whose answers are chosen rather than read from the system:
// for tests, and for rendering the windows the same way on every machine.
class FixedSystemInfo final : public SystemInfo
{
public:
    explicit FixedSystemInfo(QString computer = QStringLiteral("pc-test"), QString owner = QStringLiteral("Jean Dupont"),
                             QString user = QStringLiteral("jdupont"), QString processor = QStringLiteral("8664"))
        : m_computer(std::move(computer))
        , m_owner(std::move(owner))
        , m_user(std::move(user))
        , m_processor(std::move(processor))
    {
    }

    QString computerName() const override { return m_computer; }
    QString registeredOwner() const override { return m_owner; }
    QString userName() const override { return m_user; }
    QString processorText() const override { return m_processor; }

private:
    QString m_computer;
    QString m_owner;
    QString m_user;
    QString m_processor;
};
