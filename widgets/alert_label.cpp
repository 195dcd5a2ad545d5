/*
 * A plain-text label that installs the instrument accessibility when it is constructed.
 */
#include "widgets/alert_label.h"

#include "widgets/instrument_accessibility.h"

AlertLabel::AlertLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    installInstrumentAccessibility();
    setTextFormat(Qt::PlainText);
}
