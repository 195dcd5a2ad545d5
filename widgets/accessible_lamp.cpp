/*
 * Exposes a lamp as a push button in button mode and as static text otherwise. Its lit state is
 * spoken both in the name and as the value, and Press is offered only for an enabled lamp in
 * button mode.
 */
#include "widgets/accessible_lamp.h"

#include "widgets/instrument_accessibility.h"
#include "widgets/lamp.h"

#include <QCoreApplication>

AccessibleLamp::AccessibleLamp(Lamp *lamp)
    : QAccessibleWidget(lamp, QAccessible::Indicator)
{
}

QAccessible::Role AccessibleLamp::role() const
{
    // The role follows the mode each time it is asked, overriding the Indicator role given at
    // construction.
    return lamp()->mode() == Lamp::Mode::Button ? QAccessible::Button : QAccessible::StaticText;
}

QString AccessibleLamp::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        // The name is the instrument name, a comma and then the state, for example "…, allumé", so
        // the state is spoken with the name and a change of state renames the lamp.
        return instrumentAccessibleName(*lamp(), lamp()->caption(), lamp()->groupCaption()) + QStringLiteral(", ")
               + text(QAccessible::Value);
    case QAccessible::Value:
        return lamp()->isChecked() ? QCoreApplication::translate("AccessibleLamp", "allumé") : QCoreApplication::translate("AccessibleLamp", "éteint");
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccessibleLamp::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    // The program sets a lamp, the user never toggles it: a lit button
    // lamp reads as pressed, an indicator as checked.
    if (lamp()->mode() == Lamp::Mode::Button) {
        st.pressed = lamp()->isChecked();
    } else {
        st.checkable = true;
        st.checked = lamp()->isChecked();
        st.readOnly = true;
    }
    return st;
}

QStringList AccessibleLamp::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    // A disabled lamp or an indicator offers only the base actions.
    if (lamp()->mode() == Lamp::Mode::Button && lamp()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void AccessibleLamp::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        lamp()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

Lamp *AccessibleLamp::lamp() const
{
    return static_cast<Lamp *>(widget());
}
