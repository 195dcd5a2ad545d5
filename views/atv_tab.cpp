/*
 * Builds the "Relais ATV" tab as three columns (sources, matrix, transmitter) and turns clicks on
 * its pictures, shapes, lamps and buttons into the tab's signals. The tab acts on nothing itself:
 * the show* methods are how the caller pushes site state back in. Those methods write through
 * members that only buildSources, buildMatrix and buildEmission set, so all three builders must
 * have run first, as the constructor makes sure. The matrix lamps are tied to LampInputs by index,
 * so the input numbers travel through the tab and the row positions never do.
 */
#include "views/atv_tab.h"

#include "views/control_events.h"
#include "views/fixed_text_size.h"
#include "views/instrument_setup.h"
#include "views/named_widget.h"
#include "views/picture_tile.h"
#include "views/value_label.h"
#include "widgets/arrow_line.h"
#include "widgets/panel_colours.h"
#include "widgets/shape_block.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace PanelColours;

namespace {

// Makes a named ShapeBlock child with its fill colour and a spoken name. Every coloured block of
// the tab goes through here: frames, routes, the bus and the quad quarters.
ShapeBlock *newShape(QWidget *parent, const char *name, const QColor &colour, const QString &accessibleText)
{
    auto *shape = namedChild<ShapeBlock>(parent, name);
    shape->setBrushColor(colour);
    shape->setAccessibleName(accessibleText);
    return shape;
}

// A lime bar 5 px high and at least 24 px wide. It joins a matrix lamp to the vertical bus.
ShapeBlock *newRoute(QWidget *parent, const char *name)
{
    auto *route = newShape(parent, name, lime, QCoreApplication::translate("AtvTab", "Route de la matrice"));
    route->setFixedHeight(5);
    route->setMinimumWidth(24);
    return route;
}

} // namespace

// The stretch factors 3, 2, 2 give the sources column three parts of any spare width for every two
// that each of the other columns gets.
AtvTab::AtvTab(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(buildSources(), 3);
    layout->addWidget(buildMatrix(), 2);
    layout->addWidget(buildEmission(), 2);
}

// Red while the receiver is active, white at rest. White is also the colour the frame is built
// with, so the tab starts in the at-rest state.
void AtvTab::showReceiverActive(bool active)
{
    m_receiverFrame->setBrushColor(active ? red : white);
    // The frame's colour is all a sighted operator sees of it: a screen reader hears it said.
    m_receiverFrame->setAccessibleName(active ? tr("Récepteur 438.5 Mhz, actif")
                                              : tr("Récepteur 438.5 Mhz, au repos"));
}

// The text is shown as the site sent it, with the unit appended: "-87" becomes "-87 dBm". The
// label's width was fixed in buildSources to fit "-000 dBm".
void AtvTab::showReceivedLevel(const QString &text)
{
    m_receivedLevelLabel->setValue(text + QStringLiteral(" dBm"));
}

// Hands the watt value to the bar built in buildEmission.
void AtvTab::showTransmitPower(double powerW)
{
    m_transmitPowerBar->setValue(powerW);
}

// Each lamp is checked exactly when its input equals the one given. Input 7 lights the fifth lamp
// (index 4). Input 5 matches no entry of LampInputs, so every lamp goes out.
void AtvTab::showMatrixInput(int input)
{
    for (std::size_t k = 0; k < LampInputs.size(); ++k)
        m_matrixLamps[k]->setChecked(LampInputs[k] == input);
}

QGroupBox *AtvTab::receiverGroup(const QString &title, const char *pictureName, const char *labelName)
{
    auto *group = new QGroupBox(title, this);
    auto *picture = namedChild<PictureTile>(group, pictureName, PanelPicture::Antenna,
                                            tr("Réception %1").arg(title.trimmed()));
    connectControlEvent(picture, ControlEvent::Click, [this] { emit receptionWindowRequested(); });
    auto *label = namedChild<ValueLabel>(group, labelName, tr("Niveau reçu, %1 :").arg(title.trimmed()),
                                         QStringLiteral("????"));
    auto *row = new QHBoxLayout(group);
    row->addWidget(picture, 1);
    row->addWidget(label);
    return group;
}

