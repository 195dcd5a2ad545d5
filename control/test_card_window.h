#pragma once

#include "control/secondary_window.h"

#include <array>

class PictureTile;
class QLabel;
class QLineEdit;
class QPushButton;

// "Choix des Mires TV": the test card the ATV transmitter shows, and the
// remote video encoder.
class TForm14 : public SecondaryWindow
{
    Q_OBJECT
public:
    static constexpr int TestCardCount = 11;

    explicit TForm14(QWidget *parent = nullptr);

    std::array<PictureTile *, TestCardCount> testCards{};  // Image1 .. Image11
    QLabel *callSignCard;
    QLabel *weatherCard;
    QLineEdit *Edit1;          // encoder address after "mms://"
    QPushButton *okButton;
    QPushButton *startButton;  // "Marche"
    QPushButton *stopButton;   // "Arrêt    "
    QPushButton *quitButton;
};
