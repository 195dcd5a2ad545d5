/*
 * Builds the local cameras window: four round 18-pixel lamps in button mode, one per camera,
 * stacked in a group box above a Quitter button. Nothing is connected to the lamps here; they stay
 * public so the owner can light them and react to them.
 */
#include "control/local_cameras_window.h"

#include "control/instrument_setup.h"
#include "widgets/panel_colours.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

TForm17::TForm17(QWidget *parent)
    : SecondaryWindow("TForm17", QStringLiteral("Caméras en Local"), TitleButtons::None, parent)
{
    auto *group = new QGroupBox(QStringLiteral("Caméras en Local  "), this);
    const auto camera = [group](const char *name, const QString &caption) {
        Lamp *lamp = newLamp(group, name, caption, Lamp::Shape::Round, PanelColours::red, PanelColours::aqua,
                             Lamp::Mode::Button);
        lamp->setLampWidth(18);
        lamp->setLampHeight(18);
        return lamp;
    };
    AbDBLED1 = camera("AbDBLED1", QStringLiteral("Labo"));
    AbDBLED2 = camera("AbDBLED2", QStringLiteral("Pylone"));
    AbDBLED3 = camera("AbDBLED3", QStringLiteral("Local Radio"));
    AbDBLED4 = camera("AbDBLED4", QStringLiteral("Extérieur (Accès Restreint)"));
    auto *lamps = new QVBoxLayout(group);
    for (Lamp *lamp : {AbDBLED1, AbDBLED2, AbDBLED3, AbDBLED4})
        lamps->addWidget(lamp);

    quitButton = new QPushButton(QStringLiteral("Quitter"), this);
    quitButton->setObjectName(QStringLiteral("BitBtn1"));
    // Quitter rejects the dialog, so exec returns Rejected when it is used.
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(quitButton, 0, Qt::AlignHCenter);
}
