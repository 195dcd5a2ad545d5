#pragma once

#include "control/secondary_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Indicatif & QRA Locator": the station's identity.
class TForm2 : public SecondaryWindow
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);

    QLineEdit *Edit1;  // "Indicatif :"
    QLineEdit *Edit2;  // "Locator :"
    QLineEdit *Edit3;  // "Email :"
    QLineEdit *Edit4;  // "Prénom :"
    QLineEdit *Edit5;  // "Localité : "
    QLabel *firstNameCaption;
    QPushButton *cancelButton;
    QPushButton *correctButton;
};
