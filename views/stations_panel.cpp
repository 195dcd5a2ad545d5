#include "views/stations_panel.h"

#include "views/control_events.h"
#include "views/instrument_setup.h"
#include "views/named_widget.h"
#include "widgets/panel_colours.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

StationsPanel::StationsPanel(QWidget *parent)
    : QGroupBox(QStringLiteral("Connectés "), parent)
{
    auto *grid = new QGridLayout(this);
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(4);
    grid->addWidget(new QLabel(QStringLiteral("Indicatif"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Voip"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Locator"), this), 0, 3);

    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const int cellWidth = QFontMetrics(fixed).horizontalAdvance(QString(11, u'W'));

    for (int k = 0; k < RowCount; ++k) {
        const QString number = QString::number(k + 1);
        auto *rowNumber = new QLabel(number, this);
        rowNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

        QLineEdit *callSign = namedChild<QLineEdit>(this, qPrintable(QStringLiteral("Edit%1").arg(31 + k)));
        callSign->setReadOnly(true);
        callSign->setFont(fixed);
        callSign->setFixedWidth(cellWidth);
        callSign->setAccessibleName(QStringLiteral("Indicatif, ligne ") + number);
        QPalette palette = callSign->palette();
        palette.setColor(QPalette::Base, PanelColours::aqua);
        palette.setColor(QPalette::Text, Qt::black);
        callSign->setPalette(palette);
        connectControlEvent(callSign, ControlEvent::DoubleClick, [this, callSign, row = k + 1] {
            if (!callSign->text().trimmed().isEmpty())
                emit stationDetailsRequested(row);
        });

        Lamp *voip = newLamp(this, qPrintable(QStringLiteral("AbLED%1").arg(31 + k)), QString(),
                             Lamp::Shape::ArrowLeft, PanelColours::fuchsia, QColor());
        voip->setFlashing(true);
        voip->setAccessibleName(QStringLiteral("Voip, ligne ") + number);

        QLabel *locator = namedChild<QLabel>(this, qPrintable(QStringLiteral("StaticText%1").arg(1 + k)),
                                             QStringLiteral("......"));
        locator->setFont(fixed);
        // The site's texts are shown as they come: never read as markup.
        locator->setTextFormat(Qt::PlainText);
        QPalette green = locator->palette();
        green.setColor(QPalette::WindowText, PanelColours::green);
        locator->setPalette(green);
        locator->setAccessibleName(QStringLiteral("Locator, ligne ") + number);

        grid->addWidget(rowNumber, k + 1, 0);
        grid->addWidget(callSign, k + 1, 1);
        grid->addWidget(voip, k + 1, 2, Qt::AlignCenter);
        grid->addWidget(locator, k + 1, 3);
        m_rows[std::size_t(k)] = {callSign, voip, locator};
    }
    grid->setRowStretch(RowCount + 1, 1);
}

void StationsPanel::showStation(int row, const QString &callSign, bool highlighted, bool voip,
                                const QString &locator)
{
    const Row &shown = m_rows[std::size_t(row - 1)];
    if (shown.callSign->text() != callSign) {
        shown.callSign->setText(callSign);
        // A call sign longer than the cell shows its beginning, as a label would.
        shown.callSign->setCursorPosition(0);
    }
    const QColor background = highlighted ? PanelColours::lime : PanelColours::aqua;
    if (shown.callSign->palette().color(QPalette::Base) != background) {
        QPalette palette = shown.callSign->palette();
        palette.setColor(QPalette::Base, background);
        shown.callSign->setPalette(palette);
    }
    shown.voip->setChecked(voip);
    if (shown.locator->text() != locator)
        shown.locator->setText(locator);
}
