#include "control/access_code_window.h"

#include "control/named_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TForm18::TForm18(QWidget *parent)
    : SecondaryWindow("TForm18", QStringLiteral("Mot de Passe "), TitleButtons::None, parent)
{
    MaskEdit1 = namedChild<QLineEdit>(this, "MaskEdit1", QStringLiteral("MaskEdit1"));
    MaskEdit1->setEchoMode(QLineEdit::Password);
    MaskEdit1->setAccessibleName(QStringLiteral("Code d'accès"));
    correctButton = new QPushButton(QStringLiteral("Correct"), this);
    correctButton->setObjectName(QStringLiteral("BitBtn1"));
    correctButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Annuler"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));

    auto *row = new QHBoxLayout;
    row->addWidget(correctButton);
    row->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MaskEdit1);
    layout->addLayout(row);
}
