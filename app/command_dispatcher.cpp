/*
 * Turns operator signals from the main window and its secondary windows into command requests for
 * the site link. The constructor connects each window signal once, through small adapters that
 * build a CommandRequest from an id plus the signal's number or text, if it has one. Every request
 * then goes through give. give looks the command up in the table, checks its precondition, sends
 * the payload, reports the outcome through commandGiven, and finally applies the local effect.
 */
#include "app/command_dispatcher.h"

#include "app/panel_version.h"
#include "link/site_link.h"
#include "views/access_code_window.h"
#include "views/atv_tab.h"
#include "views/local_cameras_window.h"
#include "views/main_window.h"
#include "views/messaging_panel.h"
#include "views/quad_window.h"
#include "views/station_details_window.h"
#include "views/stations_panel.h"
#include "views/system_tab.h"
#include "views/test_card_window.h"
#include "views/uhf_tab.h"
#include "views/vhf_tab.h"

namespace {
// Camera number 4 is sent as its own command, ShowRestrictedCamera, with no number. Any other
// camera number goes as ShowLocalCamera carrying that number.
constexpr int restrictedCamera = 4;
}

CommandDispatcher::CommandDispatcher(MainWindow &window, SiteLink &link, CallSignSource callSign, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_link(link)
    , m_callSign(std::move(callSign))
{
    setObjectName(QStringLiteral("CommandDispatcher"));
    listenToTheWindows();
}

void CommandDispatcher::listenToTheWindows()
{
    using Id = CommandId;
    // Each factory returns a slot that captures this and the id. givingNumber forwards the
    // signal's int as the request number; givingText forwards the string with the number left at
    // 0.
    const auto giving = [this](CommandId id) { return [this, id] { give({id}); }; };
    const auto givingNumber = [this](CommandId id) { return [this, id](int number) { give({id, number}); }; };
    const auto givingText = [this](CommandId id) {
        return [this, id](const QString &text) { give({id, 0, text}); };
    };

    connect(&m_window.vhfTab(), &VhfTab::relayOpenRequested, this, giving(Id::OpenVhfRelay));
    connect(&m_window.vhfTab(), &VhfTab::relayCloseRequested, this, giving(Id::CloseVhfRelay));
    connect(&m_window.uhfTab(), &UhfTab::relayOpenRequested, this, giving(Id::OpenUhfRelay));
    connect(&m_window.uhfTab(), &UhfTab::relayCloseRequested, this, giving(Id::CloseUhfRelay));

    AtvTab &atv = m_window.atvTab();
    connect(&atv, &AtvTab::transmissionRequested, this, giving(Id::AtvToTransmission));
    connect(&atv, &AtvTab::receptionRequested, this, giving(Id::AtvToReception));
    connect(&atv, &AtvTab::matrixInputChosen, this, givingNumber(Id::RouteMatrixInput));
    connect(&m_window.localCamerasWindow(), &LocalCamerasWindow::cameraChosen, this, [this](int camera) {
        if (camera == restrictedCamera)
            give({CommandId::ShowRestrictedCamera});
        else
            give({CommandId::ShowLocalCamera, camera});
    });
    connect(&m_window.quadWindow(), &QuadWindow::keyPressed, this, givingNumber(Id::PressQuadKey));

    TestCardWindow &cards = m_window.testCardWindow();
    connect(&cards, &TestCardWindow::testCardChosen, this, givingNumber(Id::ShowTestCard));
    connect(&cards, &TestCardWindow::callSignCardChosen, this, giving(Id::ShowCallSignCard));
    connect(&cards, &TestCardWindow::weatherCardChosen, this, giving(Id::ShowWeatherCard));
    connect(&cards, &TestCardWindow::encoderReceptionStartRequested, this, giving(Id::StartEncoderReception));
    connect(&cards, &TestCardWindow::encoderReceptionStopRequested, this, giving(Id::StopEncoderReception));
    connect(&cards, &TestCardWindow::encoderAddressSubmitted, this, givingText(Id::SetEncoderAddress));

    connect(&m_window.messagingPanel(), &MessagingPanel::messageSubmitted, this, givingText(Id::SendDirectMessage));
    connect(&m_window.stationsPanel(), &StationsPanel::stationDetailsRequested, this,
            givingNumber(Id::RequestStationDetails));
    connect(&m_window.systemTab(), &SystemTab::versionUpdateRequested, this, giving(Id::AnnounceVersionUpdate));
}

// The order of checks matters. A command with a question, given while the link is down, reports
// sent=false and asks nothing. Otherwise, a declined question ends the command with no signal. An
// accepted one sends the payload, stamped with the current call sign and the panel version, and
// reports whether the link was up. The local effect comes last and checks the link again.
void CommandDispatcher::give(const CommandRequest &request)
{
    const Command &command = commandFor(request.id);
    if (asksTheOperator(command.precondition) && !m_link.isConnected()) {
        emit commandGiven(request, false);
        return;
    }
    if (!preconditionHolds(command.precondition))
        return;
    // The link state is read just before the send, so the flag describes the link as the payload
    // was handed over.
    const bool sent = m_link.isConnected();
    m_link.send(buildPayload(request, {m_callSign(), panelVersion()}));
    emit commandGiven(request, sent);
    applyEffect(command.effect);
}

// None always holds. The other two ask the operator and hold only on confirmation or on an
// accepted code. A value without a case falls through to false.
bool CommandDispatcher::preconditionHolds(Precondition precondition)
{
    switch (precondition) {
    case Precondition::None:
        return true;
    case Precondition::OperatorConfirmsVhfClosing:
        return m_window.askVhfClosing();
    case Precondition::AccessCodeGiven:
        return m_window.accessCodeWindow().askForCode();
    }
    return false;
}

void CommandDispatcher::applyEffect(LocalEffect effect)
{
    // Resetting the access code happens even with the link down, because it runs ahead of the link
    // check. Every other effect is skipped while the link is down.
    if (effect == LocalEffect::ResetAccessCode) {
        m_window.accessCodeWindow().resetCode();
        return;
    }
    // With the link down the command went nowhere: keep what the operator was doing.
    if (!m_link.isConnected())
        return;
    switch (effect) {
    case LocalEffect::None:
    case LocalEffect::ResetAccessCode:
        break;
    case LocalEffect::EmptyOutgoingMessage:
        m_window.messagingPanel().clearOutgoingMessage();
        break;
    case LocalEffect::CloseTestCardWindow:
        // accept closes the modal test-card window with an accepted result.
        m_window.testCardWindow().accept();
        break;
    case LocalEffect::OpenStationDetails:
        MainWindow::open(m_window.stationDetailsWindow());
        break;
    }
}
