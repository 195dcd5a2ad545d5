#pragma once

#include "control/secondary_window.h"

#include <array>
#include <functional>

class ClickableLabel;
class PictureTile;
class QLineEdit;
class QPushButton;

// "Choix des Mires TV": the test card the ATV transmitter shows, and the
// remote video encoder. The call-sign card shows the station call sign as it
// is at each showing; the encoder address is kept between showings.
class TForm14 : public SecondaryWindow
{
    Q_OBJECT
public:
    static constexpr int TestCardCount = 11;
    using CallSignSource = std::function<QString()>;

    explicit TForm14(QWidget *parent = nullptr);

    void setCallSignSource(CallSignSource source) { m_callSign = std::move(source); }

    std::array<PictureTile *, TestCardCount> testCards{};  // Image1 .. Image11
    ClickableLabel *callSignCard;  // Label1
    ClickableLabel *weatherCard;   // Label2, "METEO"
    QLineEdit *Edit1;              // encoder address after "mms://"
    QPushButton *okButton;         // Button1
    QPushButton *startButton;      // Button2, "Marche"
    QPushButton *stopButton;       // Button3, "Arrêt    "
    QPushButton *quitButton;       // BitBtn1

protected:
    void showEvent(QShowEvent *event) override;

private:
    CallSignSource m_callSign;
};
