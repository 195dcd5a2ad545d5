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
    QFont font = InstrumentPainting::scaledFont(base, 1.6);
    font.setBold(true);
    return font;
}

QDateTime toTheSecond(QDateTime when)
{
    const QTime time = when.time();
    when.setTime(QTime(time.hour(), time.minute(), time.second()));
    return when;
}
} // namespace

Clock::Clock(QWidget *parent)
    : QWidget(parent)
    , shown_(toTheSecond(QDateTime::currentDateTime()))
    , timer_(new QTimer(this))
{
    installInstrumentAccessibility();
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &Clock::tick);
    armForNextSecond();
}

QDateTime Clock::shownDateTime() const
{
    return shown_;
}

QString Clock::shownText() const
{
    return shown_.toString(dateFormat) + u' ' + shown_.toString(timeFormat);
}

QSize Clock::sizeHint() const
{
    const QFontMetrics timeMetrics(timeFontFor(font()));
    const QFontMetrics dateMetrics = fontMetrics();
    const int width = std::max(timeMetrics.horizontalAdvance(QStringLiteral("00:00:00")),
                               dateMetrics.horizontalAdvance(QStringLiteral("00/00/0000")));
    return QSize(width + 20, timeMetrics.height() + dateMetrics.height() + 10);
}

QSize Clock::minimumSizeHint() const
{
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
    const QRectF timeRect(panel.left(), panel.top() + 2, panel.width(), dateRect.top() - panel.top() - 2);

    painter.setFont(timeFont);
    painter.setPen(PanelColours::lime);
    painter.drawText(timeRect, Qt::AlignCenter, shown_.toString(timeFormat));
    painter.setFont(font());
    painter.setPen(PanelColours::lime.darker(130));
    painter.drawText(dateRect, Qt::AlignCenter, shown_.toString(dateFormat));
}

void Clock::tick()
{
    const QDateTime now = toTheSecond(QDateTime::currentDateTime());
    if (now != shown_) {
        shown_ = now;
        update();
    }
    armForNextSecond();
}

void Clock::armForNextSecond()
{
    const int intoSecond = QTime::currentTime().msec();
    timer_->start(msPerSecond - intoSecond + wakeSlackMs);
}
