#pragma once

#include "views/secondary_window.h"

// "Pilotage du QUAD Vidéo": the twelve keys of the video quad splitter, each
// pressed on the site's splitter by a click.
class QuadWindow : public SecondaryWindow
{
    Q_OBJECT
public:
    static constexpr int KeyCount = 12;

    explicit QuadWindow(QWidget *parent = nullptr);

signals:
    // 1 ("Mon B") to 12 ("FREEZE").
    void keyPressed(int key);
};
