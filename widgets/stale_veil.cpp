#include "widgets/stale_veil.h"

#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace {
// Grey enough to read as "not live", light enough to leave the value readable.
constexpr QColor veilColour(150, 150, 150, 150);
constexpr QColor greyTextColour(128, 128, 128);
} // namespace

StaleVeil::StaleVeil(QWidget *widget)
    : QObject(widget)
{
    if (qobject_cast<QLabel *>(widget))
        m_textRole = QPalette::WindowText;
    else if (qobject_cast<QLineEdit *>(widget))
        m_textRole = QPalette::Text;
    else
        widget->installEventFilter(this);
}

StaleVeil *StaleVeil::of(const QWidget *widget)
{
    return widget->findChild<StaleVeil *>(QString(), Qt::FindDirectChildrenOnly);
}

void StaleVeil::set(QWidget *widget, bool stale)
{
    StaleVeil *veil = of(widget);
    if (!veil) {
        if (!stale)
            return;
        veil = new StaleVeil(widget);
    }
    if (veil->m_on == stale)
        return;
    veil->m_on = stale;
    if (veil->m_textRole != QPalette::NoRole)
        veil->greyText(widget, stale);
    else
        widget->update();
}

bool StaleVeil::isSet(const QWidget *widget)
{
    const StaleVeil *veil = of(widget);
    return veil && veil->m_on;
}

// Only the text's colour changes: what else the palette says (an edit's
// highlight colour) stays the widget's own.
void StaleVeil::greyText(QWidget *widget, bool grey)
{
    QPalette palette = widget->palette();
    if (grey)
        m_textColour = palette.color(m_textRole);
    palette.setColor(m_textRole, grey ? greyTextColour : m_textColour);
    widget->setPalette(palette);
}

// The widget paints first, then the veil goes over what it painted.
bool StaleVeil::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_on || m_painting || event->type() != QEvent::Paint)
        return QObject::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    m_painting = true;
    static_cast<QObject *>(widget)->event(event);
    m_painting = false;
    QPainter painter(widget);
    painter.fillRect(static_cast<QPaintEvent *>(event)->rect(), veilColour);
    return true;
}
