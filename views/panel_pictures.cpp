/*
 * Draws the panel's pictures with QPainter into transparent pixmaps rather than loading image
 * files. drawPanelPicture makes a pixmap sized for the device pixel ratio, sets up an antialiased
 * painter, and hands a rectangle in logical units to one drawing function per PanelPicture kind.
 * Each function places its shapes as fractions of that rectangle, so a picture scales to whatever
 * size is asked for. Only the test card uses the variant, which it passes on to
 * TestCardPatterns::draw.
 */
#include "views/panel_pictures.h"

#include "views/test_card_patterns.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>


namespace {

void drawComputer(QPainter &p, const QRectF &r)
{
    // The screen spans 76% of the width with 12% margins on each side, and runs from 8% to 68% of
    // the height; in an 80×56 rectangle it covers x 9.6 to 70.4 and y 4.48 to 38.08.
    const QRectF screen(r.left() + r.width() * 0.12, r.top() + r.height() * 0.08, r.width() * 0.76, r.height() * 0.6);
    QLinearGradient glass(screen.topLeft(), screen.bottomRight());
    glass.setColorAt(0, QColor(40, 90, 160));
    glass.setColorAt(1, QColor(10, 30, 70));
    p.setPen(QPen(QColor(60, 60, 60), 3));
    p.setBrush(glass);
    p.drawRoundedRect(screen, 4, 4);
    // The stand has no outline: a neck 12% wide and 14% high hangs from the screen's bottom, and
    // the base sits between 82% and 90% of the height.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(QRectF(r.center().x() - r.width() * 0.06, screen.bottom(), r.width() * 0.12, r.height() * 0.14));
    p.drawRoundedRect(QRectF(r.left() + r.width() * 0.28, r.top() + r.height() * 0.82, r.width() * 0.44, r.height() * 0.08), 3, 3);
}

void drawAntenna(QPainter &p, const QRectF &r)
{
    // The foot is 5% above the bottom, and the mast top is at 30% of the height.
    const QPointF foot(r.center().x(), r.bottom() - r.height() * 0.05);
    const QPointF top(r.center().x(), r.top() + r.height() * 0.3);
    p.setPen(QPen(QColor(70, 70, 70), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot, top);
    p.drawLine(foot, QPointF(foot.x() - r.width() * 0.2, foot.y()));
    p.drawLine(foot, QPointF(foot.x() + r.width() * 0.2, foot.y()));
    // There are four crossbars, 12% of the height apart, each narrower than the one above; their
    // half-widths are 0.32, 0.26, 0.20 and 0.14 of the width.
    for (int i = 0; i < 4; ++i) {
        const qreal y = top.y() + i * r.height() * 0.12;
        const qreal half = r.width() * (0.32 - i * 0.06);
        p.drawLine(QPointF(top.x() - half, y), QPointF(top.x() + half, y));
    }
    p.setPen(QPen(QColor(220, 40, 40), 2));
    p.setBrush(Qt::NoBrush);
    // Two arcs with radii of 10% and 20% of the width. Qt angles are in sixteenths of a degree, so
    // the arcs run from 30° to 150°, the upper part of the circle. Each rectangle is raised by 1.6
    // radii, which puts the arc's centre 0.6 radii above the mast top.
    for (int i = 1; i <= 2; ++i) {
        const qreal radius = r.width() * 0.1 * i;
        p.drawArc(QRectF(top.x() - radius, top.y() - radius * 1.6, radius * 2, radius * 2), 30 * 16, 120 * 16);
    }
}

void drawCamera(QPainter &p, const QRectF &r)
{
    // The body spans 10% to 70% of the width and 30% to 72% of the height.
    const QRectF body(r.left() + r.width() * 0.1, r.top() + r.height() * 0.3, r.width() * 0.6, r.height() * 0.42);
    QLinearGradient metal(body.topLeft(), body.bottomLeft());
    metal.setColorAt(0, QColor(120, 120, 130));
    metal.setColorAt(1, QColor(40, 40, 50));
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(metal);
    p.drawRoundedRect(body, 5, 5);
    // The lens is a trapezoid that widens from 40% of the body's height at its right edge to the
    // body's full height, 6% short of the right edge.
    QPolygonF lens;
    lens << QPointF(body.right(), body.center().y() - body.height() * 0.2)
         << QPointF(r.right() - r.width() * 0.06, body.top())
         << QPointF(r.right() - r.width() * 0.06, body.bottom())
         << QPointF(body.right(), body.center().y() + body.height() * 0.2);
    p.setBrush(QColor(30, 30, 30));
    p.drawPolygon(lens);
    p.setBrush(QColor(230, 40, 40));
    // This dot has a fixed 3-pixel radius and does not scale with the picture.
    p.drawEllipse(QPointF(body.left() + body.width() * 0.15, body.top() + body.height() * 0.2), 3, 3);
}

void drawTestCard(QPainter &p, const QRectF &r, int variant)
{
    TestCardPatterns::draw(p, r, variant);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::NoBrush);
    // The border is inset by half a pixel so that the 1-pixel pen falls wholly inside the pixmap
    // instead of being split across its edge.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void drawEncoder(QPainter &p, const QRectF &r)
{
    const QRectF box(r.left() + r.width() * 0.08, r.top() + r.height() * 0.3, r.width() * 0.84, r.height() * 0.4);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(50, 60, 80));
    p.drawRoundedRect(box, 4, 4);
    // The green dot sits on the left, and the text uses the box minus its left 20%.
    p.setBrush(QColor(0, 255, 0));
    p.drawEllipse(QPointF(box.left() + box.width() * 0.12, box.center().y()), 3, 3);
    p.setPen(QColor(200, 220, 255));
    p.drawText(box.adjusted(box.width() * 0.2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("mms"));
}

} // namespace

QPixmap drawPanelPicture(PanelPicture kind, QSize size, qreal devicePixelRatio, int variant)
{
    // The pixmap is sized in device pixels: 80×56 at ratio 2 gives 160×112. Setting the ratio
    // makes the painter and drawPixmap treat it as 80×56 logical units.
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new pixmap's contents are undefined, so it is cleared to transparent; every area the
    // picture does not cover then shows what lies behind the widget.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The area is in logical units, because the painter already applies the pixel ratio.
    const QRectF area(QPointF(0, 0), QSizeF(size));
    // A kind with no case here returns the cleared, transparent pixmap.
    switch (kind) {
    case PanelPicture::Computer: drawComputer(painter, area); break;
    case PanelPicture::Antenna: drawAntenna(painter, area); break;
    case PanelPicture::Camera: drawCamera(painter, area); break;
    case PanelPicture::TestCard: drawTestCard(painter, area, variant); break;
    case PanelPicture::Encoder: drawEncoder(painter, area); break;
    }
    return pixmap;
}
