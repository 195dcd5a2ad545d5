#pragma once

#include <QLabel>

// A label that a screen reader hears as an alert the moment it shows: one
// announcement, made once, for something the operator must know at once.
class AlertLabel : public QLabel
{
    Q_OBJECT
public:
    explicit AlertLabel(const QString &text, QWidget *parent = nullptr);
};
