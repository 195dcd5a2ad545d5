#include "control/identity_window.h"

#include "control/named_widget.h"
#include "widgets/panel_colours.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TForm2::TForm2(QWidget *parent)
    : SecondaryWindow("TForm2", QStringLiteral("Indicatif & QRA Locator"), TitleButtons::None, parent)
{
    const auto edit = [this](const char *name, QLabel *caption) {
        QLineEdit *field = namedChild<QLineEdit>(this, name);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, PanelColours::aqua);
        palette.setColor(QPalette::Text, Qt::black);
        field->setPalette(palette);
        caption->setBuddy(field);
        field->setAccessibleName(caption->text().trimmed());
        return field;
    };
    auto *callSign = new QLabel(QStringLiteral("Indicatif :"), this);
    firstNameCaption = new QLabel(QStringLiteral("Prénom :"), this);
    firstNameCaption->setObjectName(QStringLiteral("Label4"));
    auto *locator = new QLabel(QStringLiteral("Locator :"), this);
    auto *email = new QLabel(QStringLiteral("Email :"), this);
    auto *locality = new QLabel(QStringLiteral("Localité : "), this);
    Edit1 = edit("Edit1", callSign);
    Edit4 = edit("Edit4", firstNameCaption);
    Edit2 = edit("Edit2", locator);
    Edit3 = edit("Edit3", email);
    Edit5 = edit("Edit5", locality);

    cancelButton = new QPushButton(QStringLiteral("Annuler"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));
    correctButton = new QPushButton(QStringLiteral("Correct"), this);
    correctButton->setObjectName(QStringLiteral("BitBtn1"));
    correctButton->setDefault(true);

    auto *grid = new QGridLayout(this);
    grid->addWidget(callSign, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(firstNameCaption, 0, 2);
    grid->addWidget(Edit4, 0, 3);
    grid->addWidget(locator, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(email, 2, 0);
    grid->addWidget(Edit3, 2, 1, 1, 3);
    grid->addWidget(locality, 3, 0);
    grid->addWidget(Edit5, 3, 1, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    buttons->addWidget(correctButton);
    grid->addLayout(buttons, 4, 0, 1, 4);
}
