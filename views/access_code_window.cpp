/*
 * The access code window: a field whose entry is hidden, plus "Correct" and "Annuler" buttons.
 * askForCode runs the window modally and then judges only the field's text, so the dialog's own
 * result plays no part. The reject override is what leaves the field neutral on every path that
 * cancels.
 */
#include "views/access_code_window.h"

#include "views/named_widget.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString AccessCodeWindow::AccessCode = QStringLiteral("tox4");
const QString AccessCodeWindow::NeutralText = QStringLiteral("8141");

AccessCodeWindow::AccessCodeWindow(QWidget *parent)
    : SecondaryWindow("TForm18", tr("Mot de Passe "), TitleButtons::None, parent)
{
    m_codeEdit = namedChild<QLineEdit>(this, "MaskEdit1", QStringLiteral("MaskEdit1"));
    m_codeEdit->setEchoMode(QLineEdit::Password);
    // Every hidden character shows as "*", whatever the desktop style prefers.
    m_codeEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_codeEdit->setAccessibleName(tr("Code d'accès"));
    m_codeEdit->setMinimumWidth(220);
    auto *correctButton = namedChild<QPushButton>(this, "BitBtn1", tr("Correct"));
    correctButton->setDefault(true);
    auto *cancelButton = namedChild<QPushButton>(this, "BitBtn2", tr("Annuler"));
    connect(correctButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &AccessCodeWindow::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(correctButton);
    row->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(m_codeEdit);
    layout->addLayout(row);
}

bool AccessCodeWindow::askForCode()
{
    exec();
    // The exec result is ignored. Accepting with a wrong code still gives false, and every reject
    // gives false because the neutral text differs from the access code.
    return holdsAccessCode();
}

bool AccessCodeWindow::holdsAccessCode() const
{
    return m_codeEdit->text() == AccessCode;
}

void AccessCodeWindow::resetCode()
{
    m_codeEdit->setText(NeutralText);
}

void AccessCodeWindow::reject()
{
    // The field is reset before the dialog closes, so askForCode reads the neutral text.
    resetCode();
    SecondaryWindow::reject();
}
