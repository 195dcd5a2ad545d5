/*
 * Exposes the clock with the clock role. It is named by the shared instrument naming rule, with no
 * caption of its own, and its shown text is given as the value.
 */
#include "widgets/accessible_clock.h"

#include "widgets/clock.h"
#include "widgets/instrument_accessibility.h"

#include <QCoreApplication>

AccessibleClock::AccessibleClock(Clock *clock)
    : QAccessibleWidget(clock, QAccessible::Clock)
{
}

QString AccessibleClock::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name: {
        const QString name = instrumentAccessibleName(*clock(), QString(), enclosingGroupCaption(*clock()));
        // Falls back to "Horloge" when the rule yields an empty name.
        return name.isEmpty() ? QCoreApplication::translate("AccessibleClock", "Horloge") : name;
    }
    case QAccessible::Value:
        return clock()->shownText();
    default:
        return QAccessibleWidget::text(t);
    }
}

Clock *AccessibleClock::clock() const
{
    return static_cast<Clock *>(widget());
}
