/*
 * Implements the signal lamp: its properties, its drawing and its momentary button behaviour. What
 * is shown is derived, not stored: isLit() combines m_checked, m_flashing and m_blinkLitHalf, and
 * setters repaint only when that result, or the colour in use, changes. Checked and flashing
 * together make the lamp hold and join a BlinkClock; leaving that state removes it and resets the
 * shown half to lit, which only setShownLit, private and reachable by BlinkClock as a friend, can
 * change. In button mode a mouse or Space press sets m_held and checks the lamp, and release()
 * unchecks it and emits clicked() only when asked.
 */
#include "widgets/lamp.h"

#include "widgets/blink_clock.h"
#include "widgets/instrument_accessibility.h"
#include "widgets/panel_colours.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int smallestLampSide = 4;
constexpr int largestLampSide = 40;
constexpr int captionSpacing = 4;
// Blink rates outside this band are either invisible or a strobe.
constexpr double slowestBlinkHz = 0.05;
constexpr double fastestBlinkHz = 25.0;

// Both bounds are inclusive: 4 and 40 are accepted, 3 and 41 refused.
bool isAcceptedSide(int px)
{
    return px >= smallestLampSide && px <= largestLampSide;
}

// The outline of an arrow filling rect and pointing up; other directions rotate it.
QPainterPath upArrow(const QRectF &rect)
{
    // The head takes the top half and the full width; the shaft is 44% of the width. For a 12×12
    // rect the head's base is at y = 6 and the shaft spans cx ± 2.64.
    const qreal headHeight = rect.height() * 0.5;
    const qreal shaftHalfWidth = rect.width() * 0.22;
    const qreal cx = rect.center().x();
    QPainterPath path;
    path.moveTo(cx, rect.top());
    path.lineTo(rect.right(), rect.top() + headHeight);
    path.lineTo(cx + shaftHalfWidth, rect.top() + headHeight);
    path.lineTo(cx + shaftHalfWidth, rect.bottom());
    path.lineTo(cx - shaftHalfWidth, rect.bottom());
    path.lineTo(cx - shaftHalfWidth, rect.top() + headHeight);
    path.lineTo(rect.left(), rect.top() + headHeight);
    path.closeSubpath();
    return path;
}

QPainterPath leftArrow(const QRectF &rect)
{
    // The up arrow drawn in a rect of swapped sides, turned a quarter to the left.
    const QRectF turned(0, 0, rect.height(), rect.width());
    // The turned rect's origin maps to rect's bottom-left and the rotation sends its width up and
    // its height right, so the arrow's tip lands at the middle of rect's left edge.
    QTransform toLeft;
    toLeft.translate(rect.left(), rect.bottom());
    toLeft.rotate(-90);
    return toLeft.map(upArrow(turned));
}

} // namespace

