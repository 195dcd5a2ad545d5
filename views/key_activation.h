#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Lets the keyboard do what the mouse does on a control: Enter (and Space
// where the control has no use of its own for it) runs the action. Owned by
// the control it watches.
class KeyActivation : public QObject
{
    Q_OBJECT
public:
    enum class Keys { EnterOnly, SpaceAndEnter };

    KeyActivation(QWidget *target, Keys keys, std::function<void()> action);

    // Enter clicks every push button and every button lamp under `root` that
    // Enter would not click already (a dialog's buttons have it of their own).
    static void letEnterClickButtons(QWidget *root);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Keys m_keys;
    std::function<void()> m_action;
};
