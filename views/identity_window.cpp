/*
 * Lets the operator edit the station's call sign, first name, locator, email and locality in a
 * modal dialog. Each showing refills the last four edits from the identity source, while only
 * openWithHeldCallSign writes the call sign before showing. "Correct", or a click on the first
 * name's caption, emits identityAccepted with the five edit texts and then closes the dialog as
 * accepted. "Annuler" rejects it and emits nothing.
 */
#include "views/identity_window.h"

#include "views/clickable_label.h"
#include "views/named_widget.h"
#include "widgets/panel_colours.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

IdentityWindow::IdentityWindow(QWidget *parent)
    : SecondaryWindow("TForm2", tr("Indicatif & QRA Locator"), TitleButtons::None, parent)
{
    // Builds one named edit with an aqua background and black text and makes it its caption's
    // buddy, so the caption's shortcut moves focus to it. Screen readers get the caption text as
    // its name, with only the outer spaces trimmed: "Localité : " becomes "Localité :".
    const auto edit = [this](const char *name, QLabel *caption) {
        QLineEdit *field = namedChild<QLineEdit>(this, name);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, PanelColours::aqua);
        palette.setColor(QPalette::Text, Qt::black);
        field->setPalette(palette);
        field->setMinimumWidth(120);
        caption->setBuddy(field);
        field->setAccessibleName(caption->text().trimmed());
        return field;
    };
    auto *callSign = new QLabel(tr("Indicatif :"), this);
    // A click on the first name's caption counts as "Correct".
    auto *firstNameCaption = namedChild<ClickableLabel>(this, "Label4", tr("Prénom :"));
    auto *locator = new QLabel(tr("Locator :"), this);
    auto *email = new QLabel(tr("Email :"), this);
    auto *locality = new QLabel(tr("Localité : "), this);
    m_callSignEdit = edit("Edit1", callSign);
    m_firstNameEdit = edit("Edit4", firstNameCaption);
    m_locatorEdit = edit("Edit2", locator);
    m_emailEdit = edit("Edit3", email);
    m_localityEdit = edit("Edit5", locality);
    // Tab follows the rows as the operator reads them.
    setTabOrder(m_callSignEdit, m_firstNameEdit);
    setTabOrder(m_firstNameEdit, m_locatorEdit);
    setTabOrder(m_locatorEdit, m_emailEdit);
    setTabOrder(m_emailEdit, m_localityEdit);

    auto *cancelButton = namedChild<QPushButton>(this, "BitBtn2", tr("Annuler"));
    auto *correctButton = namedChild<QPushButton>(this, "BitBtn1", tr("Correct"));
    // As the default button, Enter pressed in any edit triggers "Correct".
    correctButton->setDefault(true);
    setTabOrder(m_localityEdit, cancelButton);
    setTabOrder(cancelButton, correctButton);
    connect(correctButton, &QPushButton::clicked, this, &IdentityWindow::correct);
    connect(firstNameCaption, &ClickableLabel::clicked, this, &IdentityWindow::correct);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(callSign, 0, 0);
    grid->addWidget(m_callSignEdit, 0, 1);
    grid->addWidget(firstNameCaption, 0, 2);
    grid->addWidget(m_firstNameEdit, 0, 3);
    grid->addWidget(locator, 1, 0);
    grid->addWidget(m_locatorEdit, 1, 1);
    grid->addWidget(email, 2, 0);
    // Email and locality span columns 1 to 3, under both the call sign and the first name.
    grid->addWidget(m_emailEdit, 2, 1, 1, 3);
    grid->addWidget(locality, 3, 0);
    grid->addWidget(m_localityEdit, 3, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    buttons->addWidget(correctButton);
    grid->addLayout(buttons, 4, 0, 1, 4);
}

void IdentityWindow::openWithHeldCallSign()
{
    // Without a source the call sign edit keeps whatever it last held.
    if (m_source)
        m_callSignEdit->setText(m_source().callSign);
    exec();
}

StationIdentity IdentityWindow::typedIdentity() const
{
    return {m_callSignEdit->text(), m_locatorEdit->text(), m_emailEdit->text(), m_firstNameEdit->text(),
            m_localityEdit->text()};
}

// Runs on every showing, including the one started by exec() in openWithHeldCallSign, so texts
// typed and then cancelled last time are replaced by the held values.
void IdentityWindow::showEvent(QShowEvent *event)
{
    if (m_source) {
        const StationIdentity held = m_source();
        m_locatorEdit->setText(held.locator);
        m_emailEdit->setText(held.email);
        m_firstNameEdit->setText(held.firstName);
        m_localityEdit->setText(held.locality);
    }
    SecondaryWindow::showEvent(event);
}

void IdentityWindow::correct()
{
    // The signal goes out before accept(), while the dialog is still open, carrying the texts
    // exactly as typed.
    emit identityAccepted(typedIdentity());
    accept();
}
