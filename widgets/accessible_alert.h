#pragma once

#include <QAccessibleWidget>

class AlertLabel;

// An alert label reads as an alert: screen readers speak an alert's text as
// soon as it shows.
class AccessibleAlert : public QAccessibleWidget
{
public:
    explicit AccessibleAlert(AlertLabel *label);

    QString text(QAccessible::Text t) const override;
};
