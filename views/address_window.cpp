/*
 * Modal windows holding one address field. Each time one is shown, the field is reloaded from the
 * source function if one is set. "Correct" emits the typed text, lets the subclass confirm it,
 * then accepts. The relay window confirms with a restart notice; the audio window differs in its
 * title buttons.
 */
#include "views/address_window.h"

#include "views/named_widget.h"
#include "views/program_title.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

AddressWindow::AddressWindow(const char *objectName, const QString &caption, TitleButtons buttons,
                             QWidget *parent)
    : SecondaryWindow(objectName, caption, buttons, parent)
{
    m_addressEdit = namedChild<QLineEdit>(this, "Edit1");
    // Captions end with a space, and trimming keeps it out of the accessible name.
    m_addressEdit->setAccessibleName(caption.trimmed());
    m_addressEdit->setMinimumWidth(260);
    auto *correctButton = namedChild<QPushButton>(this, "BitBtn1", tr("Correct"));
    correctButton->setDefault(true);
    auto *cancelButton = namedChild<QPushButton>(this, "BitBtn2", tr("Annuler"));
    connect(correctButton, &QPushButton::clicked, this, &AddressWindow::correct);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(correctButton);
    row->addStretch();
    row->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_addressEdit);
    layout->addLayout(row);
}

void AddressWindow::showEvent(QShowEvent *event)
{
    // Edits left unconfirmed from an earlier showing are replaced by the current value.
    if (m_source)
        m_addressEdit->setText(m_source());
    SecondaryWindow::showEvent(event);
}

void AddressWindow::correct()
{
    // The text is emitted as typed, neither trimmed nor checked. The confirmation then runs while
    // this window is still open, so the relay notice appears over it.
    emit addressAccepted(m_addressEdit->text());
    confirmStored();
    accept();
}

RelayAddressWindow::RelayAddressWindow(QWidget *parent)
    : AddressWindow("TForm5", tr("Adresse Ip du Relais "), TitleButtons::None, parent)
{
}

void RelayAddressWindow::confirmStored()
{
    QMessageBox notice(QMessageBox::Information, programTitle(),
                       tr("Merci de Relancer le Programme."), QMessageBox::Ok, this);
    notice.setObjectName(QStringLiteral("RestartNotice"));
    notice.exec();
}

AudioServerAddressWindow::AudioServerAddressWindow(QWidget *parent)
    : AddressWindow("TForm19", tr("Adresse Ip Audio"), TitleButtons::SystemMenu, parent)
{
    // Adds a minimize button to the flags the base class set.
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
}
