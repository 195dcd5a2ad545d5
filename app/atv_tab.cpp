/*
 * Builds the ATV relay tab as three side-by-side columns: the video sources, the routing matrix
 * and the transmitter. The constructor calls buildSources, buildMatrix and buildEmission once each
 * and places their results with stretch factors 3, 2 and 2. Each builder stores the widgets it
 * creates in the public members declared in the header, so other code reaches them by member.
 * receiverGroup, newShape and newRoute factor out the repeated antenna-and-level groups and
 * coloured blocks. No signal is connected in this file: it only creates, names and places widgets.
 */
#include "app/atv_tab.h"

#include "control/instrument_setup.h"
#include "control/fixed_text_size.h"
#include "control/named_widget.h"
#include "widgets/panel_colours.h"
#include "control/picture_tile.h"
#include "widgets/arrow_line.h"
#include "widgets/shape_block.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace PanelColours;

namespace {

// Creates a coloured block under parent and gives it the spoken name a screen reader announces,
// because a block of colour carries no text of its own.
ShapeBlock *newShape(QWidget *parent, const char *name, const QColor &colour, const QString &accessibleText)
{
    auto *shape = namedChild<ShapeBlock>(parent, name);
    shape->setBrushColor(colour);
    shape->setAccessibleName(accessibleText);
    return shape;
}

// Route blocks are lime horizontal strips, 5 pixels high and at least 24 wide. All six share one
// accessible name, so a screen reader hears the same words for each.
ShapeBlock *newRoute(QWidget *parent, const char *name)
{
    auto *route = newShape(parent, name, lime, QStringLiteral("Route de la matrice"));
    route->setFixedHeight(5);
    route->setMinimumWidth(24);
    return route;
}

} // namespace

AtvTab::AtvTab(QWidget *parent)
    : QWidget(parent)
{
    // Spare width is shared 3:2:2, so with 700 spare pixels the sources get about 300 and the
    // matrix and emission columns about 200 each.
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(buildSources(), 3);
    layout->addWidget(buildMatrix(), 2);
    layout->addWidget(buildEmission(), 2);
}

// Builds one receiver group: an antenna picture that takes the row's spare width (stretch 1)
// beside a level label that starts as a placeholder. picture and label are references to the
// caller's members, so the new widgets land straight in the right fields. The picture's accessible
// name is "Réception " followed by the trimmed title.
QGroupBox *AtvTab::receiverGroup(const QString &title, const char *pictureName, PictureTile *&picture,
                                 const char *labelName, QLabel *&label)
{
    auto *group = new QGroupBox(title, this);
    picture = namedChild<PictureTile>(group, pictureName, PanelPicture::Antenna,
                                      QStringLiteral("Réception ") + title.trimmed());
    label = namedChild<QLabel>(group, labelName, QStringLiteral("????"));
    label->setAccessibleDescription(QStringLiteral("Niveau reçu"));
    auto *row = new QHBoxLayout(group);
    row->addWidget(picture, 1);
    row->addWidget(label);
    return group;
}

