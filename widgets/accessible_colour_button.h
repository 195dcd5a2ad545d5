#pragma once

#include <QAccessibleWidget>

class ColourButton;

// A colour button reads as the push button it is, with "Press" as its one
// action: its lit state (what the site reported) is spoken as pressed, never
// offered as a toggle, since a click only asks the site.
class AccessibleColourButton : public QAccessibleWidget
{
public:
    explicit AccessibleColourButton(ColourButton *button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    ColourButton *button() const;
};
