/*
 * Installs, once per process, a QAccessible factory that maps the panel's widget classes to their
 * accessible interfaces, and builds the names those interfaces read out. The factory tries each
 * known class by qobject_cast in a fixed order and returns null for any other object, leaving it
 * to Qt's own interfaces. A name is the widget's explicit accessibleName if set, otherwise its
 * caption joined to the title of the nearest enclosing group box.
 */
#include "widgets/instrument_accessibility.h"

#include "widgets/accessible_clock.h"
#include "widgets/accessible_colour_button.h"
#include "widgets/accessible_instrument.h"
#include "widgets/accessible_lamp.h"
#include "widgets/accessible_shape_block.h"
#include "widgets/analog_instrument.h"
#include "widgets/clock.h"
#include "widgets/colour_button.h"
#include "widgets/lamp.h"
#include "widgets/shape_block.h"

#include <QAccessible>
#include <QGroupBox>

#include <mutex>

namespace {

QString withoutTrailingBlanks(QString text)
{
    // Counts back over whitespace from the end and keeps leading blanks: "Pump 1  " stops at 6 and
    // becomes "Pump 1"; an all-blank text becomes empty.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

// Qt asks with each class name of the object's ancestry, most derived first; answering
// at the first question also covers subclasses made elsewhere (in tests, say).
QAccessibleInterface *instrumentInterface(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    if (!object || !object->isWidgetType())
        return nullptr;
    // AnalogInstrument is tried first, so each of its subclasses, LevelBar and ColumnInstrument
    // among them, gets the instrument interface.
    if (auto *instrument = qobject_cast<AnalogInstrument *>(object))
        return new AccessibleInstrument(instrument);
    if (auto *lamp = qobject_cast<Lamp *>(object))
        return new AccessibleLamp(lamp);
    if (auto *clock = qobject_cast<Clock *>(object))
        return new AccessibleClock(clock);
    if (auto *block = qobject_cast<ShapeBlock *>(object))
        return new AccessibleShapeBlock(block);
    if (auto *button = qobject_cast<ColourButton *>(object))
        return new AccessibleColourButton(button);
    return nullptr;
}

} // namespace

void installInstrumentAccessibility()
{
    static std::once_flag installed;
    // call_once turns the call made by every instrument constructor into a single installation,
    // even when made from several threads.
    std::call_once(installed, [] { QAccessible::installFactory(instrumentInterface); });
}

QString instrumentAccessibleName(const QWidget &widget, const QString &caption, const QString &groupCaption)
{
    if (!widget.accessibleName().isEmpty())
        return widget.accessibleName();
    // Example: caption "Tension " in group "Alimentation" gives "Tension — Alimentation"; an empty
    // or all-blank caption gives the group caption alone, which may itself be empty.
    const QString ownCaption = withoutTrailingBlanks(caption);
    if (ownCaption.isEmpty())
        return groupCaption;
    if (groupCaption.isEmpty())
        return ownCaption;
    return ownCaption + QStringLiteral(" — ") + groupCaption;
}

QString enclosingGroupCaption(const QWidget &widget)
{
    // Stops at the first QGroupBox going up, so nested groups give the innermost title.
    for (const QWidget *ancestor = widget.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (const auto *group = qobject_cast<const QGroupBox *>(ancestor))
            return withoutTrailingBlanks(group->title());
    }
    return {};
}
