#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Reports a double-click of the left button on a widget that has no signal
// for it (an edit, a plain label). Owned by the widget it watches; the
// double-click is taken, so it no longer selects text.
class DoubleClickWatch : public QObject
{
    Q_OBJECT
public:
    DoubleClickWatch(QWidget *target, std::function<void()> action);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_action;
};
