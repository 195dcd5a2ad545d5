#pragma once

#include <functional>

class QObject;

// The user events the panel reacts to, whatever kind of control receives them.
enum class ControlEvent {
    Click,        // a click, or a menu item chosen
    DoubleClick,
    Press,        // any mouse button pressed on it
    Release,      // any mouse button released over it
    TextChange,   // its text changed, whatever changed it
};

// Calls `handler` on `event` of `control`, for every kind of control of the
// panel (buttons, lamps, blocks, pictures, labels, edits, menu items).
// Controls that have no key of their own are made reachable by Tab and react
// to Space and Enter as to the mouse. The connection lives as long as the
// control. Returns false when the control cannot report that event.
bool connectControlEvent(QObject *control, ControlEvent event, std::function<void()> handler);
