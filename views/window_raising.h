#pragma once

class QWidget;

// Brings a running panel forward when another start of the program knocks:
// restored if minimised, raised and activated.
void bringForward(QWidget *window);
