#pragma once

#include "control/control_events.h"

#include <QString>

#include <vector>

// The controls of the main window that only open a secondary window, as data.
enum class OpenerPreparation {
    None,
    CallSignIntoIdentityWindow,  // the station call sign is written into the call-sign edit first
};

struct Opener
{
    QString control;   // object name within the main window
    ControlEvent event;
    QString window;    // object name of the window it opens, modally
    OpenerPreparation preparation;
};

const std::vector<Opener> &openerTable();
