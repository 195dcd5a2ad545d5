#pragma once

#include "control/secondary_window.h"

class ArcMeter;
class ShapeBlock;

// "Réception 438.5 Mhz": a larger view of the 438.5 MHz received level.
class TForm9 : public SecondaryWindow
{
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);

    ArcMeter *Ab120Meter2;
    ShapeBlock *syncBlock;
};
