/*
 * Builds the "A Propos de .." dialog with no title buttons. A group shows the version between two
 * antenna tiles, followed by the credits, the update address and a centred "Ok" that accepts the
 * dialog. The version label starts empty; its text is the one given to setVersionText(), put in at
 * each showing.
 */
#include "control/about_window.h"

#include "control/picture_tile.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm7::TForm7(QWidget *parent)
    : SecondaryWindow("TForm7", QStringLiteral("A Propos de .."), TitleButtons::None, parent)
{
    auto *versionGroup = new QGroupBox(this);
    auto *caption = new QLabel(QStringLiteral("Version :"), versionGroup);
    // The object name and accessible name let the label be found by name, since the caption beside
    // it is a separate label.
    versionLabel = new QLabel(versionGroup);
    versionLabel->setObjectName(QStringLiteral("Label2"));
    versionLabel->setAccessibleName(QStringLiteral("Version"));
    auto *versionRow = new QHBoxLayout(versionGroup);
    versionRow->addWidget(new PictureTile(PanelPicture::Antenna, QStringLiteral("Relais"), versionGroup));
    versionRow->addWidget(caption);
    versionRow->addWidget(versionLabel, 1);
    versionRow->addWidget(new PictureTile(PanelPicture::Antenna, QStringLiteral("Relais"), versionGroup));

    auto *author = new QLabel(QStringLiteral("Panneau de contrôle du relais de Valbrune, par l'équipe du relais"), this);
    auto *updates = new QLabel(QStringLiteral("Mise à Jour Logicielle à l'adresse suivante :"), this);
    auto *address = new QLabel(QStringLiteral("ftp://127.0.0.1/Public/Site VEMOR/"), this);
    // The address can be selected for copying but is not a link, so clicking it opens nothing.
    address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    okButton = new QPushButton(QStringLiteral("Ok"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    // Default, so Enter closes the dialog as well as a click on "Ok".
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(versionGroup);
    layout->addWidget(author);
    layout->addWidget(updates);
    layout->addWidget(address);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
}
