/*
 * Builds the "Mot de Passe " dialog: a password field showing "*" and two buttons. "Correct"
 * accepts and leaves the typed text in place, so the caller can ask holdsAccessCode() once the
 * dialog has closed. Every other way of closing goes through the overridden reject(), which first
 * puts back the neutral text.
 */
#include "control/access_code_window.h"

#include "control/named_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString TForm18::AccessCode = QStringLiteral("tox4");
const QString TForm18::NeutralText = QStringLiteral("8141");

TForm18::TForm18(QWidget *parent)
    : SecondaryWindow("TForm18", QStringLiteral("Mot de Passe "), TitleButtons::None, parent)
{
    MaskEdit1 = namedChild<QLineEdit>(this, "MaskEdit1", QStringLiteral("MaskEdit1"));
    MaskEdit1->setEchoMode(QLineEdit::Password);
    // Every hidden character shows as "*", whatever the desktop style prefers.
    MaskEdit1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    MaskEdit1->setAccessibleName(QStringLiteral("Code d'accès"));
    MaskEdit1->setMinimumWidth(220);
    // Accepting does not reset the field; the typed text must survive until holdsAccessCode() has
    // been asked.
    correctButton = namedChild<QPushButton>(this, "BitBtn1", QStringLiteral("Correct"));
    correctButton->setDefault(true);
    cancelButton = namedChild<QPushButton>(this, "BitBtn2", QStringLiteral("Annuler"));
    connect(correctButton, &QPushButton::clicked, this, &QDialog::accept);
    // Goes to the override rather than QDialog::reject. Escape and the window manager's close also
    // call the virtual reject(), so all three clear the field.
    connect(cancelButton, &QPushButton::clicked, this, &TForm18::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(correctButton);
    row->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(MaskEdit1);
    layout->addLayout(row);
}

bool TForm18::holdsAccessCode() const
{
    // Plain equality: no trimming, and letter case counts.
    return MaskEdit1->text() == AccessCode;
}

void TForm18::resetCode()
{
    MaskEdit1->setText(NeutralText);
}

void TForm18::reject()
{
    // The reset comes before the dialog ends, so a caller that checks the code right after sees
    // the neutral text and not what was typed.
    resetCode();
    SecondaryWindow::reject();
}
