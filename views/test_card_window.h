#pragma once

#include "views/secondary_window.h"

#include <functional>

class ClickableLabel;
class QLineEdit;

// "Choix des Mires TV": the test card the ATV transmitter shows, chosen by a
// double-click, and the remote video encoder. The call-sign card shows the
// station call sign as it is at each showing; the encoder address is kept
// between showings.
class TestCardWindow : public SecondaryWindow
{
    Q_OBJECT
public:
    static constexpr int TestCardCount = 11;
    using CallSignSource = std::function<QString()>;

    explicit TestCardWindow(QWidget *parent = nullptr);

    void setCallSignSource(CallSignSource source) { m_callSign = std::move(source); }

signals:
    void testCardChosen(int card);  // 1 to 11
    void callSignCardChosen();
    void weatherCardChosen();
    void encoderReceptionStartRequested();
    void encoderReceptionStopRequested();
    // The address as typed after "mms://".
    void encoderAddressSubmitted(const QString &address);

protected:
    void showEvent(QShowEvent *event) override;

private:
    CallSignSource m_callSign;
    ClickableLabel *m_callSignCard;
    QLineEdit *m_encoderAddressEdit;
};
