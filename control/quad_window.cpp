/*
 * Builds the quad window: a row of twelve keys named Button1 to Button12, small camera pictures
 * under the keys labelled 1 to 4, and a Quitter button that rejects. No key is connected here;
 * keys stays public so the owner can wire them.
 */
#include "control/quad_window.h"

#include "control/picture_tile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TForm16::TForm16(QWidget *parent)
    : SecondaryWindow("TForm16", QStringLiteral("Pilotage du QUAD Vidéo"), TitleButtons::SystemMenu, parent)
{
    // Label k belongs to key k+1, so "1" to "4" fall on indexes 3 to 6, the same columns the
    // camera pictures take below.
    static const char *const labels[KeyCount] = {"Mon B", "MENU", "SELECT", "1", "2", "3",
                                                 "4", "QUAD", "ZOOM", "VCR", "SEQ", "FREEZE"};
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    for (int k = 0; k < KeyCount; ++k) {
        auto *key = new QPushButton(QString::fromLatin1(labels[k]), this);
        key->setObjectName(QStringLiteral("Button%1").arg(k + 1));
        // Keys as narrow as their label, like those of the splitter's front panel.
        key->setMaximumWidth(qMax(52, key->fontMetrics().horizontalAdvance(key->text()) + 24));
        keys[k] = key;
        grid->addWidget(key, 0, k);
    }
    // A small picture under each camera key "1" to "4".
    for (int camera = 0; camera < 4; ++camera) {
        auto *picture = new PictureTile(PanelPicture::Camera, QStringLiteral("Caméra %1").arg(camera + 1), this);
        picture->setFocusPolicy(Qt::NoFocus);
        picture->setMinimumSize(40, 28);
        // Column 3 + camera puts picture 0 under key "1" in column 3 and picture 3 under key "4"
        // in column 6.
        grid->addWidget(picture, 1, 3 + camera);
    }

    quitButton = new QPushButton(QStringLiteral("Quitter"), this);
    quitButton->setObjectName(QStringLiteral("BitBtn1"));
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(quitButton, 0, Qt::AlignRight);
}
