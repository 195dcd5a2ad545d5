/*
 * Wires each secondary window to the station settings. Windows get functions that read the
 * settings at the moment they ask, and their accepted signals write the typed values back.
 * Everything is set up in the constructor, and the binding keeps no state of its own.
 */
#include "app/window_values_binding.h"

#include "app/panel_version.h"
#include "app/station_settings.h"
#include "views/about_window.h"
#include "views/address_window.h"
#include "views/identity_window.h"
#include "views/main_window.h"
#include "views/panel_status_bar.h"
#include "views/test_card_window.h"

WindowValuesBinding::WindowValuesBinding(MainWindow &window, StationSettings &settings, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("WindowValuesBinding"));
    // A pointer is captured rather than a copy, so every read sees the current values. The
    // settings must outlive every window that holds these functions.
    StationSettings *held = &settings;
    PanelStatusBar *status = &window.panelStatusBar();

    IdentityWindow &identity = window.identityWindow();
    identity.setIdentitySource([held] {
        return StationIdentity{held->callSign, held->locator, held->email, held->firstName, held->locality};
    });
    connect(&identity, &IdentityWindow::identityAccepted, this, [held, status](const StationIdentity &typed) {
        held->callSign = typed.callSign;
        held->locator = typed.locator;
        held->email = typed.email;
        held->firstName = typed.firstName;
        held->locality = typed.locality;
        // Only the call-sign and e-mail panels are refreshed; the other three fields are stored
        // without being shown.
        status->setPanelText(PanelStatusBar::CallSignPanel, typed.callSign);
        status->setPanelText(PanelStatusBar::EmailPanel, typed.email);
    });

    RelayAddressWindow &relay = window.relayAddressWindow();
    relay.setAddressSource([held] { return held->relayAddress; });
    connect(&relay, &RelayAddressWindow::addressAccepted, this,
            [held](const QString &address) { held->relayAddress = address; });
    AudioServerAddressWindow &audio = window.audioServerAddressWindow();
    audio.setAddressSource([held] { return held->audioServerAddress; });
    connect(&audio, &AudioServerAddressWindow::addressAccepted, this,
            [held](const QString &address) { held->audioServerAddress = address; });

    window.testCardWindow().setCallSignSource([held] { return held->callSign; });
    window.aboutWindow().setVersionText(panelVersion());
}
