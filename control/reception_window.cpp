/*
 * Builds the reception window: a group holding the meter from newReceptionMeter, which takes any
 * extra height, above a row with the synchro caption and a small white block. The meter and the
 * block stay public so the owner can update them.
 */
#include "control/reception_window.h"

#include "control/instrument_setup.h"
#include "widgets/shape_block.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TForm9::TForm9(QWidget *parent)
    : SecondaryWindow("TForm9", QStringLiteral("Réception 438.5 Mhz"), TitleButtons::SystemMenu, parent)
{
    auto *field = new QGroupBox(QStringLiteral("Champ Reçu "), this);
    Ab120Meter2 = newReceptionMeter(field, "Ab120Meter2");
    Ab120Meter2->setMinimumSize(240, 180);
    (new QVBoxLayout(field))->addWidget(Ab120Meter2);

    auto *sync = new QGroupBox(this);
    auto *caption = new QLabel(QStringLiteral("Réception de la Synchro :"), sync);
    syncBlock = new ShapeBlock(sync);
    syncBlock->setObjectName(QStringLiteral("Shape1"));
    syncBlock->setBrushColor(Qt::white);
    syncBlock->setFixedSize(40, 20);
    // The block has no text of its own, so it borrows the caption's text as its accessible name.
    syncBlock->setAccessibleName(caption->text());
    auto *row = new QHBoxLayout(sync);
    row->addWidget(caption);
    row->addWidget(syncBlock);
    row->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(field, 1);
    layout->addWidget(sync);
}
