#include "views/vhf_tab.h"

#include "views/fixed_text_size.h"
#include "views/instrument_setup.h"
#include "views/named_widget.h"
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
    auto *layout = new QGridLayout(this);
    layout->addWidget(buildReception(), 0, 0);
    layout->addWidget(buildEmission(), 1, 0);
    layout->addWidget(buildLogic(), 0, 1, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

void VhfTab::showReceiver(bool hearsSignal)
{
    m_receiverLamp->setChecked(hearsSignal);
}

void VhfTab::showReceivedLevel(const QString &caption, std::optional<int> dBm)
{
    m_receivedLevelMeter->setCaption(caption);
    if (dBm)
        m_receivedLevelMeter->setValue(*dBm);
}

void VhfTab::showTransmitter(bool on, double powerW)
{
    m_transmitterLamp->setChecked(on);
    m_transmitPowerBar->setValue(powerW);
}

void VhfTab::showRelaying(bool on)
{
    m_relayingLamp->setChecked(on);
}

void VhfTab::showLastOpening(const QString &text)
{
    if (m_lastOpeningLabel->text() != text)
        m_lastOpeningLabel->setText(text);
}

void VhfTab::showSpeechSynthesis(bool transmitting)
{
    m_speechSynthesisLamp->setChecked(transmitting);
}

void VhfTab::enableRelayCommands()
{
    m_relayOpenButton->setEnabled(true);
    m_relayCloseButton->setEnabled(true);
}

void VhfTab::showListeningLevel(double percent)
{
    m_listeningLevelBar->setValue(percent);
}

void VhfTab::showListeningConnected(bool connected)
{
    m_listeningLamp->setChecked(connected);
}

void VhfTab::showCodec(const QString &text)
{
    m_codecLabel->setText(text);
}

QGroupBox *VhfTab::buildReception()
{
    auto *group = new QGroupBox(QStringLiteral("Réception VHF"), this);
    m_receivedLevelMeter = newReceptionMeter(group, "Ab120Meter2");
    auto *frequency = namedChild<QLabel>(group, "Label20", QStringLiteral("145.1750 Mhz"));
    m_receiverLamp = newLamp(group, "AbLED9", QStringLiteral("Rx"), Lamp::Shape::Round, red, silver);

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

// The VHF transmitter reports neither its standing-wave ratio nor its
// amplifier's temperature: those two instruments stay at rest.
QGroupBox *VhfTab::buildEmission()
{
    auto *group = new QGroupBox(QStringLiteral("Emission VHF "), this);
    auto *frequency = namedChild<QLabel>(group, "Label21", QStringLiteral("145.7750 Mhz"));
    m_transmitterLamp = newLamp(group, "AbLED10", QStringLiteral("Tx"), Lamp::Shape::Round, red, silver);
    m_transmitPowerBar = newVerticalBar(group, "AbVBar4", QStringLiteral("Puissance"), 100, QStringLiteral("W"),
                                        QStringLiteral("##0.0"));
    auto *standingWaveBar = newVerticalBar(group, "AbVBar6", QStringLiteral("R.O.S"), 5, QStringLiteral("-"),
                                           QStringLiteral("##0.00"));
    auto *amplifierThermometer = newPaThermometer(group, "AbThermometer2");

    auto *row = new QHBoxLayout;
    row->addWidget(frequency);
    row->addStretch();
    row->addWidget(m_transmitterLamp);
    auto *instruments = new QHBoxLayout;
    instruments->addWidget(m_transmitPowerBar);
    instruments->addWidget(standingWaveBar);
    instruments->addWidget(amplifierThermometer);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(row);
    layout->addLayout(instruments, 1);
    return group;
}

QGroupBox *VhfTab::buildLogic()
{
    auto *group = new QGroupBox(QStringLiteral("Logique VHF "), this);
    m_relayOpenButton = newColourButton(group, "AbColBitBtn5", QStringLiteral("Ouverture Relais"));
    m_relayCloseButton = newColourButton(group, "AbColBitBtn6", QStringLiteral("Fermeture Relais"));
    m_relayOpenButton->setEnabled(false);
    m_relayCloseButton->setEnabled(false);
    connect(m_relayOpenButton, &ColourButton::clicked, this, &VhfTab::relayOpenRequested);
    connect(m_relayCloseButton, &ColourButton::clicked, this, &VhfTab::relayCloseRequested);
    m_relayingLamp = newLamp(group, "AbLED3", QStringLiteral("Relayage"), Lamp::Shape::ArrowUp, red, white);

    auto *lastOpening = new QGroupBox(QStringLiteral("Dernière Ouverture Relais"), group);
    m_lastOpeningLabel = namedChild<QLabel>(lastOpening, "Label10", QStringLiteral("???"));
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
    layout->addWidget(buildAudioListening(group));
    layout->addWidget(buildSpeechSynthesis(group));
    layout->addStretch();
    return group;
}

QGroupBox *VhfTab::buildAudioListening(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("Ecoute Audio  "), parent);
    m_listeningLevelBar = namedChild<LevelBar>(group, "AbBar1");
    m_listeningLevelBar->setRange(0, 100);
    m_listeningLevelBar->setValueUnit(QStringLiteral("%"));
    m_listeningLevelBar->setValueFormat(QStringLiteral("##0.0"));
    m_listeningLevelBar->setLimitLower(10);
    m_listeningLevelBar->setLimitUpper(90);
    m_listeningLevelBar->setValue(0);
    auto *startButton = newColourButton(group, "AbColBitBtn7", QStringLiteral("Marche"));
    auto *stopButton = newColourButton(group, "AbColBitBtn8", QStringLiteral("Arrêt"));
    connect(startButton, &ColourButton::clicked, this, &VhfTab::listeningStartRequested);
    connect(stopButton, &ColourButton::clicked, this, &VhfTab::listeningStopRequested);
    m_listeningLamp = newLamp(group, "AbLED5", QStringLiteral("Connecté"), Lamp::Shape::Round, lime, silver);
    auto *codecCaption = namedChild<QLabel>(group, "Label11", QStringLiteral("Codec :"));
    m_codecLabel = namedChild<QLabel>(group, "Label12", QString(30, u'x'));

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
    auto *group = new QGroupBox(QStringLiteral("Synthese Vocale  "), parent);
    m_speechSynthesisLamp =
        newLamp(group, "AbLED4", QStringLiteral("Transmission"), Lamp::Shape::Rectangle, red, white);
    auto *morse = namedChild<QCheckBox>(group, "CheckBox1", QStringLiteral("CW"));
    auto *voice = namedChild<QCheckBox>(group, "CheckBox2", QStringLiteral("Voix"));
    auto *choice = namedChild<QGroupBox>(group, "RadioGroup1");
    auto *welcome = namedChild<QLineEdit>(group, "Edit1", QStringLiteral("Acceuil"));
    auto *morning = namedChild<QLineEdit>(group, "Edit3", QStringLiteral("Matin"));
    auto *afternoon = namedChild<QLineEdit>(group, "Edit4", QStringLiteral("Ap Midi"));
    for (auto *edit : {welcome, morning, afternoon})
        edit->setAccessibleName(QStringLiteral("Message de synthèse vocale"));

    choice->setMinimumSize(40, 40);
    auto *choices = new QVBoxLayout;
    choices->addWidget(morse);
    choices->addWidget(voice);
    auto *messages = new QVBoxLayout;
    messages->addWidget(welcome);
    messages->addWidget(morning);
    messages->addWidget(afternoon);
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(m_speechSynthesisLamp);
    layout->addLayout(choices);
    layout->addWidget(choice);
    layout->addLayout(messages, 1);
    return group;
}
