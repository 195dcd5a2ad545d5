#pragma once

#include "control/secondary_window.h"

class QLabel;
class QPushButton;

// "A Propos de ..": the panel's version and where updates are published.
class TForm7 : public SecondaryWindow
{
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);

    QLabel *versionLabel;
    QPushButton *okButton;
};
