#pragma once

#include "control/secondary_window.h"

class QLabel;
class QPushButton;

// The details of another connected station, filled by the site's answers.
class TForm3 : public SecondaryWindow
{
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    QLabel *StaticText1;  // "Version du Panneau :"
    QLabel *StaticText2;  // "Adresse Email :"
    QLabel *StaticText3;  // "Adresse IP Publique :"
    QLabel *StaticText4;  // "Locator :"
    QLabel *StaticText5;  // "Localité :"
    QLabel *StaticText6;  // "Prénom :"
    QPushButton *okButton;
};
