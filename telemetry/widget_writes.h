#pragma once

#include <QByteArrayView>
#include <QColor>
#include <QString>

class QLabel;
class QLineEdit;

// Writes into standard Qt widgets that cost nothing when the widget already
// shows the same thing: under a burst of identical reports the window repaints
// only what changes. (The panel's own instruments already behave so.)
namespace WidgetWrites {

// The site's Windows-1252 bytes as shown on screen, unchanged, blanks included.
QString siteText(QByteArrayView bytes);

void showText(QLabel *label, const QString &text);
void showText(QLineEdit *edit, const QString &text);
void showBackground(QLineEdit *edit, const QColor &colour);

} // namespace WidgetWrites
