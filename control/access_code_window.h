#pragma once

#include "control/secondary_window.h"

class QLineEdit;
class QPushButton;

// "Mot de Passe ": the access code of the restricted camera. The code is
// compared once the window has closed. Whatever ends the window other than
// "Correct" (the "Annuler" button, Escape, the window manager) puts the field
// back to its neutral text first, so cancelling can never let a typed code through.
class TForm18 : public SecondaryWindow
{
    Q_OBJECT
public:
    static const QString AccessCode;
    static const QString NeutralText;

    explicit TForm18(QWidget *parent = nullptr);

    // Exactly the access code, letter case included.
    bool holdsAccessCode() const;
    void resetCode();

    QLineEdit *MaskEdit1;
    QPushButton *correctButton;
    QPushButton *cancelButton;

public slots:
    void reject() override;
};
