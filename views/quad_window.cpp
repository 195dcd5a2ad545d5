/*
 * Builds the quad splitter window: a row of twelve buttons whose clicks emit keyPressed with the
 * key's number from 1, four camera pictures under keys "1" to "4", and a Quitter button that
 * rejects the dialog.
 */
#include "views/quad_window.h"

#include "views/named_widget.h"
#include "views/picture_tile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

QuadWindow::QuadWindow(QWidget *parent)
    : SecondaryWindow("TForm16", tr("Pilotage du QUAD Vidéo"), TitleButtons::SystemMenu, parent)
{
    // Label index k belongs to key number k + 1.
    static const char *const labels[KeyCount] = {"Mon B", "MENU", "SELECT", "1", "2", "3",
                                                 "4", "QUAD", "ZOOM", "VCR", "SEQ", "FREEZE"};
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    for (int k = 0; k < KeyCount; ++k) {
        // This gives the object names Button1 to Button12.
        auto *key = namedChild<QPushButton>(this, qPrintable(QStringLiteral("Button%1").arg(k + 1)),
                                            QString::fromLatin1(labels[k]));
        // Keys as narrow as their label, like those of the splitter's front panel.
        key->setMaximumWidth(qMax(52, key->fontMetrics().horizontalAdvance(key->text()) + 24));
        // The key number is captured by value for each button.
        connect(key, &QPushButton::clicked, this, [this, number = k + 1] { emit keyPressed(number); });
        grid->addWidget(key, 0, k);
    }
    // A small picture under each camera key "1" to "4".
    for (int camera = 0; camera < 4; ++camera) {
        auto *picture = new PictureTile(PanelPicture::Camera, tr("Caméra %1").arg(camera + 1), this);
        // The pictures take no focus, so Tab moves only between the keys.
        picture->setFocusPolicy(Qt::NoFocus);
        picture->setMinimumSize(40, 28);
        // Columns 3 to 6 hold the keys labelled "1" to "4".
        grid->addWidget(picture, 1, 3 + camera);
    }

    auto *quitButton = namedChild<QPushButton>(this, "BitBtn1", tr("Quitter"));
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(quitButton, 0, Qt::AlignRight);
}
