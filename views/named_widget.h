#pragma once

#include <QWidget>
#include <utility>

// Creates a child widget owned by its Qt parent and gives it the object name
// by which the rest of the panel and the tests find it.
template <class W, class... Args>
W *namedChild(QWidget *parent, const char *objectName, Args &&...args)
{
    auto *widget = new W(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(objectName));
    return widget;
}
