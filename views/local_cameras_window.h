#pragma once

#include "views/secondary_window.h"

#include <array>

class Lamp;

// "Caméras en Local": which local camera the site shows, and the switch: a
// click on a camera's lamp asks the site for it.
class LocalCamerasWindow : public SecondaryWindow
{
    Q_OBJECT
public:
    static constexpr int CameraCount = 4;  // the fourth, outdoors, is behind an access code

    explicit LocalCamerasWindow(QWidget *parent = nullptr);

    // Lights the lamp of camera 1 to 4 alone.
    void showSelectedCamera(int camera);

signals:
    void cameraChosen(int camera);

private:
    std::array<Lamp *, CameraCount> m_cameraLamps{};
};
