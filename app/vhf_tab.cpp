/*
 * Builds the widgets of the VHF repeater tab and stores each one in the public member of the same
 * name, so every member is set once the constructor returns. Each build function makes one group
 * box, creates its widgets with the panel's helper factories, then places them with nested box or
 * grid layouts. buildLogic makes the audio-listening and speech-synthesis groups and parents them
 * to the logic group, so they sit inside it. The groups are parented to the tab, so Qt parenthood
 * owns every widget from the groups up to the tab.
 */
#include "app/vhf_tab.h"

#include "control/instrument_setup.h"
#include "control/fixed_text_size.h"
#include "control/named_widget.h"
#include "widgets/panel_colours.h"
#include "widgets/level_bar.h"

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
    // The logic group spans both rows of the second column, so it stands beside reception and
    // emission together.
    layout->addWidget(buildLogic(), 0, 1, 2, 1);
    // Equal stretch factors split spare width evenly between the two columns: 200 extra pixels
    // give each column about 100.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

QGroupBox *VhfTab::buildReception()
{
    auto *group = new QGroupBox(QStringLiteral("Réception VHF"), this);
    Ab120Meter2 = newReceptionMeter(group, "Ab120Meter2");
    Label20 = namedChild<QLabel>(group, "Label20", QStringLiteral("145.1750 Mhz"));
    AbLED9 = newLamp(group, "AbLED9", QStringLiteral("Rx"), Lamp::Shape::Round, red, silver);

    auto *row = new QHBoxLayout;
    row->addWidget(Label20);
    row->addStretch();
    row->addWidget(AbLED9);
    auto *layout = new QVBoxLayout(group);
    // Centred, growing up to its largest size.
    auto *dialRow = new QHBoxLayout;
    dialRow->addStretch(1);
    // With factors 1:100:1 the meter takes nearly all spare width until it reaches its maximum
    // size. After that the two side stretches absorb the rest equally, which keeps it centred.
    dialRow->addWidget(Ab120Meter2, 100);
    dialRow->addStretch(1);
    // Stretch 1 gives the dial row all the group's extra height, while the frequency row below
    // keeps its natural height.
    layout->addLayout(dialRow, 1);
    layout->addLayout(row);
    return group;
}

QGroupBox *VhfTab::buildEmission()
{
    auto *group = new QGroupBox(QStringLiteral("Emission VHF "), this);
    Label21 = namedChild<QLabel>(group, "Label21", QStringLiteral("145.7750 Mhz"));
    AbLED10 = newLamp(group, "AbLED10", QStringLiteral("Tx"), Lamp::Shape::Round, red, silver);
    AbVBar4 = newVerticalBar(group, "AbVBar4", QStringLiteral("Puissance"), 100, QStringLiteral("W"),
                             QStringLiteral("##0.0"));
    AbVBar6 = newVerticalBar(group, "AbVBar6", QStringLiteral("R.O.S"), 5, QStringLiteral("-"),
                             QStringLiteral("##0.00"));
    AbThermometer2 = newPaThermometer(group, "AbThermometer2");

    auto *row = new QHBoxLayout;
    row->addWidget(Label21);
    row->addStretch();
    row->addWidget(AbLED10);
    auto *instruments = new QHBoxLayout;
    instruments->addWidget(AbVBar4);
    instruments->addWidget(AbVBar6);
    instruments->addWidget(AbThermometer2);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(row);
    // The instruments row takes the group's extra height, and the frequency row above stays
    // compact.
    layout->addLayout(instruments, 1);
    return group;
}

QGroupBox *VhfTab::buildLogic()
{
    auto *group = new QGroupBox(QStringLiteral("Logique VHF "), this);
    AbColBitBtn5 = newColourButton(group, "AbColBitBtn5", QStringLiteral("Ouverture Relais"));
    AbColBitBtn6 = newColourButton(group, "AbColBitBtn6", QStringLiteral("Fermeture Relais"));
    // Both relay buttons start disabled, and nothing in this tab enables them.
    AbColBitBtn5->setEnabled(false);
    AbColBitBtn6->setEnabled(false);
    AbLED3 = newLamp(group, "AbLED3", QStringLiteral("Relayage"), Lamp::Shape::ArrowUp, red, white);

    auto *lastOpening = new QGroupBox(QStringLiteral("Dernière Ouverture Relais"), group);
    Label10 = namedChild<QLabel>(lastOpening, "Label10", QStringLiteral("???"));
    Label10->setAlignment(Qt::AlignCenter);
    fixTextSize(Label10, QStringLiteral("00/00/00 00:00:00"));
    (new QVBoxLayout(lastOpening))->addWidget(Label10);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AbColBitBtn5);
    buttons->addWidget(AbColBitBtn6);
    auto *relay = new QHBoxLayout;
    relay->addWidget(AbLED3);
    // Stretch 1 hands the row's spare width to the last-opening box and leaves the lamp at its
    // natural width.
    relay->addWidget(lastOpening, 1);

    auto *layout = new QVBoxLayout(group);
    layout->addLayout(buttons);
    layout->addLayout(relay);
    layout->addWidget(buildAudioListening(group));
    layout->addWidget(buildSpeechSynthesis(group));
    // The trailing stretch keeps the groups packed at the top when the logic column is taller than
    // its content.
    layout->addStretch();
    return group;
}

