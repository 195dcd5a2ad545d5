/*
 * Wires one handler to one kind of user event on any panel control. It switches on the event kind,
 * then tries qobject_cast against each known control type; the first match wins, so the order of
 * the tests decides which signal is used. Each connection uses the control itself as its context
 * object, so it ends when the control is destroyed. Controls without keyboard handling of their
 * own get Tab focus and Space/Enter activation through reachableByKeyboard. An unsupported pair of
 * control and event returns false and connects nothing.
 */
#include "views/control_events.h"

#include "views/clickable_label.h"
#include "views/double_click_watch.h"
#include "views/key_activation.h"
#include "views/picture_tile.h"
#include "widgets/lamp.h"
#include "widgets/shape_block.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The keyboard's way to a control that has no key of its own.
void reachableByKeyboard(QWidget *widget, const std::function<void()> &handler)
{
    // StrongFocus lets both Tab and a click give the widget focus. KeyActivation then calls the
    // same handler on Space or Enter, as the header promises.
    widget->setFocusPolicy(Qt::StrongFocus);
    new KeyActivation(widget, KeyActivation::Keys::SpaceAndEnter, handler);
}

bool connectClick(QObject *control, const std::function<void()> &handler)
{
    if (auto *action = qobject_cast<QAction *>(control)) {
        // triggered and clicked carry a bool that the handler does not take, so a lambda drops it.
        QObject::connect(action, &QAction::triggered, action, [handler] { handler(); });
        return true;
    }
    // Buttons and lamps have their own keys (Space; Enter is given to them as a whole).
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        QObject::connect(button, &QAbstractButton::clicked, button, [handler] { handler(); });
        return true;
    }
    if (auto *lamp = qobject_cast<Lamp *>(control)) {
        QObject::connect(lamp, &Lamp::clicked, lamp, handler);
        return true;
    }
    if (auto *picture = qobject_cast<PictureTile *>(control)) {
        QObject::connect(picture, &PictureTile::clicked, picture, handler);
        reachableByKeyboard(picture, handler);
        return true;
    }
    if (auto *block = qobject_cast<ShapeBlock *>(control)) {
        QObject::connect(block, &ShapeBlock::clicked, block, handler);
        reachableByKeyboard(block, handler);
        return true;
    }
    if (auto *label = qobject_cast<ClickableLabel *>(control)) {
        QObject::connect(label, &ClickableLabel::clicked, label, handler);
        reachableByKeyboard(label, handler);
        return true;
    }
    return false;
}

bool connectDoubleClick(QObject *control, const std::function<void()> &handler)
{
    if (auto *picture = qobject_cast<PictureTile *>(control)) {
        QObject::connect(picture, &PictureTile::doubleClicked, picture, handler);
        reachableByKeyboard(picture, handler);
        return true;
    }
    if (auto *label = qobject_cast<ClickableLabel *>(control)) {
        QObject::connect(label, &ClickableLabel::doubleClicked, label, handler);
        reachableByKeyboard(label, handler);
        return true;
    }
    // This catch-all for any other widget must stay after PictureTile and ClickableLabel. Both are
    // widgets too, and testing for QWidget first would give them an event filter instead of their
    // own doubleClicked signal.
    if (auto *widget = qobject_cast<QWidget *>(control)) {
        new DoubleClickWatch(widget, handler);
        reachableByKeyboard(widget, handler);
        return true;
    }
    return false;
}

bool connectMouseButton(QObject *control, ControlEvent event, const std::function<void()> &handler)
{
    // The mouse button argument is dropped, so any button fires the handler. The keyboard path
    // calls the handler directly.
    const auto anyButton = [handler](Qt::MouseButton) { handler(); };
    if (auto *block = qobject_cast<ShapeBlock *>(control)) {
        if (event == ControlEvent::Press)
            QObject::connect(block, &ShapeBlock::pressed, block, anyButton);
        else
            QObject::connect(block, &ShapeBlock::released, block, anyButton);
        reachableByKeyboard(block, handler);
        return true;
    }
    if (auto *picture = qobject_cast<PictureTile *>(control)) {
        if (event == ControlEvent::Press)
            QObject::connect(picture, &PictureTile::pressed, picture, anyButton);
        else
            QObject::connect(picture, &PictureTile::released, picture, anyButton);
        reachableByKeyboard(picture, handler);
        return true;
    }
    return false;
}

bool connectTextChange(QObject *control, const std::function<void()> &handler)
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        QObject::connect(memo, &QPlainTextEdit::textChanged, memo, handler);
        return true;
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        QObject::connect(edit, &QLineEdit::textChanged, edit, [handler](const QString &) { handler(); });
        return true;
    }
    return false;
}

} // namespace

bool connectControlEvent(QObject *control, ControlEvent event, std::function<void()> handler)
{
    // A null control or an empty handler connects nothing.
    if (!control || !handler)
        return false;
    switch (event) {
    case ControlEvent::Click:
        return connectClick(control, handler);
    case ControlEvent::DoubleClick:
        return connectDoubleClick(control, handler);
    case ControlEvent::Press:
    case ControlEvent::Release:
        return connectMouseButton(control, event, handler);
    case ControlEvent::TextChange:
        return connectTextChange(control, handler);
    }
    // Reached only by a value outside the enumerators.
    return false;
}
