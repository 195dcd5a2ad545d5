/*
 * Builds the three group boxes of a repeater tab. Each constructor makes its instruments through
 * the shared factory helpers, using the object names given in Names, lays them out, and keeps
 * pointers that the show methods later update. The show methods only forward values to those
 * widgets. RelayLogicGroup starts with its buttons disabled until enableRelayCommands, re-emits
 * their clicks as relayOpenRequested and relayCloseRequested, and keeps its layout so that
 * addSection can insert extra widgets after construction.
 */
#include "views/repeater_groups.h"

#include "views/fixed_text_size.h"
#include "views/instrument_setup.h"
#include "views/named_widget.h"
#include "views/value_label.h"
#include "widgets/panel_colours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace PanelColours;

ReceptionGroup::ReceptionGroup(const QString &title, const QString &frequency, const Names &names, QWidget *parent)
    : QGroupBox(title, parent)
{
    m_levelMeter = newReceptionMeter(this, names.levelMeter);
    auto *frequencyLabel =
        namedChild<ValueLabel>(this, names.frequencyLabel, tr("Fréquence de réception :"), frequency);
    m_receiverLamp = newLamp(this, names.receiverLamp, QStringLiteral("Rx"), Lamp::Shape::Round, red, silver);

    auto *row = new QHBoxLayout;
    row->addWidget(frequencyLabel);
    row->addStretch();
    row->addWidget(m_receiverLamp);
    auto *layout = new QVBoxLayout(this);
    // Centred, growing up to its largest size.
    auto *dialRow = new QHBoxLayout;
    dialRow->addStretch(1);
    dialRow->addWidget(m_levelMeter, 100);
    dialRow->addStretch(1);
    // Stretch 1 gives the meter's row the extra height, and the frequency row stays at its natural
    // height.
    layout->addLayout(dialRow, 1);
    layout->addLayout(row);
}

void ReceptionGroup::showReceiver(bool hearsSignal)
{
    m_receiverLamp->setChecked(hearsSignal);
}

void ReceptionGroup::showReceivedLevel(const QString &caption, std::optional<int> dBm)
{
    m_levelMeter->setCaption(caption);
    if (dBm)
        m_levelMeter->setValue(*dBm);
}

EmissionGroup::EmissionGroup(const QString &title, const QString &frequency, const PowerScale &power,
                             const Names &names, QWidget *parent)
    : QGroupBox(title, parent)
{
    auto *frequencyLabel =
        namedChild<ValueLabel>(this, names.frequencyLabel, tr("Fréquence d'émission :"), frequency);
    m_transmitterLamp = newLamp(this, names.transmitterLamp, QStringLiteral("Tx"), Lamp::Shape::Round, red, silver);
    // The power bar's full scale in watts comes from PowerScale, and its values are formatted to
    // one decimal.
    m_powerBar = newVerticalBar(this, names.powerBar, tr("Puissance"), power.fullScaleW,
                                QStringLiteral("W"), QStringLiteral("##0.0"));
    // The normal-range limits are passed to the bar unchanged from PowerScale.
    m_powerBar->setLimitLower(power.normalFrom);
    m_powerBar->setLimitUpper(power.normalTo);
    // The standing-wave bar has a fixed full scale of 5 and shows two decimals.
    m_standingWaveBar = newVerticalBar(this, names.standingWaveBar, tr("R.O.S"), 5, QStringLiteral("-"),
                                       QStringLiteral("##0.00"));
    m_amplifierThermometer = newPaThermometer(this, names.amplifierThermometer);

    auto *row = new QHBoxLayout;
    row->addWidget(frequencyLabel);
    row->addStretch();
    row->addWidget(m_transmitterLamp);
    auto *instruments = new QHBoxLayout;
    instruments->addWidget(m_powerBar);
    instruments->addWidget(m_standingWaveBar);
    instruments->addWidget(m_amplifierThermometer);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    // The instruments' row takes the group's extra height.
    layout->addLayout(instruments, 1);
}

// Both the lamp and the power bar are updated on each call, so a power value is shown even when
// the lamp is off.
void EmissionGroup::showTransmitter(bool on, double powerW)
{
    m_transmitterLamp->setChecked(on);
    m_powerBar->setValue(powerW);
}

void EmissionGroup::showStandingWaveRatio(double ratio)
{
    m_standingWaveBar->setValue(ratio);
}

void EmissionGroup::showAmplifierTemperature(double celsius)
{
    m_amplifierThermometer->setValue(celsius);
}

RelayLogicGroup::RelayLogicGroup(const QString &title, const Captions &captions, const Names &names,
                                 QWidget *parent)
    : QGroupBox(title, parent)
{
    m_openButton = newColourButton(this, names.openButton, captions.open);
    m_closeButton = newColourButton(this, names.closeButton, captions.close);
    // The buttons stay disabled until enableRelayCommands is called.
    m_openButton->setEnabled(false);
    m_closeButton->setEnabled(false);
    // The buttons' clicks are re-emitted as the group's own request signals.
    connect(m_openButton, &ColourButton::clicked, this, &RelayLogicGroup::relayOpenRequested);
    connect(m_closeButton, &ColourButton::clicked, this, &RelayLogicGroup::relayCloseRequested);
    m_relayingLamp = newLamp(this, names.relayingLamp, captions.relaying, Lamp::Shape::ArrowUp, red, white);

    auto *lastOpening = new QGroupBox(tr("Dernière Ouverture Relais"), this);
    m_lastOpeningLabel = namedChild<ValueLabel>(lastOpening, names.lastOpeningLabel,
                                                tr("Dernière Ouverture Relais :"), QStringLiteral("???"));
    m_lastOpeningLabel->setAlignment(Qt::AlignCenter);
    fixTextSize(m_lastOpeningLabel, QStringLiteral("00/00/00 00:00:00"));
    (new QVBoxLayout(lastOpening))->addWidget(m_lastOpeningLabel);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_openButton);
    buttons->addWidget(m_closeButton);
    auto *relay = new QHBoxLayout;
    relay->addWidget(m_relayingLamp);
    relay->addWidget(lastOpening, 1);
    // The layout is kept so that addSection can insert into it later.
    m_layout = new QVBoxLayout(this);
    m_layout->addLayout(buttons);
    m_layout->addLayout(relay);
    m_layout->addStretch();
}

// Inserting at count() - 1 puts a section just before the stretch. With buttons, relay and stretch
// in the layout, the count is 3, so the first section goes in at index 2, and sections stack in
// call order.
void RelayLogicGroup::addSection(QWidget *section)
{
    // Above the closing stretch.
    m_layout->insertWidget(m_layout->count() - 1, section);
}

void RelayLogicGroup::showRelaying(bool on)
{
    m_relayingLamp->setChecked(on);
}

void RelayLogicGroup::showLastOpening(const QString &text)
{
    m_lastOpeningLabel->setValue(text);
}

// No method here disables the buttons again.
void RelayLogicGroup::enableRelayCommands()
{
    m_openButton->setEnabled(true);
    m_closeButton->setEnabled(true);
}
