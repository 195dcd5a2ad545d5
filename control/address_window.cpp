/*
 * Holds the shared address editor and its two variants. At each showing the edit is refilled from
 * the source function when one is set. "Correct" emits the typed text, lets the subclass confirm,
 * then accepts; "Annuler" only rejects. TForm5 confirms with a restart notice, and TForm19 keeps
 * the default of no notice and adds a minimise button.
 */
#include "control/address_window.h"

#include "control/named_widget.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

AddressWindow::AddressWindow(const char *objectName, const QString &caption, TitleButtons buttons,
                             QWidget *parent)
    : SecondaryWindow(objectName, caption, buttons, parent)
{
    Edit1 = namedChild<QLineEdit>(this, "Edit1");
    // Captions carry a trailing blank, so it is trimmed for screen readers.
    Edit1->setAccessibleName(caption.trimmed());
    Edit1->setMinimumWidth(260);
    correctButton = namedChild<QPushButton>(this, "BitBtn1", QStringLiteral("Correct"));
    correctButton->setDefault(true);
    cancelButton = namedChild<QPushButton>(this, "BitBtn2", QStringLiteral("Annuler"));
    connect(correctButton, &QPushButton::clicked, this, &AddressWindow::correct);
    // Cancelling emits nothing, so the held address stays as it was.
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(correctButton);
    row->addStretch();
    row->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Edit1);
    layout->addLayout(row);
}

void AddressWindow::showEvent(QShowEvent *event)
{
    // Without a source the edit keeps whatever text it last held.
    if (m_source)
        Edit1->setText(m_source());
    SecondaryWindow::showEvent(event);
}

// The signal goes out first, so receivers have stored the address before the notice shows. The
// modal confirmStored() blocks until the operator dismisses it, and only then does the window
// close.
void AddressWindow::correct()
{
    emit addressAccepted(Edit1->text());
    confirmStored();
    accept();
}

TForm5::TForm5(QWidget *parent)
    : AddressWindow("TForm5", QStringLiteral("Adresse Ip du Relais "), TitleButtons::None, parent)
{
}

void TForm5::confirmStored()
{
    // Modal box parented to this window, titled with the application's display name.
    QMessageBox notice(QMessageBox::Information, QGuiApplication::applicationDisplayName(),
                       QStringLiteral("Merci de Relancer le Programme."), QMessageBox::Ok, this);
    notice.setObjectName(QStringLiteral("RestartNotice"));
    notice.exec();
}

TForm19::TForm19(QWidget *parent)
    : AddressWindow("TForm19", QStringLiteral("Adresse Ip Audio"), TitleButtons::SystemMenu, parent)
{
    // Adds a minimise button to the system menu chosen in the base constructor.
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
}