QGroupBox *VhfTab::buildAudioListening(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("Ecoute Audio  "), parent);
    AbBar1 = namedChild<LevelBar>(group, "AbBar1");
    AbBar1->setRange(0, 100);
    AbBar1->setValueUnit(QStringLiteral("%"));
    AbBar1->setValueFormat(QStringLiteral("##0.0"));
    // The limits at 10 and 90 lie inside the 0 to 100 range set above, and the bar starts at 0.
    AbBar1->setLimitLower(10);
    AbBar1->setLimitUpper(90);
    AbBar1->setValue(0);
    AbColBitBtn7 = newColourButton(group, "AbColBitBtn7", QStringLiteral("Marche"));
    AbColBitBtn8 = newColourButton(group, "AbColBitBtn8", QStringLiteral("Arrêt"));
    AbLED5 = newLamp(group, "AbLED5", QStringLiteral("Connecté"), Lamp::Shape::Round, lime, silver);
    Label11 = namedChild<QLabel>(group, "Label11", QStringLiteral("Codec :"));
    // Its starting text is thirty 'x' characters, so the label's first size hint is that wide.
    Label12 = namedChild<QLabel>(group, "Label12", QString(30, u'x'));

    auto *layout = new QGridLayout(group);
    // The bar spans all three columns of row 0. In row 2 the second cell spans columns 1 and 2,
    // under the stop button and the lamp.
    layout->addWidget(AbBar1, 0, 0, 1, 3);
    layout->addWidget(AbColBitBtn7, 1, 0);
    layout->addWidget(AbColBitBtn8, 1, 1);
    layout->addWidget(AbLED5, 1, 2);
    layout->addWidget(Label11, 2, 0);
    layout->addWidget(Label12, 2, 1, 1, 2);
    return group;
}

QGroupBox *VhfTab::buildSpeechSynthesis(QWidget *parent)
{
    auto *group = new QGroupBox(QStringLiteral("Synthese Vocale  "), parent);
    AbLED4 = newLamp(group, "AbLED4", QStringLiteral("Transmission"), Lamp::Shape::Rectangle, red, white);
    CheckBox1 = namedChild<QCheckBox>(group, "CheckBox1", QStringLiteral("CW"));
    CheckBox2 = namedChild<QCheckBox>(group, "CheckBox2", QStringLiteral("Voix"));
    RadioGroup1 = namedChild<QGroupBox>(group, "RadioGroup1");
    Edit1 = namedChild<QLineEdit>(group, "Edit1", QStringLiteral("Acceuil"));
    Edit3 = namedChild<QLineEdit>(group, "Edit3", QStringLiteral("Matin"));
    Edit4 = namedChild<QLineEdit>(group, "Edit4", QStringLiteral("Ap Midi"));
    // The three message fields share one accessible name.
    for (auto *edit : {Edit1, Edit3, Edit4})
        edit->setAccessibleName(QStringLiteral("Message de synthèse vocale"));

    // RadioGroup1 gets no child widgets here, so the minimum size keeps it a visible 40 by 40 box
    // in the row.
    RadioGroup1->setMinimumSize(40, 40);
    auto *choices = new QVBoxLayout;
    choices->addWidget(CheckBox1);
    choices->addWidget(CheckBox2);
    auto *messages = new QVBoxLayout;
    messages->addWidget(Edit1);
    messages->addWidget(Edit3);
    messages->addWidget(Edit4);
    auto *layout = new QHBoxLayout(group);
    layout->addWidget(AbLED4);
    layout->addLayout(choices);
    layout->addWidget(RadioGroup1);
    // The message column takes the row's spare width.
    layout->addLayout(messages, 1);
    return group;
}
