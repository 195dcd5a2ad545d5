/*
 * An event filter, parented to the widget it watches so that it lives and dies with it. It runs
 * the action on a left double-click.
 */
#include "views/double_click_watch.h"

#include <QMouseEvent>
#include <QWidget>

DoubleClickWatch::DoubleClickWatch(QWidget *target, std::function<void()> action)
    : QObject(target)
    , m_action(std::move(action))
{
    target->installEventFilter(this);
}

bool DoubleClickWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        m_action();
        // Returning true consumes the event, so the widget never sees it. Double-clicks with other
        // buttons pass through unchanged.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
