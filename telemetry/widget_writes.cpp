#include "telemetry/widget_writes.h"

#include "common/windows1252.h"

#include <QLabel>
#include <QLineEdit>

namespace WidgetWrites {

QString siteText(QByteArrayView bytes)
{
    return fromWindows1252(bytes);
}

void showText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

void showText(QLineEdit *edit, const QString &text)
{
    if (edit->text() == text)
        return;
    edit->setText(text);
    // A line longer than the edit shows its beginning, as a label would.
    edit->setCursorPosition(0);
}

void showBackground(QLineEdit *edit, const QColor &colour)
{
    if (edit->palette().color(QPalette::Base) == colour)
        return;
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, colour);
    edit->setPalette(palette);
}

} // namespace WidgetWrites