QWidget *AtvTab::buildSources()
{
    auto *column = new QWidget(this);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *pc = new QGroupBox(QStringLiteral("PC "), column);
    Image1 = namedChild<PictureTile>(pc, "Image1", PanelPicture::Computer, QStringLiteral("Choix des mires TV"));
    (new QHBoxLayout(pc))->addWidget(Image1);

    // The 438.5 MHz picture sits on a frame that turns red while the receiver is active.
    auto *rx438 = new QGroupBox(QStringLiteral("RX 438.5 Mhz"), column);
    // Unlike receiverGroup, the picture is not put straight into the group. Shape67 is the row's
    // first item and holds Image2 in its own layout with a 4-pixel border, so the block's colour
    // shows as a frame around the picture.
    Shape67 = newShape(rx438, "Shape67", white, QStringLiteral("Récepteur 438.5 Mhz actif"));
    Image2 = namedChild<PictureTile>(Shape67, "Image2", PanelPicture::Antenna, QStringLiteral("Réception 438.5 Mhz"));
    auto *frame = new QHBoxLayout(Shape67);
    frame->setContentsMargins(4, 4, 4, 4);
    frame->addWidget(Image2);
    Label1 = namedChild<QLabel>(rx438, "Label1", QStringLiteral("????"));
    Label1->setAccessibleDescription(QStringLiteral("Niveau reçu"));
    fixTextSize(Label1, QStringLiteral("-000 dBm"));
    auto *rx438Row = new QHBoxLayout(rx438);
    rx438Row->addWidget(Shape67, 1);
    rx438Row->addWidget(Label1);

    // The two other receivers need no frame, so their members are filled through receiverGroup's
    // reference parameters.
    auto *rx2345 = receiverGroup(QStringLiteral("RX 2345 Mhz"), "Image5", Image5, "Label5", Label5);
    auto *rx10 = receiverGroup(QStringLiteral("RX 10.450 Ghz"), "Image6", Image6, "Label6", Label6);

    auto *cameras = new QGroupBox(QStringLiteral("Caméras en Local "), column);
    // Shape82 frames the camera picture the same way Shape67 frames the 438.5 MHz one, but it
    // starts navy (0, 0, 128) instead of white.
    Shape82 = newShape(cameras, "Shape82", QColor(0, 0, 128), QStringLiteral("Caméras en local"));
    Image7 = namedChild<PictureTile>(Shape82, "Image7", PanelPicture::Camera, QStringLiteral("Caméras en local"));
    auto *cameraFrame = new QHBoxLayout(Shape82);
    cameraFrame->setContentsMargins(4, 4, 4, 4);
    cameraFrame->addWidget(Image7);
    (new QHBoxLayout(cameras))->addWidget(Shape82);

    auto *quad = new QGroupBox(QStringLiteral("Quad "), column);
    // Four blocks sit in a 2×2 grid with 2-pixel gaps: lime and red in the top row, blue and white
    // in the bottom row. All four share one accessible name.
    Shape100 = newShape(quad, "Shape100", lime, QStringLiteral("Quad vidéo"));
    Shape101 = newShape(quad, "Shape101", red, QStringLiteral("Quad vidéo"));
    Shape103 = newShape(quad, "Shape103", blue, QStringLiteral("Quad vidéo"));
    Shape105 = newShape(quad, "Shape105", white, QStringLiteral("Quad vidéo"));
    auto *quadGrid = new QGridLayout(quad);
    quadGrid->setSpacing(2);
    quadGrid->addWidget(Shape100, 0, 0);
    quadGrid->addWidget(Shape101, 0, 1);
    quadGrid->addWidget(Shape103, 1, 0);
    quadGrid->addWidget(Shape105, 1, 1);

    // The list order sets the top-to-bottom order: PC, 438.5 MHz, 2345 MHz, 10.450 GHz, cameras,
    // quad. buildMatrix lists its lamps in the same order, so each lamp lines up with its source.
    for (QGroupBox *group : {pc, rx438, rx2345, rx10, cameras, quad})
        layout->addWidget(group, 1);
    return column;
}

