/*
 * Builds the identity window: five line edits, each tied to its caption, followed by Annuler and
 * Correct. Each showing asks the installed source for the held identity and refills four of the
 * edits, leaving the call-sign edit to whoever opened the window. Correct, or a click on the
 * Prénom caption, emits the typed texts and then accepts the dialog. Without a source, the edits
 * keep whatever they last held.
 */
#include "control/identity_window.h"

#include "control/clickable_label.h"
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
    // Makes one edit under the given object name, with black text on aqua and a minimum width of
    // 120 pixels. It makes the edit the caption's buddy and uses the caption's trimmed text as its
    // accessible name, so "Localité : " gives "Localité :".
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
    auto *callSign = new QLabel(QStringLiteral("Indicatif :"), this);
    // This is the only caption created as a named ClickableLabel, because its clicked signal is
    // wired to correct below.
    firstNameCaption = namedChild<ClickableLabel>(this, "Label4", QStringLiteral("Prénom :"));
    auto *locator = new QLabel(QStringLiteral("Locator :"), this);
    auto *email = new QLabel(QStringLiteral("Email :"), this);
    auto *locality = new QLabel(QStringLiteral("Localité : "), this);
    Edit1 = edit("Edit1", callSign);
    Edit4 = edit("Edit4", firstNameCaption);
    Edit2 = edit("Edit2", locator);
    Edit3 = edit("Edit3", email);
    Edit5 = edit("Edit5", locality);
    // Tab follows the rows as the operator reads them.
    setTabOrder(Edit1, Edit4);
    setTabOrder(Edit4, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit5);

    cancelButton = namedChild<QPushButton>(this, "BitBtn2", QStringLiteral("Annuler"));
    correctButton = namedChild<QPushButton>(this, "BitBtn1", QStringLiteral("Correct"));
    // As the default button, Correct is what Enter triggers from any edit.
    correctButton->setDefault(true);
    setTabOrder(Edit5, cancelButton);
    setTabOrder(cancelButton, correctButton);
    connect(correctButton, &QPushButton::clicked, this, &TForm2::correct);
    connect(firstNameCaption, &ClickableLabel::clicked, this, &TForm2::correct);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Four columns: caption and edit, plus the first-name pair on row 0 only. The email and
    // locality edits span columns 1 to 3, and both edit columns share the extra width.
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
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    buttons->addWidget(correctButton);
    grid->addLayout(buttons, 4, 0, 1, 4);
}

StationIdentity TForm2::typedIdentity() const
{
    // The braces fill StationIdentity by position, so the order Edit1 to Edit5 must match its
    // member order.
    return {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text(), Edit5->text()};
}

void TForm2::showEvent(QShowEvent *event)
{
    // The edits are refilled before the base showEvent so the texts are in place when the window
    // appears. Edit1 is left untouched, so the call sign written by the opener survives.
    if (m_source) {
        const StationIdentity held = m_source();
        Edit2->setText(held.locator);
        Edit3->setText(held.email);
        Edit4->setText(held.firstName);
        Edit5->setText(held.locality);
    }
    SecondaryWindow::showEvent(event);
}

void TForm2::correct()
{
    // The signal is emitted before accept(), so receivers get the texts while the dialog is still
    // open.
    emit identityAccepted(typedIdentity());
    accept();
}
