#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>

class QWidget;

// Marks a widget whose value is no longer up to date, its value and state
// kept and readable (a lit lamp still reads as lit): a text (a label, an
// edit) turns grey; anything drawn (an instrument, a lamp, a block) is
// muted under a grey veil. It works for any widget and costs nothing while off.
class StaleVeil : public QObject
{
    Q_OBJECT
public:
    // Puts the mark on or takes it off; the first call makes it, owned by the widget.
    static void set(QWidget *widget, bool stale);
    static bool isSet(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit StaleVeil(QWidget *widget);
    static StaleVeil *of(const QWidget *widget);
    void greyText(QWidget *widget, bool grey);

    bool m_on = false;
    bool m_painting = false;
    // For a text: the colour role it is written in, and its colour when current.
    QPalette::ColorRole m_textRole = QPalette::NoRole;
    QColor m_textColour;
};
