/*
 * Implements the horizontal level bar. Each valueChanged records new extremes, stamped by the time
 * source, and then rebuilds the tool tip; descriptionChanged rebuilds it too. Painting has two
 * layers: one from staticLayer(), painted by a lambda, with the black well, the ticks and the
 * limit marks, and then the bar and value text drawn on every paint. The value text is drawn twice
 * under complementary clips so it reads over the bar and over the empty track.
 */
#include "widgets/level_bar.h"

#include "widgets/instrument_painting.h"
#include "widgets/panel_colours.h"

#include <QPainter>

#include <cmath>

using namespace InstrumentPainting;

namespace {
constexpr int tickCount = 10;
constexpr qreal inset = 2.0;
const QString dateFormat = QStringLiteral("dd/MM/yyyy");
const QString timeFormat = QStringLiteral("HH:mm:ss");
} // namespace

LevelBar::LevelBar(QWidget *parent)
    : AnalogInstrument(parent)
    , m_barColour(PanelColours::lime)
    , m_now([] { return QDateTime::currentDateTime(); })
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Extremes are recorded before the tip is rebuilt, so the tip already shows a new value as
    // minimum or maximum.
    connect(this, &AnalogInstrument::valueChanged, this, [this](double v) {
        recordExtremes(v);
        refreshToolTip();
    });
    refreshToolTip();
}

QColor LevelBar::barColour() const
{
    return m_barColour;
}

void LevelBar::setBarColour(const QColor &colour)
{
    if (colour == m_barColour)
        return;
    m_barColour = colour;
    update();
}

std::optional<double> LevelBar::minimumSeen() const
{
    return m_minimum;
}

std::optional<double> LevelBar::maximumSeen() const
{
    return m_maximum;
}

QDateTime LevelBar::minimumSeenAt() const
{
    return m_minimumAt;
}

QDateTime LevelBar::maximumSeenAt() const
{
    return m_maximumAt;
}

void LevelBar::resetExtremes()
{
    m_minimum.reset();
    m_maximum.reset();
    m_minimumAt = {};
    m_maximumAt = {};
    refreshToolTip();
}

void LevelBar::setTimeSource(TimeSource source)
{
    // An empty function is ignored, so m_now stays callable.
    if (source)
        m_now = std::move(source);
}

QSize LevelBar::sizeHint() const
{
    // At least 24 px high, or a text line plus 8 if taller.
    return QSize(200, std::max(24, fontMetrics().height() + 8));
}

QSize LevelBar::minimumSizeHint() const
{
    return QSize(60, fontMetrics().height() + 4);
}

int LevelBar::pointerStep(double v) const
{
    // Counts device pixels along the bar: a 196 px bar at ratio 2 and scale position 0.5 gives
    // 196.
    return int(std::lround(scalePosition(v) * barRect().width() * devicePixelRatioF()));
}

void LevelBar::descriptionChanged()
{
    refreshToolTip();
}

void LevelBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, staticLayer().layer(*this, [this](QPainter &layer, const QSize &size) {
        const QRectF whole(QPointF(0, 0), size);
        paintWell(layer, whole, PanelColours::black);
        const QRectF track = whole.adjusted(inset, inset, -inset, -inset);
        layer.setPen(QPen(QColor(0x70, 0x70, 0x70), 1.0));
        // Ticks 1 to 9 split the track into tenths, none at the ends; the fifth, in the middle, is
        // 4 px long, the others 2.5.
        for (int t = 1; t < tickCount; ++t) {
            const qreal x = track.left() + track.width() * t / tickCount;
            const qreal length = t == tickCount / 2 ? 4 : 2.5;
            layer.drawLine(QPointF(x, track.bottom()), QPointF(x, track.bottom() - length));
        }
        const auto markLimit = [&](double limit, const QColor &colour) {
            // A limit outside the scale, whichever of valueFrom and valueTo is larger, draws no
            // mark.
            if (limit < std::min(valueFrom(), valueTo()) || limit > std::max(valueFrom(), valueTo()))
                return;
            const qreal x = track.left() + track.width() * scalePosition(limit);
            // Angle -90 points the triangle down, its tip just below the track's top edge.
            paintMark(layer, QPointF(x, track.top() + 0.5), -90, 4, colour);
        };
        markLimit(limitLower(), lowerLimitColour());
        markLimit(limitUpper(), upperLimitColour());
    }));
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF track = barRect();
    // Grows from the left by the value's scale position; at position 0 the width is 0 and no bar
    // is drawn.
    const QRectF filled(track.left(), track.top(), track.width() * scalePosition(value()), track.height());
    if (filled.width() > 0) {
        QLinearGradient tube(filled.topLeft(), filled.bottomLeft());
        tube.setColorAt(0.0, m_barColour.lighter(140));
        tube.setColorAt(0.5, m_barColour);
        tube.setColorAt(1.0, m_barColour.darker(160));
        painter.setPen(Qt::NoPen);
        painter.setBrush(tube);
        painter.drawRect(filled);
    }

    // The text stays readable wherever the bar ends: dark over the bar, bar-coloured beyond it.
    QFont textFont = font();
    textFont.setBold(true);
    painter.setFont(textFont);
    const QString text = valueText();
    painter.save();
    painter.setClipRect(filled);
    painter.setPen(PanelColours::black);
    painter.drawText(track, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
    painter.save();
    // The two clips meet at filled.right(), so each part of the text is painted in exactly one
    // colour.
    painter.setClipRect(QRectF(filled.right(), track.top(), track.right() - filled.right(), track.height()));
    painter.setPen(m_barColour);
    painter.drawText(track, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void LevelBar::recordExtremes(double v)
{
    const QDateTime now = m_now();
    // The first value sets both extremes; an equal later value keeps the earlier time stamp, as
    // the comparisons are strict.
    if (!m_minimum || v < *m_minimum) {
        m_minimum = v;
        m_minimumAt = now;
    }
    if (!m_maximum || v > *m_maximum) {
        m_maximum = v;
        m_maximumAt = now;
    }
}

void LevelBar::refreshToolTip()
{
    QString tip = tr("Valeur : ") + valueText();
    if (m_minimum)
        tip += tr("\nMinimum : ") + seenText(*m_minimum, m_minimumAt);
    if (m_maximum)
        tip += tr("\nMaximum : ") + seenText(*m_maximum, m_maximumAt);
    // Runs on every value change; the tip is set only when its text really differs.
    if (tip != toolTip())
        setToolTip(tip);
}

QString LevelBar::seenText(double v, const QDateTime &at) const
{
    // Day/month/year and 24-hour hours:minutes:seconds, each field zero-padded.
    return tr("%1 le %2 à %3").arg(formatValue(v), at.toString(dateFormat), at.toString(timeFormat));
}

QRectF LevelBar::barRect() const
{
    // The same inset as the static layer's track, so the bar lines up with the ticks and marks.
    return QRectF(rect()).adjusted(inset, inset, -inset, -inset);
}
