#pragma once

#include "views/secondary_window.h"

#include <optional>

class ArcMeter;

// "Réception 438.5 Mhz": a larger view of the 438.5 MHz received level.
class ReceptionWindow : public SecondaryWindow
{
    Q_OBJECT
public:
    explicit ReceptionWindow(QWidget *parent = nullptr);

    // `dBm` is empty when the characters did not read as a number: the
    // caption shows them and the pointer stays.
    void showReceivedLevel(const QString &caption, std::optional<int> dBm);

private:
    ArcMeter *m_levelMeter;
};
