#pragma once

class QString;
class QWidget;

// Screen readers (and tests) reach the panel's instruments through QAccessible.
// Every instrument constructor calls this; the factory is installed once per process.
void installInstrumentAccessibility();

// The name read out for an instrument: its accessibleName() if one is set, otherwise
// its caption followed by " — " and the caption of its group, or whichever of the two exists.
QString instrumentAccessibleName(const QWidget &widget, const QString &caption, const QString &groupCaption);

// Title of the nearest QGroupBox around widget, trailing blanks trimmed; empty if none.
QString enclosingGroupCaption(const QWidget &widget);
