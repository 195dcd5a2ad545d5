#pragma once

#include <QDialog>

// A secondary window of the panel: created once at start-up, hidden, reused
// at every showing, modal when shown.
class SecondaryWindow : public QDialog
{
    Q_OBJECT
public:
    enum class TitleButtons { None, SystemMenu };

    SecondaryWindow(const char *objectName, const QString &caption, TitleButtons buttons, QWidget *parent);
};
