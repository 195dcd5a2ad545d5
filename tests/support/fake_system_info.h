/*
 * Answers the SystemInfo queries with four strings fixed at construction, so a test decides the
 * computer name, owner, user and processor text; each getter returns its stored string unchanged.
 */
#pragma once

#include "app/system_info.h"

// System information with the answers a test chooses.
class FakeSystemInfo final : public SystemInfo
{
public:
    // Defaults fill from the right: passing only a computer name keeps the other three.
    explicit FakeSystemInfo(QString computer = QStringLiteral("pc-test"), QString owner = QStringLiteral("Jean Dupont"),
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
