/*
 * Builds the UHF tab as three groups in a grid: reception and logic are stacked on the left, and
 * emission spans both rows on the right. Each group is built by its own method, and its widgets
 * are stored in public members for other code to reach. Instruments come from the shared setup
 * helpers, which take the object name and, for lamps, a shape and two colours.
 */
#include "app/uhf_tab.h"

#include "control/instrument_setup.h"
#include "control/fixed_text_size.h"
#include "control/named_widget.h"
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
    // Emission spans rows 0 and 1, and equal stretches split the width between the two columns.
    layout->addWidget(buildEmission(), 0, 1, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

QGroupBox *UhfTab::buildReception()
{
    auto *group = new QGroupBox(QStringLiteral("Réception UHF"), this);
    Ab120Meter1 = newReceptionMeter(group, "Ab120Meter1");
    Label18 = namedChild<QLabel>(group, "Label18", QStringLiteral("439.4625 Mhz"));
    AbLED7 = newLamp(group, "AbLED7", QStringLiteral("Rx"), Lamp::Shape::Round, red, silver);

    auto *row = new QHBoxLayout;
    row->addWidget(Label18);
    row->addStretch();
    row->addWidget(AbLED7);
    auto *layout = new QVBoxLayout(group);
    // Centred, growing up to its largest size.
    auto *dialRow = new QHBoxLayout;
    dialRow->addStretch(1);
    dialRow->addWidget(Ab120Meter1, 100);
    dialRow->addStretch(1);
    // Stretch 1 gives the dial row the group's spare height, leaving the frequency row at its
    // natural size.
    layout->addLayout(dialRow, 1);
    layout->addLayout(row);
    return group;
}

QGroupBox *UhfTab::buildLogic()
{
    auto *group = new QGroupBox(QStringLiteral("Logique UHF "), this);
    AbColBitBtn3 = newColourButton(group, "AbColBitBtn3", QStringLiteral("TX"));
    AbColBitBtn4 = newColourButton(group, "AbColBitBtn4", QStringLiteral("RX"));
    AbColBitBtn3->setEnabled(false);
    AbColBitBtn4->setEnabled(false);
    AbLED1 = newLamp(group, "AbLED1", QStringLiteral("Relayage "), Lamp::Shape::ArrowUp, red, white);

    auto *lastOpening = new QGroupBox(QStringLiteral("Dernière Ouverture Relais"), group);
    Label2 = namedChild<QLabel>(lastOpening, "Label2", QStringLiteral("???"));
    Label2->setAlignment(Qt::AlignCenter);
    fixTextSize(Label2, QStringLiteral("00/00/00 00:00:00"));
    (new QVBoxLayout(lastOpening))->addWidget(Label2);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AbColBitBtn3);
    buttons->addWidget(AbColBitBtn4);
    auto *relay = new QHBoxLayout;
    relay->addWidget(AbLED1);
    // The last-opening box takes the width the lamp does not use.
    relay->addWidget(lastOpening, 1);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(buttons);
    layout->addLayout(relay);
    // The trailing stretch keeps the controls at the top when the group is taller than needed.
    layout->addStretch();
    return group;
}

QGroupBox *UhfTab::buildEmission()
{
    auto *group = new QGroupBox(QStringLiteral("Emission UHF"), this);
    Label19 = namedChild<QLabel>(group, "Label19", QStringLiteral("430.0625 Mhz"));
    AbLED8 = newLamp(group, "AbLED8", QStringLiteral("Tx"), Lamp::Shape::Round, red, silver);
    AbVBar3 = newVerticalBar(group, "AbVBar3", QStringLiteral("Puissance"), 40, QStringLiteral("W"),
                             QStringLiteral("##0.0"));
    // Limits are set on the power bar only; the R.O.S bar keeps what newVerticalBar gives it.
    AbVBar3->setLimitLower(0);
    AbVBar3->setLimitUpper(40);
    AbVBar5 = newVerticalBar(group, "AbVBar5", QStringLiteral("R.O.S"), 5, QStringLiteral("-"),
                             QStringLiteral("##0.00"));
    AbThermometer1 = newPaThermometer(group, "AbThermometer1");

    auto *row = new QHBoxLayout;
    row->addWidget(Label19);
    row->addStretch();
    row->addWidget(AbLED8);
    auto *instruments = new QHBoxLayout;
    instruments->addWidget(AbVBar3);
    instruments->addWidget(AbVBar5);
    instruments->addWidget(AbThermometer1);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(row);
    // The instruments take the spare height, and the frequency row stays compact.
    layout->addLayout(instruments, 1);
    return group;
}
