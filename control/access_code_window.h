#pragma once

#include "control/secondary_window.h"

class QLineEdit;
class QPushButton;

// "Mot de Passe ": the access code of the restricted camera.
class TForm18 : public SecondaryWindow
{
    Q_OBJECT
public:
    explicit TForm18(QWidget *parent = nullptr);

    QLineEdit *MaskEdit1;
    QPushButton *correctButton;
    QPushButton *cancelButton;
};
