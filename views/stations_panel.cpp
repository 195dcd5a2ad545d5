/*
 * Shows the connected stations as a grid of RowCount rows, each with a number, a read-only
 * call-sign field, a Voip lamp and a locator. showStation updates a row by its number from 1 and
 * then rebuilds the row's screen-reader text with describeRow, which reads that text back from the
 * widgets. An event filter on the call-sign fields moves focus with Up and Down. A double-click on
 * a non-empty call sign emits stationDetailsRequested with the row number.
 */
#include "views/stations_panel.h"

#include "views/control_events.h"
#include "views/instrument_setup.h"
#include "views/named_widget.h"
#include "views/value_label.h"
#include "widgets/panel_colours.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

StationsPanel::StationsPanel(QWidget *parent)
    : QGroupBox(tr("Connectés "), parent)
{
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(4);
    // Row 0 holds the headers; column 0 is left for the row numbers.
    grid->addWidget(new QLabel(tr("Indicatif"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Voip"), this), 0, 2);
    grid->addWidget(new QLabel(tr("Locator"), this), 0, 3);

    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Call-sign cells are fixed at the width of eleven 'W' characters in the system's fixed font.
    const int cellWidth = QFontMetrics(fixed).horizontalAdvance(QString(11, u'W'));

    for (int k = 0; k < RowCount; ++k) {
        const QString number = QString::number(k + 1);
        auto *rowNumber = new QLabel(number, this);
        rowNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

        // Object names are offset by the row index: Edit31 onward for call signs, and StaticText1
        // onward for locators.
        QLineEdit *callSign = namedChild<QLineEdit>(this, qPrintable(QStringLiteral("Edit%1").arg(31 + k)));
        // The field is read-only but can still take focus, so it receives arrow keys and
        // screen-reader attention.
        callSign->setReadOnly(true);
        callSign->setFont(fixed);
        callSign->setFixedWidth(cellWidth);
        // The filter is installed on each call-sign field so that eventFilter sees their key
        // presses.
        callSign->installEventFilter(this);
        QPalette palette = callSign->palette();
        palette.setColor(QPalette::Base, PanelColours::aqua);
        palette.setColor(QPalette::Text, Qt::black);
        callSign->setPalette(palette);
        // The row number is captured from 1; double-clicking a blank or whitespace-only call sign
        // does nothing.
        connectControlEvent(callSign, ControlEvent::DoubleClick, [this, callSign, row = k + 1] {
            if (!callSign->text().trimmed().isEmpty())
                emit stationDetailsRequested(row);
        });

        Lamp *voip = newLamp(this, qPrintable(QStringLiteral("AbLED%1").arg(31 + k)), QString(),
                             Lamp::Shape::ArrowLeft, PanelColours::fuchsia, QColor());
        // Flashing is switched on once, when the lamp is created.
        voip->setFlashing(true);
        voip->setAccessibleName(tr("Voip, ligne ") + number);

        auto *locator = namedChild<ValueLabel>(this, qPrintable(QStringLiteral("StaticText%1").arg(1 + k)),
                                               tr("Locator, ligne %1 :").arg(number),
                                               QStringLiteral("......"));
        locator->setFont(fixed);
        QPalette green = locator->palette();
        green.setColor(QPalette::WindowText, PanelColours::green);
        locator->setPalette(green);

        grid->addWidget(rowNumber, k + 1, 0);
        grid->addWidget(callSign, k + 1, 1);
        grid->addWidget(voip, k + 1, 2, Qt::AlignCenter);
        grid->addWidget(locator, k + 1, 3);
        m_rows[std::size_t(k)] = {callSign, voip, locator};
        describeRow(k + 1);
    }
    // Stretch on the row after the last station pushes all rows to the top.
    grid->setRowStretch(RowCount + 1, 1);
}

void StationsPanel::showStation(int row, const QString &callSign, bool highlighted, bool voip,
                                const QString &locator)
{
    // Rows are numbered from 1, so row 1 is m_rows[0]; the caller must pass 1 to RowCount.
    const Row &shown = m_rows[std::size_t(row - 1)];
    // Text is set only when it changes, so a refresh with the same call sign does not reset the
    // cursor.
    if (shown.callSign->text() != callSign) {
        shown.callSign->setText(callSign);
        // A call sign longer than the cell shows its beginning, as a label would.
        shown.callSign->setCursorPosition(0);
    }
    const QColor background = highlighted ? PanelColours::lime : PanelColours::aqua;
    // The palette is replaced only when the background colour actually changes.
    if (shown.callSign->palette().color(QPalette::Base) != background) {
        QPalette palette = shown.callSign->palette();
        palette.setColor(QPalette::Base, background);
        shown.callSign->setPalette(palette);
    }
    shown.voip->setChecked(voip);
    shown.locator->setValue(locator);
    // This call comes last because describeRow reads the text, the lamp and the background back
    // from the widgets.
    describeRow(row);
}

// What a screen reader hears on a row's call sign: the whole row.
void StationsPanel::describeRow(int row)
{
    const Row &shown = m_rows[std::size_t(row - 1)];
    const QString callSign = shown.callSign->text().trimmed();
    QString description = tr("Ligne %1 : ").arg(row);
    if (callSign.isEmpty()) {
        description += tr("vide");
    } else {
        description += callSign + tr(", locator ") + shown.locator->text().trimmed();
        if (shown.voip->isChecked())
            description += tr(", Voip");
        // Highlighting is detected by reading back the lime background that showStation sets.
        if (shown.callSign->palette().color(QPalette::Base) == PanelColours::lime)
            description += tr(", en évidence");
    }
    // An unchanged description is not set again.
    if (shown.callSign->accessibleName() != description)
        shown.callSign->setAccessibleName(description);
}

// Up and Down move between the call signs, as in a list.
bool StationsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // Up gives -1, Down gives +1, and any other key gives 0.
    const int step = key->key() == Qt::Key_Up ? -1 : key->key() == Qt::Key_Down ? 1 : 0;
    // Arrows pressed with a modifier, such as Shift+Down, are passed on unhandled.
    if (step == 0 || key->modifiers() != Qt::NoModifier)
        return QGroupBox::eventFilter(watched, event);
    for (int k = 0; k < RowCount; ++k) {
        if (m_rows[std::size_t(k)].callSign != watched)
            continue;
        const int next = k + step;
        // On the first or last row, the arrow is consumed but focus stays where it is.
        if (next >= 0 && next < RowCount)
            m_rows[std::size_t(next)].callSign->setFocus(Qt::OtherFocusReason);
        // The filter returns true even at the edges, so the line edit never handles Up or Down
        // itself.
        return true;
    }
    // Key presses on objects that are not call-sign fields go to the base class.
    return QGroupBox::eventFilter(watched, event);
}
