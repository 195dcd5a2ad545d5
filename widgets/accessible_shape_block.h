#pragma once

#include <QAccessibleWidget>

class ShapeBlock;

// A synoptic block is named after its group and can be pressed like the mouse would.
class AccessibleShapeBlock : public QAccessibleWidget
{
public:
    explicit AccessibleShapeBlock(ShapeBlock *block);

    QString text(QAccessible::Text t) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    ShapeBlock *block() const;
};
