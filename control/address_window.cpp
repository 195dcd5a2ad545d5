#include "control/address_window.h"

#include "control/named_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

AddressWindow::AddressWindow(const char *objectName, const QString &caption, TitleButtons buttons,
                             QWidget *parent)
    : SecondaryWindow(objectName, caption, buttons, parent)
{
    Edit1 = namedChild<QLineEdit>(this, "Edit1");
    Edit1->setAccessibleName(caption.trimmed());
    Edit1->setMinimumWidth(260);
    correctButton = new QPushButton(QStringLiteral("Correct"), this);
    correctButton->setObjectName(QStringLiteral("BitBtn1"));
    correctButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Annuler"), this);
    cancelButton->setObjectName(QStringLiteral("BitBtn2"));

    auto *row = new QHBoxLayout;
    row->addWidget(correctButton);
    row->addStretch();
    row->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Edit1);
    layout->addLayout(row);
}

TForm5::TForm5(QWidget *parent)
    : AddressWindow("TForm5", QStringLiteral("Adresse Ip du Relais "), TitleButtons::None, parent)
{
}

TForm19::TForm19(QWidget *parent)
    : AddressWindow("TForm19", QStringLiteral("Adresse Ip Audio"), TitleButtons::SystemMenu, parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
}
