#pragma once

#include "control/secondary_window.h"

#include <array>

class QPushButton;

// "Pilotage du QUAD Vidéo": the twelve keys of the video quad splitter.
class TForm16 : public SecondaryWindow
{
    Q_OBJECT
public:
    static constexpr int KeyCount = 12;

    explicit TForm16(QWidget *parent = nullptr);

    std::array<QPushButton *, KeyCount> keys{};  // "Mon B" .. "FREEZE"
    QPushButton *quitButton;
};