// The left column: six groups stacked with equal stretch and no outer margins.
QWidget *AtvTab::buildSources()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // Clicking the computer picture asks for the test-card window.
    auto *pc = new QGroupBox(tr("PC "), column);
    auto *computer =
        namedChild<PictureTile>(pc, "Image1", PanelPicture::Computer, tr("Choix des mires TV"));
    connectControlEvent(computer, ControlEvent::Click, [this] { emit testCardWindowRequested(); });
    (new QHBoxLayout(pc))->addWidget(computer);

    // The 438.5 MHz picture sits on a frame that turns red while the receiver is active.
    auto *rx438 = new QGroupBox(QStringLiteral("RX 438.5 Mhz"), column);
    // The antenna picture is a child of the frame, and the frame's 4 px layout margins leave a
    // border of its colour visible around the picture. That border is how the red/white state of
    // showReceiverActive shows.
    m_receiverFrame = newShape(rx438, "Shape67", white, tr("Récepteur 438.5 Mhz, au repos"));
    auto *antenna = namedChild<PictureTile>(m_receiverFrame, "Image2", PanelPicture::Antenna,
                                            tr("Réception 438.5 Mhz"));
    connectControlEvent(antenna, ControlEvent::Click, [this] { emit receptionWindowRequested(); });
    auto *frame = new QHBoxLayout(m_receiverFrame);
    frame->setContentsMargins(4, 4, 4, 4);
    frame->addWidget(antenna);
    m_receivedLevelLabel = namedChild<ValueLabel>(rx438, "Label1", tr("Niveau reçu, RX 438.5 Mhz :"),
                                                  QStringLiteral("????"));
    // The label's size is fixed to the widest expected text, so a new level repaints the label
    // alone.
    fixTextSize(m_receivedLevelLabel, QStringLiteral("-000 dBm"));
    auto *rx438Row = new QHBoxLayout(rx438);
    rx438Row->addWidget(m_receiverFrame, 1);
    rx438Row->addWidget(m_receivedLevelLabel);

    // The other two receivers share one shape, built by receiverGroup with their own object names.
    auto *rx2345 = receiverGroup(QStringLiteral("RX 2345 Mhz"), "Image5", "Label5");
    auto *rx10 = receiverGroup(QStringLiteral("RX 10.450 Ghz"), "Image6", "Label6");

    // The cameras open on a release, the quad on a press, of any mouse button.
    auto *cameras = new QGroupBox(tr("Caméras en Local "), column);
    // Both the navy frame and the camera picture inside it open the local-cameras window, on a
    // mouse release.
    auto *cameraFrame = newShape(cameras, "Shape82", QColor(0, 0, 128), tr("Caméras en local"));
    auto *camera = namedChild<PictureTile>(cameraFrame, "Image7", PanelPicture::Camera,
                                           tr("Caméras en local"));
    // The casts give the braced list a single element type, QWidget *, so the loop can walk it.
    for (QWidget *opener : {static_cast<QWidget *>(cameraFrame), static_cast<QWidget *>(camera)})
        connectControlEvent(opener, ControlEvent::Release, [this] { emit localCamerasWindowRequested(); });
    auto *cameraLayout = new QHBoxLayout(cameraFrame);
    cameraLayout->setContentsMargins(4, 4, 4, 4);
    cameraLayout->addWidget(camera);
    (new QHBoxLayout(cameras))->addWidget(cameraFrame);

    // Four coloured quarters in a 2×2 grid. Row k / 2 and column k % 2 place k = 0..3 at (0,0)
    // lime, (0,1) red, (1,0) blue, (1,1) white. A press on any quarter asks for the quad window.
    auto *quad = new QGroupBox(tr("Quad "), column);
    auto *quadGrid = new QGridLayout(quad);
    quadGrid->setSpacing(2);
    const std::array<std::pair<const char *, QColor>, 4> quarters{{
        {"Shape100", lime}, {"Shape101", red}, {"Shape103", blue}, {"Shape105", white}}};
    for (int k = 0; k < 4; ++k) {
        ShapeBlock *quarter = newShape(quad, quarters[std::size_t(k)].first, quarters[std::size_t(k)].second,
                                       tr("Quad vidéo"));
        connectControlEvent(quarter, ControlEvent::Press, [this] { emit quadWindowRequested(); });
        quadGrid->addWidget(quarter, k / 2, k % 2);
    }

    // Every source group gets the same stretch, 1.
    for (QGroupBox *group : {pc, rx438, rx2345, rx10, cameras, quad})
        layout->addWidget(group, 1);
    return column;
}

