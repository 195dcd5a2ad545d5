/*
 * Builds the "Caméras en Local" window: one group of four round lamps in button mode, each
 * emitting cameraChosen with its camera number, and a quit button. showSelectedCamera lights the
 * lamp that matches the camera the caller reports, so the lit lamp follows what the caller is told
 * rather than the click itself.
 */
#include "views/local_cameras_window.h"

#include "views/instrument_setup.h"
#include "views/named_widget.h"
#include "widgets/panel_colours.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

LocalCamerasWindow::LocalCamerasWindow(QWidget *parent)
    : SecondaryWindow("TForm17", tr("Caméras en Local"), TitleButtons::None, parent)
{
    auto *group = new QGroupBox(tr("Caméras en Local  "), this);
    static const char *const names[CameraCount] = {"AbDBLED1", "AbDBLED2", "AbDBLED3", "AbDBLED4"};
    const QString captions[CameraCount] = {tr("Labo"), tr("Pylone"),
                                           tr("Local Radio"),
                                           tr("Extérieur (Accès Restreint)")};
    auto *lamps = new QVBoxLayout(group);
    for (int k = 0; k < CameraCount; ++k) {
        Lamp *lamp = newLamp(group, names[k], captions[k], Lamp::Shape::Round, PanelColours::red,
                             PanelColours::aqua, Lamp::Mode::Button);
        lamp->setLampWidth(18);
        lamp->setLampHeight(18);
        // The number is captured by value as k + 1, so the lamps report cameras 1 to 4 rather than
        // their indexes 0 to 3.
        connect(lamp, &Lamp::clicked, this, [this, camera = k + 1] { emit cameraChosen(camera); });
        lamps->addWidget(lamp);
        // Kept in display order, so showSelectedCamera can find a camera's lamp by index.
        m_cameraLamps[std::size_t(k)] = lamp;
    }

    auto *quitButton = namedChild<QPushButton>(this, "BitBtn1", tr("Quitter"));
    // Rejecting ends the modal run that MainWindow::open starts with exec().
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(quitButton, 0, Qt::AlignHCenter);
}

void LocalCamerasWindow::showSelectedCamera(int camera)
{
    // Each lamp is set, not only the chosen one, so the previous choice goes out. A number outside
    // 1 to 4, such as 0, leaves every lamp unlit.
    for (int k = 0; k < CameraCount; ++k)
        m_cameraLamps[std::size_t(k)]->setChecked(k + 1 == camera);
}
