#pragma once

#include "views/secondary_window.h"

class QLineEdit;

// "Mot de Passe ": the access code of the restricted camera. The code is
// compared once the window has closed. Whatever ends the window other than
// "Correct" (the "Annuler" button, Escape, the window manager) puts the field
// back to its neutral text first, so cancelling can never let a typed code through.
class AccessCodeWindow : public SecondaryWindow
{
    Q_OBJECT
public:
    static const QString AccessCode;
    static const QString NeutralText;

    explicit AccessCodeWindow(QWidget *parent = nullptr);

    // Shows the window modally; true when it ends holding the access code.
    bool askForCode();
    // Exactly the access code, letter case included.
    bool holdsAccessCode() const;
    void resetCode();

public slots:
    void reject() override;

private:
    QLineEdit *m_codeEdit;
};
