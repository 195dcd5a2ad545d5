#pragma once

#include "control/secondary_window.h"

class Lamp;
class QPushButton;

// "Caméras en Local": which local camera the site shows, and the switch.
class TForm17 : public SecondaryWindow
{
    Q_OBJECT
public:
    explicit TForm17(QWidget *parent = nullptr);

    Lamp *AbDBLED1;  // "Labo"
    Lamp *AbDBLED2;  // "Pylone"
    Lamp *AbDBLED3;  // "Local Radio"
    Lamp *AbDBLED4;  // "Extérieur (Accès Restreint)"
    QPushButton *quitButton;
};
