/*
 * Draws the TV test cards, each as a free function that paints one classic pattern into a
 * rectangle through a QPainter. A table pairs each pattern's untranslated name with its drawing
 * function, and the table's order fixes which card number draws which pattern. Both public
 * functions wrap the card number into the table's range before indexing it. name() translates the
 * stored text when it is called. draw() saves the painter, clips it to the area, runs the pattern
 * and restores the painter, so a pattern may change pen, brush and clip, or paint past its
 * rectangle, without affecting the caller.
 */
#include "views/test_card_patterns.h"

#include <QCoreApplication>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPaintDevice>

#include <array>
#include <cmath>
#include <numbers>

namespace TestCardPatterns {
namespace {

// 75 % bars in the usual order: white, yellow, cyan, green, magenta, red, blue, black.
constexpr std::array<QRgb, 8> bars75{0xbfbfbf, 0xbfbf00, 0x00bfbf, 0x00bf00, 0xbf00bf, 0xbf0000, 0x0000bf, 0x000000};

// Returns slot `index` of `count` equal columns across r, over the given vertical span. For
// example, with a width of 800 and a count of 8, each column is 100 wide, so index 3 starts at
// left + 300 and is drawn 100.5 wide.
QRectF column(const QRectF &r, int index, int count, qreal top, qreal height)
{
    const qreal width = r.width() / count;
    // A pixel of overlap so that no seam of the background shows between columns.
    return {r.left() + index * width, top, width + 0.5, height};
}

void colourBars(QPainter &p, const QRectF &r)
{
    // The main bars take 72 % of the height and the reversed strip takes the rest. For a height of
    // 400, that gives 288 and 112.
    const qreal barHeight = r.height() * 0.72;
    for (int i = 0; i < int(bars75.size()); ++i)
        p.fillRect(column(r, i, int(bars75.size()), r.top(), barHeight), QColor::fromRgb(bars75[std::size_t(i)]));
    // A strip of the same bars in reverse order underneath shows a chroma delay at a glance.
    const qreal stripTop = r.top() + barHeight;
    // Counting down from count - 1 mirrors the bars, so white ends up on the right of the strip
    // and black on the left.
    const int count = int(bars75.size());
    for (int i = 0; i < count; ++i)
        p.fillRect(column(r, i, count, stripTop, r.bottom() - stripTop),
                   QColor::fromRgb(bars75[std::size_t(count - 1 - i)]));
}

void greySteps(QPainter &p, const QRectF &r)
{
    constexpr int steps = 10;
    for (int i = 0; i < steps; ++i) {
        // Integer division spreads the steps from 0 to 255 inclusive. Step 0 gives 0, step 1 gives
        // 28 (255 / 9 = 28.33, truncated) and step 9 gives 255.
        const int level = i * 255 / (steps - 1);
        p.fillRect(column(r, i, steps, r.top(), r.height()), QColor(level, level, level));
    }
}

void circlePattern(QPainter &p, const QRectF &r)
{
    p.fillRect(r, QColor(96, 96, 96));
    // Background grid of squares.
    p.setPen(QPen(QColor(230, 230, 230), 0));
    constexpr int columns = 10;
    // The cell is a tenth of the width, and the same size is used for both directions, so the grid
    // squares are true squares.
    const qreal cell = r.width() / columns;
    // The 0.1 of slack keeps the last line on the right edge when repeatedly adding the cell size
    // lands a hair past r.right().
    for (qreal x = r.left(); x <= r.right() + 0.1; x += cell)
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    // The horizontal lines start a whole number of cells above the centre, so one of them passes
    // through the centre. For a height of 300 and a cell of 40, floor(150 / 40) = 3, so the lines
    // start at centre - 120.
    for (qreal y = r.center().y() - cell * std::floor(r.height() / 2 / cell); y <= r.bottom(); y += cell)
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    // The large circle with colour bars across its upper half and a grey ramp below.
    const qreal radius = r.height() * 0.44;
    const QRectF circle(r.center().x() - radius, r.center().y() - radius, 2 * radius, 2 * radius);
    // The save and restore pair limits the circular clip to the fills inside the circle, so the
    // outline and crosshair drawn afterwards are not cut off.
    p.save();
    QPainterPath clip;
    clip.addEllipse(circle);
    p.setClipPath(clip);
    p.fillRect(circle, Qt::black);
    // The bars cover the top 40 % of the circle's bounding box. The clip path trims their corners
    // to the curve.
    const QRectF upper(circle.left(), circle.top(), circle.width(), circle.height() * 0.4);
    for (int i = 0; i < int(bars75.size()); ++i)
        p.fillRect(column(upper, i, int(bars75.size()), upper.top(), upper.height()),
                   QColor::fromRgb(bars75[std::size_t(i)]));
    // A gradient that runs only along x makes a horizontal black-to-white ramp, whatever band
    // height it fills.
    QLinearGradient ramp(circle.left(), 0, circle.right(), 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    // The ramp band starts 0.15 radius below the centre and is 0.4 radius tall, so it lies
    // entirely in the lower half of the circle.
    p.fillRect(QRectF(circle.left(), circle.center().y() + radius * 0.15, circle.width(), radius * 0.4), ramp);
    p.restore();
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    // These crosshair lines are drawn after the clip is removed, and they are bounded by the
    // circle's extent.
    p.drawLine(QPointF(circle.left(), r.center().y()), QPointF(circle.right(), r.center().y()));
    p.drawLine(QPointF(r.center().x(), circle.top()), QPointF(r.center().x(), circle.bottom()));
}

void crosshatch(QPainter &p, const QRectF &r)
{
    p.fillRect(r, Qt::black);
    p.setPen(QPen(Qt::white, 1));
    constexpr int columns = 12;
    // With 12 columns there are 13 vertical lines, one on each edge.
    const qreal cell = r.width() / columns;
    for (int i = 0; i <= columns; ++i) {
        // draw() clips to the area, which ends at r.right(), so the last line is pulled 0.5 inside
        // the area to stay visible.
        const qreal x = qMin(r.left() + i * cell, r.right() - 0.5);
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
    // Rows are chosen so the cells come out close to square, with at least 2. For example, a width
    // of 600 gives a cell of 50; a height of 320 gives 6.4, which rounds to 6 rows of 53.33.
    const int rows = qMax(2, int(std::round(r.height() / cell)));
    const qreal rowHeight = r.height() / rows;
    for (int j = 0; j <= rows; ++j) {
        const qreal y = qMin(r.top() + j * rowHeight, r.bottom() - 0.5);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

// Fills `area` with vertical stripes of the given period, sampled per device pixel.
void gratings(QPainter &p, const QRectF &area, qreal periodInAreaWidths)
{
    // Without a paint device, one device pixel is taken to equal one logical pixel.
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int width = qMax(1, int(std::ceil(area.width() * ratio)));
    // A single row of width device pixels is enough, because drawImage stretches it over the whole
    // height of the area.
    QImage line(width, 1, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        // One period spans periodInAreaWidths × width pixels. With 0.5 and a width of 200, the
        // period is 100 pixels, so the area shows two full cycles.
        const qreal phase = 2 * std::numbers::pi * x / (periodInAreaWidths * width);
        // The sine is mapped from -1..1 onto the 0..255 range.
        const int level = int(std::lround(127.5 + 127.5 * std::sin(phase)));
        line.setPixel(x, 0, qRgb(level, level, level));
    }
    p.drawImage(area, line);
}

void multiburst(QPainter &p, const QRectF &r)
{
    p.fillRect(r, QColor(128, 128, 128));
    // The bursts and flags leave a 12 % band of the grey background above and below them.
    const QRectF body = r.adjusted(0, r.height() * 0.12, 0, -r.height() * 0.12);
    // White and black reference flags, then six bursts, each finer than the last.
    const qreal flag = body.width() * 0.07;
    // Each reference flag is 7 % of the body width, so together they use 14 % before the first
    // burst.
    p.fillRect(QRectF(body.left(), body.top(), flag, body.height()), Qt::white);
    p.fillRect(QRectF(body.left() + flag, body.top(), flag, body.height()), Qt::black);
    constexpr int bursts = 6;
    const qreal left = body.left() + 2 * flag;
    const qreal burstWidth = (body.right() - left) / bursts;
    for (int b = 0; b < bursts; ++b) {
        // Insetting each burst by 1 on both sides leaves a thin grey gap between neighbouring
        // bursts.
        const QRectF burst(left + b * burstWidth + 1, body.top(), burstWidth - 2, body.height());
        // The period is 1 / (2 + 2.5 b) of the burst width. Burst 0 shows 2 cycles and burst 5
        // shows 14.5, so each burst is finer than the one before.
        gratings(p, burst, 1.0 / (2 + 2.5 * b));
    }
}

void dots(QPainter &p, const QRectF &r)
{
    p.fillRect(r, Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    constexpr int columns = 12;
    const qreal cell = r.width() / columns;
    // Rows follow the same near-square rule as the crosshatch, so the dots fall on a roughly
    // square lattice.
    const int rows = qMax(2, int(std::round(r.height() / cell)));
    const qreal rowHeight = r.height() / rows;
    // The radius is 12 % of the cell but never below 0.6, so the dots do not vanish on small
    // previews.
    const qreal radius = qMax(0.6, cell * 0.12);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            p.drawEllipse(QPointF(r.left() + (i + 0.5) * cell, r.top() + (j + 0.5) * rowHeight), radius, radius);
}

void checkerboard(QPainter &p, const QRectF &r)
{
    p.fillRect(r, Qt::black);
    constexpr int columns = 8;
    const qreal cell = r.width() / columns;
    const int rows = qMax(2, int(std::round(r.height() / cell)));
    const qreal rowHeight = r.height() / rows;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j)
            if ((i + j) % 2 == 0)
                p.fillRect(QRectF(r.left() + i * cell, r.top() + j * rowHeight, cell + 0.5, rowHeight + 0.5),
                           Qt::white);
}

void ramps(QPainter &p, const QRectF &r)
{
    // Luminance ramp above, then red, green and blue ramps.
    const std::array<QColor, 4> ends{QColor(Qt::white), QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)};
    // The shares add up to 1.0 (0.46 + 3 × 0.18), so the four bands fill the area exactly.
    const std::array<qreal, 4> shares{0.46, 0.18, 0.18, 0.18};
    qreal top = r.top();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const qreal height = r.height() * shares[i];
        QLinearGradient ramp(r.left(), 0, r.right(), 0);
        ramp.setColorAt(0, Qt::black);
        ramp.setColorAt(1, ends[i]);
        // Each band starts where the previous one ended, and the extra 0.5 hides the seam between
        // bands.
        p.fillRect(QRectF(r.left(), top, r.width(), height + 0.5), ramp);
        top += height;
    }
}

void pluge(QPainter &p, const QRectF &r)
{
    // Black-level bars (just below black, black, just above black) beside a
    // white patch and a mid-grey step, on a black field.
    p.fillRect(r, QColor(16, 16, 16));
    // The black-level block starts 12 % in from the left, is 30 % wide and covers the middle 70 %
    // of the height. column() splits it into three equal bars.
    const QRectF left(r.left() + r.width() * 0.12, r.top() + r.height() * 0.15, r.width() * 0.3, r.height() * 0.7);
    const std::array<int, 3> levels{4, 16, 30};
    for (int i = 0; i < 3; ++i)
        p.fillRect(column(left, i, 3, left.top(), left.height()),
                   QColor(levels[std::size_t(i)], levels[std::size_t(i)], levels[std::size_t(i)]));
    // The two right-hand patches are each 32 % tall and share the same 30 % column starting at 55
    // %, with a gap between 47 % and 53 % of the height.
    p.fillRect(QRectF(r.left() + r.width() * 0.55, r.top() + r.height() * 0.15, r.width() * 0.3, r.height() * 0.32),
               QColor(235, 235, 235));
    p.fillRect(QRectF(r.left() + r.width() * 0.55, r.top() + r.height() * 0.53, r.width() * 0.3, r.height() * 0.32),
               QColor(110, 110, 110));
}

void zonePlate(QPainter &p, const QRectF &r)
{
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const int width = qMax(1, int(std::ceil(r.width() * ratio)));
    const int height = qMax(1, int(std::ceil(r.height() * ratio)));
    // The plate is computed in device pixels and then scaled into r by drawImage, so the rings are
    // not blurred on high-density screens.
    QImage plate(width, height, QImage::Format_RGB32);
    // The phase grows with the square of the distance, so the rings get finer outwards.
    const qreal scale = std::numbers::pi / (0.55 * qMax(width, height));
    for (int y = 0; y < height; ++y) {
        // Format_RGB32 stores each pixel as a QRgb, so a scan line can be written as an array of
        // QRgb.
        auto *line = reinterpret_cast<QRgb *>(plate.scanLine(y));
        const qreal dy = y - height / 2.0;
        for (int x = 0; x < width; ++x) {
            const qreal dx = x - width / 2.0;
            const int level = int(std::lround(127.5 + 127.5 * std::cos(scale * (dx * dx + dy * dy))));
            line[x] = qRgb(level, level, level);
        }
    }
    p.drawImage(r, plate);
}

void sunburst(QPainter &p, const QRectF &r)
{
    p.fillRect(r, Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    constexpr int wedges = 24;
    // The diagonal is the longest distance from the centre to any part of r, so every wedge
    // reaches past the corners. The clip set by draw() then trims the wedges to the area.
    const qreal reach = std::hypot(r.width(), r.height());
    const QPointF centre = r.center();
    for (int w = 0; w < wedges; ++w) {
        const qreal from = 2 * std::numbers::pi * w / wedges;
        // Each black wedge spans π / 24, half of its 2π / 24 share, so 24 black and 24 white
        // sectors alternate in equal widths.
        const qreal to = from + std::numbers::pi / wedges;
        const QPointF wedge[3] = {centre, centre + reach * QPointF(std::cos(from), std::sin(from)),
                                  centre + reach * QPointF(std::cos(to), std::sin(to))};
        p.drawPolygon(wedge, 3);
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // The hub covers the centre, where the wedges narrow to a point.
    const qreal hub = r.height() * 0.09;
    p.drawEllipse(centre, hub, hub);
}

struct Pattern
{
    // Only the untranslated source text is stored here. QT_TRANSLATE_NOOP marks it for extraction,
    // and name() translates it at lookup time.
    const char *name; // translated when shown
    void (*draw)(QPainter &, const QRectF &);
};

const std::array<Pattern, Count> patterns{{
    {QT_TRANSLATE_NOOP("TestCardPatterns", "barres de couleur"), colourBars},
    {QT_TRANSLATE_NOOP("TestCardPatterns", "échelle de gris"), greySteps},
    {QT_TRANSLATE_NOOP("TestCardPatterns", "cercle"), circlePattern},
    {QT_TRANSLATE_NOOP("TestCardPatterns", "quadrillage"), crosshatch},
    {QT_TRANSLATE_NOOP("TestCardPatterns", "multisalve"), multiburst},
    {QT_TRANSLATE_NOOP("TestCardPatterns", "points"), dots},
    {QT_TRANSLATE_NOOP("TestCardPatterns", "damier"), checkerboard},
    {QT_TRANSLATE_NOOP("TestCardPatterns", "rampes"), ramps},
    {QT_TRANSLATE_NOOP("TestCardPatterns", "niveaux de noir"), pluge},
    {QT_TRANSLATE_NOOP("TestCardPatterns", "plaque de zones"), zonePlate},
    {QT_TRANSLATE_NOOP("TestCardPatterns", "soleil"), sunburst},
}};

int wrapped(int card)
{
    // Adding Count before the second modulo keeps the result non-negative. For example, -1 maps to
    // 10, 11 maps to 0 and 12 maps to 1.
    return ((card % Count) + Count) % Count;
}

} // namespace

QString name(int card)
{
    // The context passed here must match the one used in QT_TRANSLATE_NOOP, or the lookup returns
    // the untranslated text.
    return QCoreApplication::translate("TestCardPatterns", patterns[std::size_t(wrapped(card))].name);
}

void draw(QPainter &painter, const QRectF &area, int card)
{
    painter.save();
    // The clip confines overlaps, sunburst wedges and gratings to the area. restore() then hands
    // the painter back in the state the caller left it.
    painter.setClipRect(area);
    patterns[std::size_t(wrapped(card))].draw(painter, area);
    painter.restore();
}

} // namespace TestCardPatterns
