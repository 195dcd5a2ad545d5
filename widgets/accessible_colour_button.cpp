/*
 * Exposes a colour button as a plain push button. Its lit or held-down state reads as pressed and
 * never as checked, and Press is offered as an extra action while the button is enabled.
 */
#include "widgets/accessible_colour_button.h"

#include "widgets/colour_button.h"

#include <QKeySequence>

AccessibleColourButton::AccessibleColourButton(ColourButton *button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

QString AccessibleColourButton::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && button()->accessibleName().isEmpty())
        return QString(button()->text()).remove(u'&');
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleColourButton::state() const
{
    QAccessible::State st = QAccessibleWidget::state();
    st.pressed = button()->isChecked() || button()->isDown();
    // These are cleared after the base state is read, so a checkable button never reports itself
    // as toggled.
    st.checkable = false;
    st.checked = false;
    return st;
}

QStringList AccessibleColourButton::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (button()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void AccessibleColourButton::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        button()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList AccessibleColourButton::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction())
        return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}

ColourButton *AccessibleColourButton::button() const
{
    return static_cast<ColourButton *>(widget());
}
