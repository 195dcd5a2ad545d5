/*
 * Exposes an alert label with the alert-message role. When the label has no explicit accessible
 * name, its shown text serves as the name.
 */
#include "widgets/accessible_alert.h"

#include "widgets/alert_label.h"

AccessibleAlert::AccessibleAlert(AlertLabel *label)
    : QAccessibleWidget(label, QAccessible::AlertMessage)
{
}

QString AccessibleAlert::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<AlertLabel *>(widget())->text();
    return QAccessibleWidget::text(t);
}
