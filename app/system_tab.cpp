/*
 * Builds the system tab as three group boxes in a grid: versions and workstation information are
 * stacked on the left, and the update group spans both rows on the right. Each value label is made
 * through newValueLabel so it is tied to its caption for keyboard and screen-reader use. Every
 * widget that other code fills is kept in a public member under its object name, and each starts
 * with placeholder text.
 */
#include "app/system_tab.h"

#include "control/instrument_setup.h"
#include "control/named_widget.h"
#include "widgets/panel_colours.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLCDNumber>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A value label announced to screen readers with the caption in front of it.
QLabel *newValueLabel(QWidget *parent, const char *name, const QString &text, QLabel *caption)
{
    auto *label = namedChild<QLabel>(parent, name, text);
    // Selectable, so the value can be copied while the label stays read-only.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The buddy ties the caption to the value. The accessible name is the caption with its outer
    // blanks trimmed and the colon kept, e.g. "Version Serveur :".
    caption->setBuddy(label);
    label->setAccessibleName(caption->text().trimmed());
    return label;
}

} // namespace

SystemTab::SystemTab(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QGridLayout(this);
    layout->addWidget(buildVersions(), 0, 0);
    layout->addWidget(buildSystemInformation(), 1, 0);
    // The update group spans rows 0 and 1; equal column stretches split the width in half, and row
    // 1 takes any extra height.
    layout->addWidget(buildUpdate(), 0, 1, 2, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
}

QGroupBox *SystemTab::buildVersions()
{
    auto *group = new QGroupBox(QStringLiteral("Versions "), this);
    auto *form = new QFormLayout(group);
    auto *server = new QLabel(QStringLiteral("Version Serveur :"), group);
    Label15 = newValueLabel(group, "Label15", QStringLiteral("x"), server);
    auto *client = new QLabel(QStringLiteral("Dernière Version Client :"), group);
    Label16 = newValueLabel(group, "Label16", QStringLiteral("x"), client);
    Button1 = namedChild<QPushButton>(group, "Button1", QStringLiteral("MaJ Version"));
    // Hidden from the start, but still created so the member points at a real widget.
    Button1->setVisible(false);
    form->addRow(server, Label15);
    form->addRow(client, Label16);
    form->addRow(Button1);
    return group;
}

QGroupBox *SystemTab::buildSystemInformation()
{
    auto *group = new QGroupBox(QStringLiteral("Informations Système "), this);
    auto *form = new QFormLayout(group);
    const QString unknown = QStringLiteral("xxxxxxxxxx");
    auto *machine = new QLabel(QStringLiteral("Nom de la machine :"), group);
    Label25 = newValueLabel(group, "Label25", unknown, machine);
    auto *owner = new QLabel(QStringLiteral("Nom Utilisateur :"), group);
    Label27 = newValueLabel(group, "Label27", unknown, owner);
    auto *user = new QLabel(QStringLiteral("Nom Utilisateur en Cours :"), group);
    Label29 = newValueLabel(group, "Label29", unknown, user);
    auto *processor = new QLabel(QStringLiteral("Processeur :"), group);
    Label31 = newValueLabel(group, "Label31", unknown, processor);
    form->addRow(machine, Label25);
    form->addRow(owner, Label27);
    form->addRow(user, Label29);
    form->addRow(processor, Label31);
    return group;
}

QGroupBox *SystemTab::buildUpdate()
{
    auto *group = new QGroupBox(QStringLiteral("Mise à Jour Programme "), this);
    AbColBitBtn9 = newColourButton(group, "AbColBitBtn9", QStringLiteral("Connexion"));
    AbColBitBtn10 = newColourButton(group, "AbColBitBtn10", QStringLiteral("Déconnexion"));
    AbColBitBtn11 = newColourButton(group, "AbColBitBtn11", QStringLiteral("Télécharger Application"));
    AbColBitBtn12 = newColourButton(group, "AbColBitBtn12", QStringLiteral("Fiche de Versions"));
    // Only "Connexion" starts enabled.
    for (ColourButton *button : {AbColBitBtn10, AbColBitBtn11, AbColBitBtn12})
        button->setEnabled(false);
    Memo2 = namedChild<QPlainTextEdit>(group, "Memo2");
    Memo2->setReadOnly(true);
    // The scroll bar is always shown, so the log's width does not change when the lines first
    // overflow.
    Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette log = Memo2->palette();
    log.setColor(QPalette::Base, PanelColours::yellow);
    log.setColor(QPalette::Text, Qt::black);
    Memo2->setPalette(log);
    Memo2->setAccessibleName(QStringLiteral("Journal des transferts"));

    auto *bytes = new QGroupBox(QStringLiteral("Octets Transférés  "), group);
    LMDLEDLabel1 = namedChild<QLCDNumber>(bytes, "LMDLEDLabel1");
    LMDLEDLabel1->setDigitCount(10);
    LMDLEDLabel1->setSegmentStyle(QLCDNumber::Filled);
    LMDLEDLabel1->display(QStringLiteral("0"));
    LMDLEDLabel1->setMinimumHeight(44);
    // Lit segments on a dark window, as on a counter.
    QPalette led = LMDLEDLabel1->palette();
    led.setColor(QPalette::Window, Qt::black);
    led.setColor(QPalette::WindowText, PanelColours::lime);
    led.setColor(QPalette::Light, PanelColours::lime);
    led.setColor(QPalette::Dark, QColor(0, 90, 0));
    LMDLEDLabel1->setPalette(led);
    // Without auto-fill the black Window colour is not painted, and the parent's background shows
    // through behind the segments.
    LMDLEDLabel1->setAutoFillBackground(true);
    LMDLEDLabel1->setAccessibleName(QStringLiteral("Octets Transférés"));
    (new QVBoxLayout(bytes))->addWidget(LMDLEDLabel1);

    auto *buttons = new QGridLayout;
    buttons->addWidget(AbColBitBtn9, 0, 0);
    buttons->addWidget(AbColBitBtn10, 0, 1);
    buttons->addWidget(AbColBitBtn11, 1, 0);
    buttons->addWidget(AbColBitBtn12, 1, 1);
    auto *layout = new QVBoxLayout(group);
    layout->addLayout(buttons);
    // The log takes the spare height, while the buttons and the counter keep their size.
    layout->addWidget(Memo2, 1);
    layout->addWidget(bytes);
    return group;
}