// Lays out one row per entry of LampInputs: the lamp in column 0, its route in column 1, a bus
// spanning all rows in column 2, and the arrow to the transmitter in column 3. Rows are indexed
// the same way in lampNames, routeNames, sources and m_matrixLamps, so all four must keep the
// order of LampInputs.
QGroupBox *AtvTab::buildMatrix()
{
    auto *group = new QGroupBox(tr("Matrice"), this);
    // Each name table holds one entry per matrix input, in LampInputs order.
    static const char *const lampNames[LampInputs.size()] = {"AbLED11", "AbLED12", "AbLED13",
                                                             "AbLED14", "AbLED17", "AbLED18"};
    static const char *const routeNames[LampInputs.size()] = {"Shape29", "Shape30", "Shape32",
                                                              "Shape33", "Shape34", "Shape37"};
    const QString sources[LampInputs.size()] = {QStringLiteral("PC"),           QStringLiteral("RX 438.5 Mhz"),
                                                QStringLiteral("RX 2345 Mhz"),  QStringLiteral("RX 10.450 Ghz"),
                                                tr("Caméras en Local"), tr("Quad")};
    auto *grid = new QGridLayout(group);
    grid->setHorizontalSpacing(0);
    for (std::size_t row = 0; row < LampInputs.size(); ++row) {
        Lamp *lamp = newLamp(group, lampNames[row], QString(), Lamp::Shape::Round, red, QColor(), Lamp::Mode::Button);
        lamp->setAccessibleName(tr("Matrice : ") + sources[row]);
        // The lambda captures the input number, not the row: the fifth lamp emits 7, not 4.
        connect(lamp, &Lamp::clicked, this, [this, input = LampInputs[row]] { emit matrixInputChosen(input); });
        m_matrixLamps[row] = lamp;
        grid->addWidget(lamp, int(row), 0, Qt::AlignCenter);
        grid->addWidget(newRoute(group, routeNames[row]), int(row), 1, Qt::AlignVCenter);
        // Equal row stretch keeps the six lamps evenly spaced along the bus.
        grid->setRowStretch(int(row), 1);
    }
    auto *bus = newShape(group, "Shape36", lime, tr("Bus de la matrice"));
    bus->setFixedWidth(5);
    auto *toTransmitter = namedChild<ArrowLine>(group, "LMDTechnicalLine3");
    toTransmitter->setDirection(ArrowLine::Direction::Right);
    toTransmitter->setMinimumSize(40, 20);
    toTransmitter->setAccessibleName(tr("Vers l'émetteur 1255 Mhz"));
    // The bus spans rows 0 to 5. The arrow spans rows 2 and 3, so it leaves from the middle of the
    // bus. Columns 1 and 3 absorb the spare width.
    grid->addWidget(bus, 0, 2, 6, 1);
    grid->addWidget(toTransmitter, 2, 3, 2, 1, Qt::AlignVCenter);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

// The transmitter column, top to bottom: the fixed 1255 MHz frequency, the power bar, the TX/RX
// buttons and the last-action box. The buttons only forward their clicks; the tab keys nothing on
// them.
QGroupBox *AtvTab::buildEmission()
{
    auto *group = new QGroupBox(tr("Emission "), this);
    m_transmitPowerBar = newVerticalBar(group, "AbVBar1", tr("Puissance"), 15, QStringLiteral("W"),
                                        QStringLiteral("##0.0"));
    auto *frequency = namedChild<ValueLabel>(group, "Label14", tr("Fréquence d'émission :"),
                                             QStringLiteral("1255 Mhz"));
    auto *transmitButton = newColourButton(group, "AbColBitBtn1", QStringLiteral("TX"));
    auto *receiveButton = newColourButton(group, "AbColBitBtn2", QStringLiteral("RX"));
    // A signal-to-signal connection: each click re-emits directly as the tab's own request signal.
    connect(transmitButton, &ColourButton::clicked, this, &AtvTab::transmissionRequested);
    connect(receiveButton, &ColourButton::clicked, this, &AtvTab::receptionRequested);

    auto *lastAction = new QGroupBox(tr("Dernière Action "), group);
    // Starts as "XXXXX".
    auto *lastActor = namedChild<ValueLabel>(lastAction, "Label3", tr("Dernière Action :"),
                                             QStringLiteral("XXXXX"));
    lastActor->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(lastAction))->addWidget(lastActor);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(transmitButton);
    buttons->addWidget(receiveButton);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(frequency, 0, Qt::AlignHCenter);
    // Only the power bar has stretch, so it takes the column's spare height.
    layout->addWidget(m_transmitPowerBar, 1, Qt::AlignHCenter);
    layout->addLayout(buttons);
    layout->addWidget(lastAction);
    return group;
}
