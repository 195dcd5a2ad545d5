#include "views/uhf_tab.h"

#include "views/fixed_text_size.h"
#include "views/instrument_setup.h"
#include "views/named_widget.h"
#include "widgets/panel_colours.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace PanelColours;

UhfTab::UhfTab(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    layout->addWidget(buildReception(), 0, 0);
    layout->addWidget(buildLogic(), 1, 0);
    layout->addWidget(buildEmission(), 0, 1, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

void UhfTab::showReceiver(bool hearsSignal)
{
    m_receiverLamp->setChecked(hearsSignal);
}

void UhfTab::showReceivedLevel(const QString &caption, std::optional<int> dBm)
{
    m_receivedLevelMeter->setCaption(caption);
    if (dBm)
        m_receivedLevelMeter->setValue(*dBm);
}

void UhfTab::showTransmitter(bool on, double powerW)
{
    m_transmitterLamp->setChecked(on);
    m_transmitPowerBar->setValue(powerW);
}

void UhfTab::showRelaying(bool on)
{
    m_relayingLamp->setChecked(on);
}

void UhfTab::showLastOpening(const QString &text)
{
    if (m_lastOpeningLabel->text() != text)
        m_lastOpeningLabel->setText(text);
}

void UhfTab::showStandingWaveRatio(double ratio)
{
    m_standingWaveBar->setValue(ratio);
}

void UhfTab::showAmplifierTemperature(double celsius)
{
    m_amplifierThermometer->setValue(celsius);
}

void UhfTab::enableRelayCommands()
{
    m_relayOpenButton->setEnabled(true);
    m_relayCloseButton->setEnabled(true);
}

QGroupBox *UhfTab::buildReception()
{
    auto *group = new QGroupBox(QStringLiteral("Réception UHF"), this);
    m_receivedLevelMeter = newReceptionMeter(group, "Ab120Meter1");
    auto *frequency = namedChild<QLabel>(group, "Label18", QStringLiteral("439.4625 Mhz"));
    m_receiverLamp = newLamp(group, "AbLED7", QStringLiteral("Rx"), Lamp::Shape::Round, red, silver);

    auto *row = new QHBoxLayout;
    row->addWidget(frequency);
    row->addStretch();
    row->addWidget(m_receiverLamp);
    auto *layout = new QVBoxLayout(group);
    // Centred, growing up to its largest size.
    auto *dialRow = new QHBoxLayout;
    dialRow->addStretch(1);
    dialRow->addWidget(m_receivedLevelMeter, 100);
    dialRow->addStretch(1);
    layout->addLayout(dialRow, 1);
    layout->addLayout(row);
    return group;
}

QGroupBox *UhfTab::buildLogic()
{
    auto *group = new QGroupBox(QStringLiteral("Logique UHF "), this);
    m_relayOpenButton = newColourButton(group, "AbColBitBtn3", QStringLiteral("TX"));
    m_relayCloseButton = newColourButton(group, "AbColBitBtn4", QStringLiteral("RX"));
    m_relayOpenButton->setEnabled(false);
    m_relayCloseButton->setEnabled(false);
    connect(m_relayOpenButton, &ColourButton::clicked, this, &UhfTab::relayOpenRequested);
    connect(m_relayCloseButton, &ColourButton::clicked, this, &UhfTab::relayCloseRequested);
    m_relayingLamp = newLamp(group, "AbLED1", QStringLiteral("Relayage "), Lamp::Shape::ArrowUp, red, white);

    auto *lastOpening = new QGroupBox(QStringLiteral("Dernière Ouverture Relais"), group);
    m_lastOpeningLabel = namedChild<QLabel>(lastOpening, "Label2", QStringLiteral("???"));
    m_lastOpeningLabel->setAlignment(Qt::AlignCenter);
    // The site's texts are shown as they come: never read as markup.
    m_lastOpeningLabel->setTextFormat(Qt::PlainText);
    fixTextSize(m_lastOpeningLabel, QStringLiteral("00/00/00 00:00:00"));
    (new QVBoxLayout(lastOpening))->addWidget(m_lastOpeningLabel);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_relayOpenButton);
    buttons->addWidget(m_relayCloseButton);
    auto *relay = new QHBoxLayout;
    relay->addWidget(m_relayingLamp);
    relay->addWidget(lastOpening, 1);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(buttons);
    layout->addLayout(relay);
    layout->addStretch();
    return group;
}

QGroupBox *UhfTab::buildEmission()
{
    auto *group = new QGroupBox(QStringLiteral("Emission UHF"), this);
    auto *frequency = namedChild<QLabel>(group, "Label19", QStringLiteral("430.0625 Mhz"));
    m_transmitterLamp = newLamp(group, "AbLED8", QStringLiteral("Tx"), Lamp::Shape::Round, red, silver);
    m_transmitPowerBar = newVerticalBar(group, "AbVBar3", QStringLiteral("Puissance"), 40, QStringLiteral("W"),
                                        QStringLiteral("##0.0"));
    m_transmitPowerBar->setLimitLower(0);
    m_transmitPowerBar->setLimitUpper(40);
    m_standingWaveBar = newVerticalBar(group, "AbVBar5", QStringLiteral("R.O.S"), 5, QStringLiteral("-"),
                                       QStringLiteral("##0.00"));
    m_amplifierThermometer = newPaThermometer(group, "AbThermometer1");

    auto *row = new QHBoxLayout;
    row->addWidget(frequency);
    row->addStretch();
    row->addWidget(m_transmitterLamp);
    auto *instruments = new QHBoxLayout;
    instruments->addWidget(m_transmitPowerBar);
    instruments->addWidget(m_standingWaveBar);
    instruments->addWidget(m_amplifierThermometer);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(row);
    layout->addLayout(instruments, 1);
    return group;
}
