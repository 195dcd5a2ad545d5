#pragma once

#include <QAccessibleWidget>

class Lamp;

// A lamp reads as a label whose name ends with its state, "allumé" or
// "éteint", so that every screen reader speaks the state with the name and
// hears it change; one in button mode reads as a push button, pressed while
// lit, with "Press" as its action.
class AccessibleLamp : public QAccessibleWidget
{
public:
    explicit AccessibleLamp(Lamp *lamp);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    Lamp *lamp() const;
};
