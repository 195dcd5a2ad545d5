/*
 * Builds the about box: two animations on either side of a version field, the credits, the update
 * address and an Ok button. The version text is put into its label each time the window is shown,
 * from whatever setVersionText last stored.
 */
#include "views/about_window.h"

#include "views/about_animation.h"
#include "views/named_widget.h"
#include "views/value_label.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutWindow::AboutWindow(QWidget *parent)
    : SecondaryWindow("TForm7", tr("A Propos de .."), TitleButtons::None, parent)
{
    auto *mastAnimation = namedChild<AboutAnimation>(this, "Animate1", AboutAnimation::Scene::RadioWaves);
    mastAnimation->setAccessibleName(tr("Pylône émettant"));
    auto *screenAnimation = namedChild<AboutAnimation>(this, "Animate2", AboutAnimation::Scene::TestCardRoll);
    screenAnimation->setAccessibleName(tr("Téléviseur affichant une mire"));

    auto *versionGroup = new QGroupBox(this);
    versionGroup->setAccessibleName(tr("Version"));
    auto *caption = new QLabel(tr("Version :"), versionGroup);
    m_versionLabel = namedChild<ValueLabel>(versionGroup, "Label2", caption->text(), QString());
    // The version can be selected with the mouse so it can be copied.
    m_versionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_versionLabel->font();
    bold.setBold(true);
    m_versionLabel->setFont(bold);
    auto *versionRow = new QHBoxLayout(versionGroup);
    versionRow->addStretch();
    versionRow->addWidget(caption);
    versionRow->addWidget(m_versionLabel);
    versionRow->addStretch();

    auto *top = new QHBoxLayout;
    top->addWidget(mastAnimation);
    // Stretch factor 1 gives the spare width to the version group, so the animations keep their
    // size hint. The stretches inside the group keep the caption and the value centred.
    top->addWidget(versionGroup, 1);
    top->addWidget(screenAnimation);

    auto *authorLabel = namedChild<QLabel>(this, "Label3",
                                     tr("Conception et réalisation : l'équipe technique du relais de Valbrune"));
    authorLabel->setAlignment(Qt::AlignHCenter);
    auto *updates = new QLabel(tr("Mise à Jour Logicielle à l'adresse suivante :"), this);
    updates->setAlignment(Qt::AlignHCenter);
    auto *updateAddressLabel = namedChild<QLabel>(this, "Label5",
                                            QStringLiteral("http://relais-valbrune.example/panneau/"));
    updateAddressLabel->setAlignment(Qt::AlignHCenter);
    // Selectable by mouse and keyboard so the address can be copied.
    updateAddressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    updates->setBuddy(updateAddressLabel);

    auto *okButton = namedChild<QPushButton>(this, "BitBtn1", tr("Ok"));
    // As the default button, it closes the box through accept when Enter is pressed.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addWidget(authorLabel);
    layout->addWidget(updates);
    layout->addWidget(updateAddressLabel);
    layout->addSpacing(6);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
}

void AboutWindow::showEvent(QShowEvent *event)
{
    // An empty text leaves the label unchanged, so the version shown last stays on display.
    if (!m_version.isEmpty())
        m_versionLabel->setValue(m_version);
    SecondaryWindow::showEvent(event);
}