Lamp::Lamp(QWidget *parent)
    : QWidget(parent)
    , m_colorOn(PanelColours::lime)
{
    installInstrumentAccessibility();
    // The lamp takes exactly its size hint; lampRect then centres the lamp vertically in whatever
    // height it gets.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

Lamp::~Lamp()
{
    // Only a blinking lamp holds a clock; it leaves it before the shared_ptr member drops its
    // hold.
    if (m_blinkClock)
        m_blinkClock->remove(this);
}

bool Lamp::isChecked() const
{
    return m_checked;
}

void Lamp::setChecked(bool on)
{
    if (on == m_checked)
        return;
    // Repaint only if what is shown changes: unchecking a flashing lamp caught in its dark half
    // leaves it dark, so nothing is redrawn.
    const bool litBefore = isLit();
    m_checked = on;
    updateBlinking();
    if (isLit() != litBefore)
        update();
    // Emitted after the blink state is settled, so handlers see matching isLit() and isBlinking().
    emit toggled(m_checked);
    notifyAccessibleState();
}

bool Lamp::isFlashing() const
{
    return m_flashing;
}

void Lamp::setFlashing(bool flashing)
{
    if (flashing == m_flashing)
        return;
    const bool litBefore = isLit();
    m_flashing = flashing;
    updateBlinking();
    if (isLit() != litBefore)
        update();
}

double Lamp::frequency() const
{
    return m_frequency;
}

void Lamp::setFrequency(double hz)
{
    // The negated range test also refuses NaN, since every comparison with NaN is false.
    if (!(hz >= slowestBlinkHz && hz <= fastestBlinkHz) || hz == m_frequency)
        return;
    m_frequency = hz;
    if (m_blinkClock)
        m_blinkClock->add(this);   // picks up the new rate
}

Lamp::Mode Lamp::mode() const
{
    return m_mode;
}

void Lamp::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    // A press in progress is cancelled without clicked(), so a mode change mid-press leaves the
    // lamp unchecked.
    if (m_held)
        release(false);
    m_mode = mode;
    setFocusPolicy(m_mode == Mode::Button ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(m_mode == Mode::Button ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

Lamp::Shape Lamp::shape() const
{
    return m_shape;
}

void Lamp::setShape(Shape shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    update();
}

QColor Lamp::colorOn() const
{
    return m_colorOn;
}

void Lamp::setColorOn(const QColor &c)
{
    if (c == m_colorOn)
        return;
    m_colorOn = c;
    // Repaints only when the changed colour is the one on show.
    if (isLit())
        update();
}

QColor Lamp::colorOff() const
{
    return m_colorOff;
}

void Lamp::setColorOff(const QColor &c)
{
    if (c == m_colorOff)
        return;
    m_colorOff = c;
    if (!isLit())
        update();
}

QString Lamp::caption() const
{
    return m_caption;
}

void Lamp::setCaption(const QString &text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    updateGeometry();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

int Lamp::lampWidth() const
{
    return m_lampWidth;
}

bool Lamp::setLampWidth(int px)
{
    if (!isAcceptedSide(px))
        return false;
    // An accepted unchanged size still returns true, without a relayout.
    if (px != m_lampWidth) {
        m_lampWidth = px;
        updateGeometry();
        update();
    }
    return true;
}

int Lamp::lampHeight() const
{
    return m_lampHeight;
}

bool Lamp::setLampHeight(int px)
{
    if (!isAcceptedSide(px))
        return false;
    if (px != m_lampHeight) {
        m_lampHeight = px;
        updateGeometry();
        update();
    }
    return true;
}

bool Lamp::isLit() const
{
    // Flashing but unchecked is dark; checked and steady is lit; checked and flashing follows the
    // blink half.
    return m_checked && (!m_flashing || m_blinkLitHalf);
}

bool Lamp::isBlinking() const
{
    return m_blinkClock != nullptr;
}

void Lamp::click()
{
    if (m_mode != Mode::Button || !isEnabled())
        return;
    // Uses the same m_held path as a real press, so toggled is emitted true then false before
    // clicked().
    m_held = true;
    setChecked(true);
    release(true);
}

QString Lamp::groupCaption() const
{
    return enclosingGroupCaption(*this);
}

QSize Lamp::sizeHint() const
{
    QSize size(m_lampWidth, m_lampHeight);
    if (!m_caption.isEmpty()) {
        const QFontMetrics metrics = fontMetrics();
        // Lamp, 4 px gap, then caption text; height is the taller of lamp and text line. A 13×13
        // lamp with a 50 px caption in a 16 px line hints 67×16.
        size.rwidth() += captionSpacing + metrics.horizontalAdvance(m_caption);
        size.setHeight(std::max(size.height(), metrics.height()));
    }
    return size;
}

QSize Lamp::minimumSizeHint() const
{
    return sizeHint();
}

void Lamp::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintLamp(painter, lampRect(), isLit() ? m_colorOn : effectiveColorOff());

    if (!m_caption.isEmpty()) {
        // The caption begins right of the lamp and the gap and is centred in the full height.
        const QRectF textRect(m_lampWidth + captionSpacing, 0, width() - m_lampWidth - captionSpacing, height());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void Lamp::mousePressEvent(QMouseEvent *event)
{
    // Ignored presses propagate to the parent, so an indicator lamp does not swallow clicks.
    if (m_mode != Mode::Button || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_held = true;
    setChecked(true);
}

void Lamp::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_held || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // A release outside the widget puts the lamp out without clicked(); Qt's implicit mouse grab
    // delivers the release here even after the pointer has left.
    release(rect().contains(event->position().toPoint()));
}

void Lamp::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeat presses are skipped so holding Space does not re-check the lamp.
    if (m_mode == Mode::Button && event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_held = true;
        setChecked(true);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Lamp::keyReleaseEvent(QKeyEvent *event)
{
    // Auto-repeat also sends releases; skipping them keeps a held Space from releasing early.
    if (m_held && event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        release(true);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void Lamp::changeEvent(QEvent *event)
{
    // Disabling mid-press cancels without a click, as a disabled widget gets no release.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && m_held)
        release(false);
    // The caption's width follows the font, so a font change changes the size hint.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

qint64 Lamp::blinkHalfPeriodMs() const
{
    // 1 Hz gives 500 ms, 25 Hz gives 20, 0.05 Hz gives 10000; the floor of 1 is never reached
    // within the accepted band.
    return std::max<qint64>(1, qRound64(500.0 / m_frequency));
}

void Lamp::updateBlinking()
{
    const bool shouldBlink = m_checked && m_flashing;
    if (shouldBlink && !m_blinkClock) {
        m_blinkClock = BlinkClock::acquire();
        m_blinkClock->add(this);
    } else if (!shouldBlink && m_blinkClock) {
        m_blinkClock->remove(this);
        m_blinkClock.reset();
        // Reset to the lit half so the next steady or blinking display starts lit.
        m_blinkLitHalf = true;
    }
}

void Lamp::setShownLit(bool lit)
{
    if (lit == m_blinkLitHalf)
        return;
    m_blinkLitHalf = lit;
    update();
}

void Lamp::release(bool emitClick)
{
    m_held = false;
    // Unchecked before clicked(), so a click handler already sees the lamp out.
    setChecked(false);
    if (emitClick)
        emit clicked();
}

QColor Lamp::effectiveColorOff() const
{
    // An invalid m_colorOff, the default, follows the palette, so palette changes recolour the
    // unlit lamp.
    return m_colorOff.isValid() ? m_colorOff : palette().color(QPalette::Button);
}

QRectF Lamp::lampRect() const
{
    const qreal top = (height() - m_lampHeight) / 2.0;
    return QRectF(0, top, m_lampWidth, m_lampHeight);
}

void Lamp::paintLamp(QPainter &painter, const QRectF &rect, const QColor &colour) const
{
    // A disabled lamp keeps hue and brightness but loses two thirds of its saturation.
    const QColor face = isEnabled() ? colour : QColor::fromHsv(colour.hsvHue(), colour.hsvSaturation() / 3, colour.value());
    const QRectF body = rect.adjusted(0.5, 0.5, -0.5, -0.5);

    QPainterPath outline;
    switch (m_shape) {
    case Shape::Round:
        outline.addEllipse(body);
        break;
    case Shape::Rectangle:
        outline.addRoundedRect(body, 1.5, 1.5);
        break;
    case Shape::ArrowUp:
        outline = upArrow(body);
        break;
    case Shape::ArrowLeft:
        outline = leftArrow(body);
        break;
    }

    // A glass cap: a bright spot up and to the left, the rim darker, as a lamp lit from inside.
    QRadialGradient glass(body.left() + body.width() * 0.35, body.top() + body.height() * 0.3,
                          std::max(body.width(), body.height()) * 0.75);
    glass.setColorAt(0.0, face.lighter(170));
    glass.setColorAt(0.45, face);
    glass.setColorAt(1.0, face.darker(150));
    painter.setPen(QPen(face.darker(250), 1.0));
    painter.setBrush(glass);
    painter.drawPath(outline);
}

void Lamp::notifyAccessibleState()
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    // Marks both checked and pressed as changed, so clients requery both.
    changed.checked = true;
    changed.pressed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
    // The state is part of the name: the name changed too.
    QAccessibleEvent renamed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}
