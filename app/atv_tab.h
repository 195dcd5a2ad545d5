#pragma once

#include <QWidget>

class ArrowLine;
class ColourButton;
class Lamp;
class PictureTile;
class ShapeBlock;
class VerticalBar;
class QGroupBox;
class QLabel;

// Tab "Relais ATV": the video sources on the left, the matrix with one lamp
// per routable source in the middle, the 1255 MHz transmitter on the right.
class AtvTab : public QWidget
{
    Q_OBJECT
public:
    explicit AtvTab(QWidget *parent = nullptr);

    // Sources
    PictureTile *Image1;               // "PC "
    ShapeBlock *Shape67;               // frame of the 438.5 MHz picture
    PictureTile *Image2;
    QLabel *Label1;
    PictureTile *Image5;               // "RX 2345 Mhz"
    QLabel *Label5;
    PictureTile *Image6;               // "RX 10.450 Ghz"
    QLabel *Label6;
    ShapeBlock *Shape82;               // "Caméras en Local "
    PictureTile *Image7;
    ShapeBlock *Shape100;              // "Quad "
    ShapeBlock *Shape101;
    ShapeBlock *Shape103;
    ShapeBlock *Shape105;
    // "Matrice"
    Lamp *AbLED11;
    Lamp *AbLED12;
    Lamp *AbLED13;
    Lamp *AbLED14;
    Lamp *AbLED17;
    Lamp *AbLED18;
    ShapeBlock *Shape29;
    ShapeBlock *Shape30;
    ShapeBlock *Shape32;
    ShapeBlock *Shape33;
    ShapeBlock *Shape34;
    ShapeBlock *Shape36;
    ShapeBlock *Shape37;
    ArrowLine *LMDTechnicalLine3;
    // "Emission "
    VerticalBar *AbVBar1;
    QLabel *Label14;
    ColourButton *AbColBitBtn1;
    ColourButton *AbColBitBtn2;
    QLabel *Label3;

private:
    QWidget *buildSources();
    QGroupBox *buildMatrix();
    QGroupBox *buildEmission();
    QGroupBox *receiverGroup(const QString &title, const char *pictureName, PictureTile *&picture,
                             const char *labelName, QLabel *&label);
};
