/*
 * Exposes a synoptic block as a graphic named by its group. While the block is enabled, it offers
 * a Press action that clicks the block as the mouse would.
 */
#include "widgets/accessible_shape_block.h"

#include "widgets/instrument_accessibility.h"
#include "widgets/shape_block.h"

AccessibleShapeBlock::AccessibleShapeBlock(ShapeBlock *block)
    : QAccessibleWidget(block, QAccessible::Graphic)
{
}

QString AccessibleShapeBlock::text(QAccessible::Text t) const
{
    // No caption of its own is passed, so the group caption is all the shared naming rule has to
    // work with.
    if (t == QAccessible::Name)
        return instrumentAccessibleName(*block(), QString(), block()->groupCaption());
    return QAccessibleWidget::text(t);
}

QStringList AccessibleShapeBlock::actionNames() const
{
    QStringList names = QAccessibleWidget::actionNames();
    if (block()->isEnabled())
        names.prepend(pressAction());
    return names;
}

void AccessibleShapeBlock::doAction(const QString &actionName)
{
    if (actionName == pressAction())
        block()->click();
    else
        QAccessibleWidget::doAction(actionName);
}

ShapeBlock *AccessibleShapeBlock::block() const
{
    return static_cast<ShapeBlock *>(widget());
}
