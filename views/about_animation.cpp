/*
 * Draws one of two small looping scenes, chosen at construction. A timer advances a frame counter
 * from 0 to 39 and schedules a repaint. Each paint draws the scene for that frame inside the
 * largest centred square of the widget. The timer runs only between a show event and a hide event,
 * and the frame count is kept across a hide, so the loop resumes where it stopped.
 */
#include "views/about_animation.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <array>
#include <cmath>

namespace {
constexpr int frameIntervalMs = 80;
// At 80 ms a frame, one loop lasts 40 × 80 ms = 3.2 s.
constexpr int framesPerLoop = 40;
} // namespace

AboutAnimation::AboutAnimation(Scene scene, QWidget *parent)
    : QWidget(parent)
    , m_scene(scene)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(frameIntervalMs);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Wraps from 39 back to 0, so every scene computes its position from a value in 0 to 39.
        m_frame = (m_frame + 1) % framesPerLoop;
        update();
    });
    setMinimumSize(48, 48);
}

QSize AboutAnimation::sizeHint() const
{
    return {64, 64};
}

bool AboutAnimation::isRunning() const
{
    return m_timer->isActive();
}

void AboutAnimation::showEvent(QShowEvent *event)
{
    m_timer->start();
    QWidget::showEvent(event);
}

void AboutAnimation::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    QWidget::hideEvent(event);
}

void AboutAnimation::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // E.g. a 100×64 widget gives a 64-pixel square at x 18, y 0, so the scene keeps its
    // proportions whatever the widget's shape.
    const qreal side = qMin(width(), height());
    const QRectF area((width() - side) / 2, (height() - side) / 2, side, side);
    if (m_scene == Scene::RadioWaves)
        paintRadioWaves(painter, area);
    else
        paintTestCardRoll(painter, area);
}

void AboutAnimation::paintRadioWaves(QPainter &p, const QRectF &r) const
{
    const QPointF tip(r.center().x(), r.top() + r.height() * 0.3);
    // Three rings leave the tip one after the other and fade as they spread.
    constexpr int rings = 3;
    for (int ring = 0; ring < rings; ++ring) {
        // Each ring runs a third of a loop behind the previous one. At frame 0 the rings stand at
        // 0, 1/3 and 2/3; at frame 20 they stand at 0.5, 0.833 and 0.167.
        const qreal progress = std::fmod(m_frame / qreal(framesPerLoop) + ring / qreal(rings), 1.0);
        // As progress goes from 0 to 1, the radius grows from 8% to 50% of the square's width and
        // the opacity falls from 1 to 0.
        const qreal radius = r.width() * (0.08 + 0.42 * progress);
        QColor wave(220, 40, 40);
        wave.setAlphaF(float(1.0 - progress));
        p.setPen(QPen(wave, qMax(1.0, r.width() / 32)));
        p.setBrush(Qt::NoBrush);
        const QRectF box(tip.x() - radius, tip.y() - radius, 2 * radius, 2 * radius);
        // Angles are in sixteenths of a degree: the arc starts at 20° and spans 140°, up to 160°,
        // which is the part above the tip.
        p.drawArc(box, 20 * 16, 140 * 16);
    }
    // The mast: a lattice in dark grey on a small base.
    const QPointF foot(r.center().x(), r.bottom() - r.height() * 0.06);
    const qreal spread = r.width() * 0.16;
    p.setPen(QPen(QColor(70, 70, 70), qMax(1.0, r.width() / 40), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(tip, QPointF(foot.x() - spread, foot.y()));
    p.drawLine(tip, QPointF(foot.x() + spread, foot.y()));
    // Rung t lies at fraction t of the way down and is 2·spread·t wide, so its ends meet the two
    // legs, which widen at the same rate.
    for (int rung = 1; rung <= 4; ++rung) {
        const qreal t = rung / 5.0;
        const qreal y = tip.y() + (foot.y() - tip.y()) * t;
        p.drawLine(QPointF(tip.x() - spread * t, y), QPointF(tip.x() + spread * t, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 40));
    p.drawEllipse(tip, r.width() * 0.035, r.width() * 0.035);
}

void AboutAnimation::paintTestCardRoll(QPainter &p, const QRectF &r) const
{
    static constexpr std::array<QRgb, 7> bars{0xffffff, 0xffff00, 0x00ffff, 0x00ff00, 0xff00ff, 0xff0000, 0x0000ff};
    // A small television: cabinet, screen, two knobs.
    const QRectF cabinet = r.adjusted(r.width() * 0.04, r.height() * 0.14, -r.width() * 0.04, -r.height() * 0.1);
    p.setPen(QPen(QColor(40, 30, 20), 1.5));
    p.setBrush(QColor(140, 100, 60));
    p.drawRoundedRect(cabinet, 6, 6);
    const QRectF screen(cabinet.left() + cabinet.width() * 0.07, cabinet.top() + cabinet.height() * 0.1,
                        cabinet.width() * 0.66, cabinet.height() * 0.8);
    QPainterPath glass;
    glass.addRoundedRect(screen, 5, 5);
    p.save();
    p.setClipPath(glass);
    // The bars slide sideways, one bar width per loop.
    const qreal barWidth = screen.width() / bars.size();
    // At frame 20 the bars have moved half a bar width to the right.
    const qreal shift = barWidth * m_frame / framesPerLoop;
    // Starting at -1 draws the last bar, index (−1+7)%7 = 6, to the left of the first one. It
    // fills the strip the shift uncovers at the left edge, and the clip hides whatever passes the
    // right edge.
    for (int i = -1; i < int(bars.size()); ++i) {
        const QRgb colour = bars[std::size_t((i + int(bars.size())) % int(bars.size()))];
        // The extra half pixel makes neighbouring bars overlap, so no seam shows between their
        // fractional edges.
        p.fillRect(QRectF(screen.left() + i * barWidth + shift, screen.top(), barWidth + 0.5, screen.height()),
                   QColor::fromRgb(colour));
    }
    // A bright scanning line runs down the screen twice a loop.
    const qreal scan = std::fmod(2.0 * m_frame / framesPerLoop, 1.0);
    QColor line(255, 255, 255, 170);
    // The line is 6% of the screen high, drawn scan × height from the top: frame 10 gives 0.5,
    // halfway down, and frame 20 starts again at the top.
    p.fillRect(QRectF(screen.left(), screen.top() + scan * screen.height(), screen.width(), screen.height() * 0.06),
               line);
    // Restoring drops the clip, so the glass outline, knobs and aerial can be drawn outside the
    // screen.
    p.restore();
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glass);
    p.setBrush(QColor(60, 60, 60));
    const qreal knobX = cabinet.left() + cabinet.width() * 0.86;
    p.drawEllipse(QPointF(knobX, cabinet.top() + cabinet.height() * 0.3), cabinet.width() * 0.06,
                  cabinet.width() * 0.06);
    p.drawEllipse(QPointF(knobX, cabinet.top() + cabinet.height() * 0.62), cabinet.width() * 0.06,
                  cabinet.width() * 0.06);
    // The aerial on top.
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    const QPointF base(cabinet.center().x(), cabinet.top());
    // The two rods rise from the middle of the cabinet top to one pixel below the top of the
    // square.
    p.drawLine(base, QPointF(base.x() - r.width() * 0.18, r.top() + 1));
    p.drawLine(base, QPointF(base.x() + r.width() * 0.18, r.top() + 1));
}
