/*
 * Builds the VHF tab from a reception group, an emission group and a relay-logic group, and adds
 * two sections built here to the logic group: audio listening and speech synthesis. Each show
 * method forwards to the group or widget that draws it. The relay and listening buttons come out
 * as the tab's own signals. The two build methods set the pointers to the listening bar, the
 * listening lamp, the codec label and the synthesis lamp, so the constructor must call them before
 * any show method uses those members.
 */
#include "views/vhf_tab.h"

#include "views/instrument_setup.h"
#include "views/named_widget.h"
#include "views/repeater_groups.h"
#include "views/value_label.h"
#include "widgets/level_bar.h"
#include "widgets/panel_colours.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace PanelColours;

VhfTab::VhfTab(QWidget *parent)
    : QWidget(parent)
{
    m_reception = new ReceptionGroup(tr("Réception VHF"), QStringLiteral("145.1750 Mhz"),
                                     {"Ab120Meter2", "Label20", "AbLED9"}, this);
    // The VHF transmitter reports neither its standing-wave ratio nor its
    // amplifier's temperature: those two instruments stay at rest.
    m_emission = new EmissionGroup(tr("Emission VHF "), QStringLiteral("145.7750 Mhz"), {100, 10, 90},
                                   {"Label21", "AbLED10", "AbVBar4", "AbVBar6", "AbThermometer2"}, this);
    m_logic = new RelayLogicGroup(tr("Logique VHF "),
                                  {tr("Ouverture Relais"), tr("Fermeture Relais"),
                                   tr("Relayage")},
                                  {"AbColBitBtn5", "AbColBitBtn6", "AbLED3", "Label10"}, this);
    // Both sections take the logic group as parent, and these calls set m_listeningLevelBar,
    // m_listeningLamp, m_codecLabel and m_speechSynthesisLamp.
    m_logic->addSection(buildAudioListening(m_logic));
    m_logic->addSection(buildSpeechSynthesis(m_logic));
    // Signal-to-signal connections: the tab re-emits the logic group's requests, so callers never
    // reach into the group.
    connect(m_logic, &RelayLogicGroup::relayOpenRequested, this, &VhfTab::relayOpenRequested);
    connect(m_logic, &RelayLogicGroup::relayCloseRequested, this, &VhfTab::relayCloseRequested);

    // Reception sits above emission in the left column, the logic group spans both rows on the
    // right, and equal stretch splits the width in half.
    auto *layout = new QGridLayout(this);
    layout->addWidget(m_reception, 0, 0);
    layout->addWidget(m_emission, 1, 0);
    layout->addWidget(m_logic, 0, 1, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

void VhfTab::showReceiver(bool hearsSignal)
{
    m_reception->showReceiver(hearsSignal);
}

void VhfTab::showReceivedLevel(const QString &caption, std::optional<int> dBm)
{
    m_reception->showReceivedLevel(caption, dBm);
}

void VhfTab::showTransmitter(bool on, double powerW)
{
    m_emission->showTransmitter(on, powerW);
}

void VhfTab::showRelaying(bool on)
{
    m_logic->showRelaying(on);
}

void VhfTab::showLastOpening(const QString &text)
{
    m_logic->showLastOpening(text);
}

void VhfTab::showSpeechSynthesis(bool transmitting)
{
    m_speechSynthesisLamp->setChecked(transmitting);
}

void VhfTab::enableRelayCommands()
{
    m_logic->enableRelayCommands();
}

void VhfTab::showListeningLevel(double percent)
{
    // The bar's range is 0 to 100 with the unit %, so the percent is drawn as it comes.
    m_listeningLevelBar->setValue(percent);
}

void VhfTab::showListeningConnected(bool connected)
{
    m_listeningLamp->setChecked(connected);
}

void VhfTab::showListeningDetails(const QString &text)
{
    // The details go to the bar's tooltip, not to its caption or its value.
    m_listeningLevelBar->setToolTip(text);
}

void VhfTab::showCodec(const QString &text)
{
    m_codecLabel->setValue(text);
}

QGroupBox *VhfTab::buildAudioListening(QWidget *parent)
{
    auto *group = new QGroupBox(tr("Ecoute Audio  "), parent);
    m_listeningLevelBar = namedChild<LevelBar>(group, "AbBar1");
    // The limit marks at 10 and 90 are set explicitly, and setValue(0) starts the bar empty.
    m_listeningLevelBar->setRange(0, 100);
    m_listeningLevelBar->setValueUnit(QStringLiteral("%"));
    m_listeningLevelBar->setValueFormat(QStringLiteral("##0.0"));
    m_listeningLevelBar->setLimitLower(10);
    m_listeningLevelBar->setLimitUpper(90);
    m_listeningLevelBar->setValue(0);
    // The start and stop buttons hold no state: each click is passed on as a request signal.
    auto *startButton = newColourButton(group, "AbColBitBtn7", tr("Marche"));
    auto *stopButton = newColourButton(group, "AbColBitBtn8", tr("Arrêt"));
    connect(startButton, &ColourButton::clicked, this, &VhfTab::listeningStartRequested);
    connect(stopButton, &ColourButton::clicked, this, &VhfTab::listeningStopRequested);
    m_listeningLamp = newLamp(group, "AbLED5", tr("Connecté"), Lamp::Shape::Round, lime, silver);
    auto *codecCaption = namedChild<QLabel>(group, "Label11", tr("Codec :"));
    // The codec label reuses the caption label's text as its spoken caption, so a screen reader
    // hears "Codec :" followed by the codec.
    m_codecLabel = namedChild<ValueLabel>(group, "Label12", codecCaption->text(), QString(30, u'x'));

    // The level bar fills the top row, the buttons and lamp sit below it, and the codec caption
    // and value take the last row, with the value spanning two columns.
    auto *layout = new QGridLayout(group);
    layout->addWidget(m_listeningLevelBar, 0, 0, 1, 3);
    layout->addWidget(startButton, 1, 0);
    layout->addWidget(stopButton, 1, 1);
    layout->addWidget(m_listeningLamp, 1, 2);
    layout->addWidget(codecCaption, 2, 0);
    layout->addWidget(m_codecLabel, 2, 1, 1, 2);
    return group;
}

// The speech synthesis' settings are shown as the site's other tools show
// them; only its transmitting lamp follows the site.
QGroupBox *VhfTab::buildSpeechSynthesis(QWidget *parent)
{
    auto *group = new QGroupBox(tr("Synthese Vocale  "), parent);
    m_speechSynthesisLamp =
        newLamp(group, "AbLED4", tr("Transmission"), Lamp::Shape::Rectangle, red, white);
    // These check boxes and fields are not read or connected anywhere in this tab.
    auto *morse = namedChild<QCheckBox>(group, "CheckBox1", QStringLiteral("CW"));
    auto *voice = namedChild<QCheckBox>(group, "CheckBox2", tr("Voix"));
    auto *choice = namedChild<QGroupBox>(group, "RadioGroup1");
    // Gives the radio group a name for screen readers to speak.
    choice->setAccessibleName(tr("Choix de la synthèse vocale"));
    auto *welcome = namedChild<QLineEdit>(group, "Edit1", tr("Acceuil"));
    auto *morning = namedChild<QLineEdit>(group, "Edit3", tr("Matin"));
    auto *afternoon = namedChild<QLineEdit>(group, "Edit4", tr("Ap Midi"));
    for (auto *edit : {welcome, morning, afternoon})
        edit->setAccessibleName(tr("Message de synthèse vocale"));

    choice->setMinimumSize(40, 40);
    auto *choices = new QVBoxLayout;
    choices->addWidget(morse);
    choices->addWidget(voice);
    auto *messages = new QVBoxLayout;
    messages->addWidget(welcome);
    messages->addWidget(morning);
    messages->addWidget(afternoon);
    // The lamp, check boxes and radio group keep their natural width, and the messages column gets
    // stretch 1, so it takes all the extra width.
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(m_speechSynthesisLamp);
    layout->addLayout(choices);
    layout->addWidget(choice);
    layout->addLayout(messages, 1);
    return group;
}
