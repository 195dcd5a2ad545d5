/*
 * Makes Enter, and Space when asked, run a control's action by filtering the key presses the
 * control receives. The filter is a child of the control, so it lives and dies with it.
 * letEnterClickButtons walks a widget tree once and fits such a filter to each push button or
 * colour button outside a dialog, and to each lamp in button mode.
 */
#include "views/key_activation.h"

#include "widgets/colour_button.h"
#include "widgets/lamp.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

KeyActivation::KeyActivation(QWidget *target, Keys keys, std::function<void()> action)
    : QObject(target)
    , m_keys(keys)
    , m_action(std::move(action))
{
    // The filter sees each event before the target does, so returning true from eventFilter keeps
    // the key from the control.
    target->installEventFilter(this);
}

void KeyActivation::letEnterClickButtons(QWidget *root)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        const bool pushButton = qobject_cast<QPushButton *>(button) || qobject_cast<ColourButton *>(button);
        // The window is read at this call, so a button moved into a dialog afterwards keeps its
        // filter, and one moved out of a dialog gets none.
        if (pushButton && !qobject_cast<QDialog *>(button->window()))
            new KeyActivation(button, Keys::EnterOnly, [button] { button->click(); });
    }
    for (Lamp *lamp : root->findChildren<Lamp *>()) {
        if (lamp->mode() == Lamp::Mode::Button)
            new KeyActivation(lamp, Keys::EnterOnly, [lamp] { lamp->click(); });
    }
}

bool KeyActivation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool space = key->key() == Qt::Key_Space && m_keys == Keys::SpaceAndEnter;
    // Keypad Enter carries KeypadModifier, so it is masked off and still counts as plain.
    // Shift+Enter, Ctrl+Space and the like fall through to the control.
    const bool plain = (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier;
    if (!(enter || space) || !plain)
        return QObject::eventFilter(watched, event);
    // A held key would repeat the command many times a second.
    if (!key->isAutoRepeat())
        m_action();
    // Auto-repeats are consumed too, so a held key neither reruns the action nor reaches the
    // control.
    return true;
}
