#pragma once

#include <QGroupBox>

#include <array>

class Lamp;
class QLabel;
class QLineEdit;

// Group "Connectés ": the stations connected to the site, one row each, with
// call sign, voice-over-IP lamp and locator.
class StationsPanel : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int RowCount = 22;

    explicit StationsPanel(QWidget *parent = nullptr);

    // Row k (0-based) is Edit(31+k), AbLED(31+k), StaticText(1+k).
    std::array<QLineEdit *, RowCount> callSigns{};
    std::array<Lamp *, RowCount> voipLamps{};
    std::array<QLabel *, RowCount> locators{};
};
