#pragma once

#include "control/secondary_window.h"

class QLineEdit;
class QPushButton;

// A window that edits one server address: "Adresse Ip du Relais " (TForm5)
// and "Adresse Ip Audio" (TForm19) share this shape.
class AddressWindow : public SecondaryWindow
{
    Q_OBJECT
public:
    AddressWindow(const char *objectName, const QString &caption, TitleButtons buttons, QWidget *parent);

    QLineEdit *Edit1;
    QPushButton *correctButton;
    QPushButton *cancelButton;
};

class TForm5 : public AddressWindow
{
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);
};

class TForm19 : public AddressWindow
{
    Q_OBJECT
public:
    explicit TForm19(QWidget *parent = nullptr);
};
