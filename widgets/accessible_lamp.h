#pragma once

#include <QAccessibleWidget>

class Lamp;

// A lamp reads as a checkable indicator, "allumé" or "éteint"; one in button mode can be pressed.
class AccessibleLamp : public QAccessibleWidget
{
public:
    explicit AccessibleLamp(Lamp *lamp);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    Lamp *lamp() const;
};
