#pragma once

#include <QPixmap>

// The pictures of the panel, drawn by the panel itself.
enum class PanelPicture {
    Computer,     // the "PC " source
    Antenna,      // a receiver source
    Camera,       // local cameras
    TestCard,     // a TV test card; the variant is the card number from 0 (see test_card_patterns.h)
    Encoder,      // the video encoder
};

// A picture of the given kind at the given logical size for the given pixel ratio.
// `variant` changes colours or details between pictures of the same kind (test card n).
QPixmap drawPanelPicture(PanelPicture kind, QSize size, qreal devicePixelRatio = 1.0, int variant = 0);
