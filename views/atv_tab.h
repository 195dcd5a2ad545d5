#pragma once

#include <QWidget>

#include <array>

class ColourButton;
class Lamp;
class PictureTile;
class ShapeBlock;
class ValueLabel;
class VerticalBar;
class QGroupBox;
class QLabel;

// Tab "Relais ATV": the video sources on the left, the matrix with one lamp
// per routable source in the middle, the 1255 MHz transmitter on the right.
// The sources open the windows that drive them.
class AtvTab : public QWidget
{
    Q_OBJECT
public:
    explicit AtvTab(QWidget *parent = nullptr);

    void showReceiverActive(bool active);
    // The 438.5 MHz level as the site wrote it, in dBm.
    void showReceivedLevel(const QString &text);
    void showTransmitPower(double powerW);
    // Lights the lamp of the input alone; an input without a lamp (5, 6) puts them all out.
    void showMatrixInput(int input);

signals:
    void transmissionRequested();
    void receptionRequested();
    void matrixInputChosen(int input);
    void testCardWindowRequested();
    void receptionWindowRequested();
    void localCamerasWindowRequested();
    void quadWindowRequested();

private:
    QWidget *buildSources();
    QGroupBox *buildMatrix();
    QGroupBox *buildEmission();
    QGroupBox *receiverGroup(const QString &title, const char *pictureName, const char *labelName);

    // The matrix inputs that have a lamp, top to bottom.
    static constexpr std::array<int, 6> LampInputs{1, 2, 3, 4, 7, 8};

    ShapeBlock *m_receiverFrame;
    ValueLabel *m_receivedLevelLabel;
    std::array<Lamp *, LampInputs.size()> m_matrixLamps{};
    VerticalBar *m_transmitPowerBar;
};
