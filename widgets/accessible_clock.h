#pragma once

#include <QAccessibleWidget>

class Clock;

// The clock reads out the date and time it shows.
class AccessibleClock : public QAccessibleWidget
{
public:
    explicit AccessibleClock(Clock *clock);

    QString text(QAccessible::Text t) const override;

private:
    Clock *clock() const;
};
