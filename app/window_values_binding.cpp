#include "app/window_values_binding.h"

#include "app/main_window.h"
#include "app/panel_status_bar.h"
#include "app/panel_version.h"
#include "control/about_window.h"
#include "control/address_window.h"
#include "control/identity_window.h"
#include "control/test_card_window.h"

namespace {
constexpr int callSignPanel = 0;
constexpr int emailPanel = 1;
} // namespace

WindowValuesBinding::WindowValuesBinding(TForm1 &form)
    : QObject(&form)
{
    setObjectName(QStringLiteral("WindowValuesBinding"));
    TForm1 *panel = &form;

    form.Form2->setIdentitySource([panel] {
        const StationSettings &held = panel->settings();
        return StationIdentity{held.callSign, held.locator, held.email, held.firstName, held.locality};
    });
    connect(form.Form2, &TForm2::identityAccepted, this, [panel](const StationIdentity &typed) {
        StationSettings &held = panel->settings();
        held.callSign = typed.callSign;
        held.locator = typed.locator;
        held.email = typed.email;
        held.firstName = typed.firstName;
        held.locality = typed.locality;
        panel->StatusBar1->setPanelText(callSignPanel, typed.callSign);
        panel->StatusBar1->setPanelText(emailPanel, typed.email);
    });

    form.Form5->setAddressSource([panel] { return panel->settings().relayAddress; });
    connect(form.Form5, &TForm5::addressAccepted, this,
            [panel](const QString &address) { panel->settings().relayAddress = address; });
    form.Form19->setAddressSource([panel] { return panel->settings().audioServerAddress; });
    connect(form.Form19, &TForm19::addressAccepted, this,
            [panel](const QString &address) { panel->settings().audioServerAddress = address; });

    form.Form14->setCallSignSource([panel] { return panel->settings().callSign; });
    form.Form7->setVersionText(panelVersion());
}
