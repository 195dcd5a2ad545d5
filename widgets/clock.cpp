/*
 * Shows the current time, large and bold, above the date in a darker lime, on a dark rounded
 * panel. A single-shot precise timer is armed in the constructor and re-armed by every tick for
 * just after the next second. Each tick truncates the current time to the whole second and
 * repaints only if that second differs from the one shown.
 */
#include "widgets/clock.h"

#include "widgets/instrument_accessibility.h"
#include "widgets/instrument_painting.h"
#include "widgets/panel_colours.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int msPerSecond = 1000;
// Wake a little after the second turns, never a little before it.
constexpr int wakeSlackMs = 5;
const QString dateFormat = QStringLiteral("dd/MM/yyyy");
const QString timeFormat = QStringLiteral("HH:mm:ss");

QFont timeFontFor(const QFont &base)
{
    // The time is printed at 1.6 times the widget's font, in bold.
    QFont font = InstrumentPainting::scaledFont(base, 1.6);
    font.setBold(true);
    return font;
}

QDateTime toTheSecond(QDateTime when)
{
    const QTime time = when.time();
    // Dropping the milliseconds lets tick() compare times by whole seconds.
    when.setTime(QTime(time.hour(), time.minute(), time.second()));
    return when;
}
} // namespace

Clock::Clock(QWidget *parent)
    : QWidget(parent)
    , m_shown(toTheSecond(QDateTime::currentDateTime()))
    , m_timer(new QTimer(this))
{
    installInstrumentAccessibility();
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &Clock::tick);
    armForNextSecond();
}

QDateTime Clock::shownDateTime() const
{
    return m_shown;
}

QString Clock::shownText() const
{
    return m_shown.toString(dateFormat) + u' ' + m_shown.toString(timeFormat);
}

QSize Clock::sizeHint() const
{
    const QFontMetrics timeMetrics(timeFontFor(font()));
    const QFontMetrics dateMetrics = fontMetrics();
    // The wider of the time and date templates sets the width, plus 20 px; the height is both
    // lines plus 10 px.
    const int width = std::max(timeMetrics.horizontalAdvance(QStringLiteral("00:00:00")),
                               dateMetrics.horizontalAdvance(QStringLiteral("00/00/0000")));
    return QSize(width + 20, timeMetrics.height() + dateMetrics.height() + 10);
}

QSize Clock::minimumSizeHint() const
{
    // The clock never asks to be smaller than its text.
    return sizeHint();
}

void Clock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient bezel(panel.topLeft(), panel.bottomLeft());
    bezel.setColorAt(0.0, QColor(0x30, 0x30, 0x30));
    bezel.setColorAt(1.0, QColor(0x05, 0x05, 0x05));
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.0));
    painter.setBrush(bezel);
    painter.drawRoundedRect(panel, 4, 4);

    const QFont timeFont = timeFontFor(font());
    const QFontMetrics dateMetrics = fontMetrics();
    const QRectF dateRect(panel.left(), panel.bottom() - dateMetrics.height() - 3, panel.width(), dateMetrics.height());
    // The time fills the space above the date line, 2 px below the panel's top.
    const QRectF timeRect(panel.left(), panel.top() + 2, panel.width(), dateRect.top() - panel.top() - 2);

    painter.setFont(timeFont);
    painter.setPen(PanelColours::lime);
    painter.drawText(timeRect, Qt::AlignCenter, m_shown.toString(timeFormat));
    painter.setFont(font());
    painter.setPen(PanelColours::lime.darker(130));
    painter.drawText(dateRect, Qt::AlignCenter, m_shown.toString(dateFormat));
}

void Clock::tick()
{
    const QDateTime now = toTheSecond(QDateTime::currentDateTime());
    // A wake that lands in the second already shown skips the repaint but still re-arms.
    if (now != m_shown) {
        m_shown = now;
        update();
    }
    armForNextSecond();
}

void Clock::armForNextSecond()
{
    const int intoSecond = QTime::currentTime().msec();
    // At 300 ms into a second the timer is set for 1000 - 300 + 5 = 705 ms, so it fires 5 ms into
    // the next second.
    m_timer->start(msPerSecond - intoSecond + wakeSlackMs);
}
