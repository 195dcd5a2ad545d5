/*
 * Builds the UHF repeater tab from three groups: reception above relay logic in the left column,
 * and emission spanning both rows on the right. Each show method forwards its value to exactly one
 * group, unchanged. The relay open and close requests raised by the logic group are passed on as
 * this tab's own signals, so callers never see the groups themselves.
 */
#include "views/uhf_tab.h"

#include "views/repeater_groups.h"

#include <QGridLayout>

UhfTab::UhfTab(QWidget *parent)
    : QWidget(parent)
{
    m_reception = new ReceptionGroup(tr("Réception UHF"), QStringLiteral("439.4625 Mhz"),
                                     {"Ab120Meter1", "Label18", "AbLED7"}, this);
    m_logic = new RelayLogicGroup(tr("Logique UHF "),
                                  {QStringLiteral("TX"), QStringLiteral("RX"), tr("Relayage ")},
                                  {"AbColBitBtn3", "AbColBitBtn4", "AbLED1", "Label2"}, this);
    // Connecting a signal to a signal forwards each request directly, with no slot in between.
    connect(m_logic, &RelayLogicGroup::relayOpenRequested, this, &UhfTab::relayOpenRequested);
    connect(m_logic, &RelayLogicGroup::relayCloseRequested, this, &UhfTab::relayCloseRequested);
    m_emission = new EmissionGroup(tr("Emission UHF"), QStringLiteral("430.0625 Mhz"), {40, 0, 40},
                                   {"Label19", "AbLED8", "AbVBar3", "AbVBar5", "AbThermometer1"}, this);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_reception, 0, 0);
    layout->addWidget(m_logic, 1, 0);
    // Emission sits in column 1 and spans rows 0 and 1, so it matches the combined height of the
    // two left-hand groups.
    layout->addWidget(m_emission, 0, 1, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

void UhfTab::showReceiver(bool hearsSignal)
{
    m_reception->showReceiver(hearsSignal);
}

void UhfTab::showReceivedLevel(const QString &caption, std::optional<int> dBm)
{
    m_reception->showReceivedLevel(caption, dBm);
}

void UhfTab::showTransmitter(bool on, double powerW)
{
    m_emission->showTransmitter(on, powerW);
}

void UhfTab::showRelaying(bool on)
{
    m_logic->showRelaying(on);
}

void UhfTab::showLastOpening(const QString &text)
{
    m_logic->showLastOpening(text);
}

void UhfTab::showStandingWaveRatio(double ratio)
{
    m_emission->showStandingWaveRatio(ratio);
}

void UhfTab::showAmplifierTemperature(double celsius)
{
    m_emission->showAmplifierTemperature(celsius);
}

void UhfTab::enableRelayCommands()
{
    m_logic->enableRelayCommands();
}