// Column 0 holds one round lamp per source, column 1 its route strip, column 2 a vertical bus
// spanning all six rows, and column 3 the arrow toward the 1255 MHz transmitter.
QGroupBox *AtvTab::buildMatrix()
{
    auto *group = new QGroupBox(QStringLiteral("Matrice"), this);
    // The lambda captures only group, so every lamp is created as its child. Each lamp's
    // accessible name ends with the source it stands for, matching the group titles in
    // buildSources.
    const auto matrixLamp = [group](const char *name, const QString &source) {
        Lamp *lamp = newLamp(group, name, QString(), Lamp::Shape::Round, red, QColor(), Lamp::Mode::Button);
        lamp->setAccessibleName(QStringLiteral("Matrice : ") + source);
        return lamp;
    };
    // The lamps are numbered 11 to 14, then 17 and 18. The freshness binding looks these controls
    // up by exactly these object names.
    AbLED11 = matrixLamp("AbLED11", QStringLiteral("PC"));
    AbLED12 = matrixLamp("AbLED12", QStringLiteral("RX 438.5 Mhz"));
    AbLED13 = matrixLamp("AbLED13", QStringLiteral("RX 2345 Mhz"));
    AbLED14 = matrixLamp("AbLED14", QStringLiteral("RX 10.450 Ghz"));
    AbLED17 = matrixLamp("AbLED17", QStringLiteral("Caméras en Local"));
    AbLED18 = matrixLamp("AbLED18", QStringLiteral("Quad"));
    Shape29 = newRoute(group, "Shape29");
    Shape30 = newRoute(group, "Shape30");
    Shape32 = newRoute(group, "Shape32");
    Shape33 = newRoute(group, "Shape33");
    Shape34 = newRoute(group, "Shape34");
    Shape37 = newRoute(group, "Shape37");
    Shape36 = newShape(group, "Shape36", lime, QStringLiteral("Bus de la matrice"));
    // The bus is 5 pixels wide, as the routes are 5 high, so the bus and the strips have the same
    // thickness.
    Shape36->setFixedWidth(5);
    LMDTechnicalLine3 = namedChild<ArrowLine>(group, "LMDTechnicalLine3");
    LMDTechnicalLine3->setDirection(ArrowLine::Direction::Right);
    LMDTechnicalLine3->setMinimumSize(40, 20);
    LMDTechnicalLine3->setAccessibleName(QStringLiteral("Vers l'émetteur 1255 Mhz"));

    auto *grid = new QGridLayout(group);
    // Zero horizontal spacing lets each route strip in column 1 touch the bus in column 2.
    grid->setHorizontalSpacing(0);
    // Both arrays follow the source order, so row n pairs lamp n with route n, and every row gets
    // equal stretch.
    Lamp *lamps[] = {AbLED11, AbLED12, AbLED13, AbLED14, AbLED17, AbLED18};
    ShapeBlock *routes[] = {Shape29, Shape30, Shape32, Shape33, Shape34, Shape37};
    for (int row = 0; row < 6; ++row) {
        grid->addWidget(lamps[row], row, 0, Qt::AlignCenter);
        grid->addWidget(routes[row], row, 1, Qt::AlignVCenter);
        grid->setRowStretch(row, 1);
    }
    // The bus starts at row 0 and spans 6 rows and 1 column, so it runs alongside all six routes.
    grid->addWidget(Shape36, 0, 2, 6, 1);
    // The arrow spans rows 2 and 3, the middle two of the six, so it leaves the bus at mid-height.
    grid->addWidget(LMDTechnicalLine3, 2, 3, 2, 1, Qt::AlignVCenter);
    // Only columns 1 and 3 stretch, so extra width lengthens the route strips and the arrow while
    // the lamps and the bus keep their size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return group;
}

// Stacks the frequency label, the power bar, the TX/RX button row and the last-action box from top
// to bottom. Only the bar has stretch 1, so it takes the spare height.
QGroupBox *AtvTab::buildEmission()
{
    auto *group = new QGroupBox(QStringLiteral("Emission "), this);
    AbVBar1 = newVerticalBar(group, "AbVBar1", QStringLiteral("Puissance"), 15, QStringLiteral("W"),
                             QStringLiteral("##0.0"));
    Label14 = namedChild<QLabel>(group, "Label14", QStringLiteral("1255 Mhz"));
    AbColBitBtn1 = newColourButton(group, "AbColBitBtn1", QStringLiteral("TX"));
    AbColBitBtn2 = newColourButton(group, "AbColBitBtn2", QStringLiteral("RX"));

    auto *lastAction = new QGroupBox(QStringLiteral("Dernière Action "), group);
    Label3 = namedChild<QLabel>(lastAction, "Label3", QStringLiteral("XXXXX"));
    Label3->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(lastAction))->addWidget(Label3);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AbColBitBtn1);
    buttons->addWidget(AbColBitBtn2);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(Label14, 0, Qt::AlignHCenter);
    layout->addWidget(AbVBar1, 1, Qt::AlignHCenter);
    layout->addLayout(buttons);
    layout->addWidget(lastAction);
    return group;
}
