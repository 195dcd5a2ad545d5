/*
 * Lays out the reception window: a group holding the reception meter, which takes the window's
 * extra height, above a row with the sync caption and a white ShapeBlock. showReceivedLevel passes
 * values to the meter.
 */
#include "views/reception_window.h"

#include "views/instrument_setup.h"
#include "views/named_widget.h"
#include "widgets/shape_block.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ReceptionWindow::ReceptionWindow(QWidget *parent)
    : SecondaryWindow("TForm9", tr("Réception 438.5 Mhz"), TitleButtons::SystemMenu, parent)
{
    auto *field = new QGroupBox(tr("Champ Reçu "), this);
    m_levelMeter = newReceptionMeter(field, "Ab120Meter2");
    m_levelMeter->setMinimumSize(240, 180);
    (new QVBoxLayout(field))->addWidget(m_levelMeter);

    auto *sync = new QGroupBox(this);
    sync->setAccessibleName(tr("Réception de la Synchro"));
    auto *caption = new QLabel(tr("Réception de la Synchro :"), sync);
    auto *syncBlock = namedChild<ShapeBlock>(sync, "Shape1");
    syncBlock->setBrushColor(Qt::white);
    syncBlock->setFixedSize(40, 20);
    // The block takes the caption's text as its accessible name, so a screen reader announces it
    // with that caption.
    syncBlock->setAccessibleName(caption->text());
    auto *row = new QHBoxLayout(sync);
    row->addWidget(caption);
    row->addWidget(syncBlock);
    row->addStretch();

    auto *layout = new QVBoxLayout(this);
    // With stretch 1, the meter's group gets all the extra height, and the sync row keeps its
    // natural height.
    layout->addWidget(field, 1);
    layout->addWidget(sync);
}

void ReceptionWindow::showReceivedLevel(const QString &caption, std::optional<int> dBm)
{
    m_levelMeter->setCaption(caption);
    // With no value, only the caption changes and the meter keeps its last reading.
    if (dBm)
        m_levelMeter->setValue(*dBm);
}
