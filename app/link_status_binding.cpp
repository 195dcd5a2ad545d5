/*
 * Connects the link's signals to the status bar's state and event panels and to the connection
 * lamp. It also connects the Debug tab's trace requests to a flag that decides whether checksum
 * errors become trace lines. Each lambda has the window or the Debug tab as its context object, so
 * it stops firing once that object is destroyed. The status bar and the Debug tab are captured by
 * reference.
 */
#include "app/link_status_binding.h"

#include "link/site_link.h"
#include "views/debug_tab.h"
#include "views/main_window.h"
#include "views/panel_status_bar.h"
#include "views/time_text.h"

#include <QTime>

LinkStatusBinding::LinkStatusBinding(SiteLink &link, MainWindow &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    setObjectName(QStringLiteral("LinkStatusBinding"));
    PanelStatusBar &status = window.panelStatusBar();
    connect(&link, &SiteLink::connected, &window, [this, &status] {
        status.setPanelText(PanelStatusBar::LinkEventPanel, connectedText());
        m_window.showLinkUp(true);
        showLinkState(tr(" > Connecté"));
    });
    // A failed attempt replaces only the event panel; the state panel and the lamp keep what the
    // last connection or disconnection set.
    connect(&link, &SiteLink::attemptFailed, &window, [&status](const QString &socketError) {
        status.setPanelText(PanelStatusBar::LinkEventPanel, socketError);
    });
    connect(&link, &SiteLink::disconnected, &window,
            [this, &status](DisconnectReason reason, const QString &socketError) {
                status.setPanelText(PanelStatusBar::LinkEventPanel, reasonText(reason, socketError));
                showLinkState(tr(" > Déconnecté"));
                m_window.showLinkUp(false);
            });

    DebugTab &debug = window.debugTab();
    connect(&debug, &DebugTab::traceStartRequested, this, [this] { m_tracing = true; });
    connect(&debug, &DebugTab::traceStopRequested, this, [this] { m_tracing = false; });
    // Errors that arrive while the flag is off are dropped, not kept for later.
    connect(&link, &SiteLink::checksumError, &debug, [this, &debug] {
        if (m_tracing)
            debug.appendTraceLine(tr("Erreur CRC"));
    });
}

void LinkStatusBinding::showLinkState(const QString &state)
{
    // The local time of the change, formatted by longTimeText, comes before the state words, so
    // the panel tells when the link last changed.
    m_window.panelStatusBar().setPanelText(PanelStatusBar::LinkStatePanel,
                                           longTimeText(QTime::currentTime()) + state);
}
