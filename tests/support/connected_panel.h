#pragma once

#include "link/site_link.h"
#include "tests/support/loopback_site.h"
#include "tests/support/test_panel.h"

#include <QtTest>

// A whole panel connected to a loopback site, past its identity sequence, so
// that the site's end holds only what the operator sends from then on.
struct ConnectedPanel
{
    static constexpr int IdentityPayloads = 11;

    explicit ConnectedPanel(const QString &computerName = QStringLiteral("pc-test"))
        : panel(computerName)
    {
    }

    // Returns false when the panel does not get through.
    bool connect()
    {
        if (!site.isListening())
            return false;
        panel->setLinkPort(site.port());
        panel->initialise();
        panel->link().onReconnectTick();
        end = site.accept();
        if (!end)
            return false;
        if (!QTest::qWaitFor([this] { return end->payloads.size() >= IdentityPayloads; }, 10000))
            return false;
        end->payloads.clear();
        end->raw.clear();
        return panel->link().isConnected();
    }

    Panel &operator*() const { return *panel.panel; }
    Panel *operator->() const { return panel.panel.get(); }

    TestPanel panel;
    LoopbackSite site;
    std::unique_ptr<SiteEnd> end;
};
