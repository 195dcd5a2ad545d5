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

bool isAcceptedSide(int px)
{
    return px >= smallestLampSide && px <= largestLampSide;
}

// The outline of an arrow filling rect and pointing up; other directions rotate it.
QPainterPath upArrow(const QRectF &rect)
{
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
    QTransform toLeft;
    toLeft.translate(rect.left(), rect.bottom());
    toLeft.rotate(-90);
    return toLeft.map(upArrow(turned));
}

} // namespace

Lamp::Lamp(QWidget *parent)
    : QWidget(parent)
    , colorOn_(PanelColours::lime)
{
    installInstrumentAccessibility();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

Lamp::~Lamp()
{
    if (blinkClock_)
        blinkClock_->remove(this);
}

bool Lamp::isChecked() const
{
    return checked_;
}

void Lamp::setChecked(bool on)
{
    if (on == checked_)
        return;
    const bool litBefore = isLit();
    checked_ = on;
    updateBlinking();
    if (isLit() != litBefore)
        update();
    emit toggled(checked_);
    notifyAccessibleState();
}

bool Lamp::isFlashing() const
{
    return flashing_;
}

void Lamp::setFlashing(bool flashing)
{
    if (flashing == flashing_)
        return;
    const bool litBefore = isLit();
    flashing_ = flashing;
    updateBlinking();
    if (isLit() != litBefore)
        update();
}

double Lamp::frequency() const
{
    return frequency_;
}

void Lamp::setFrequency(double hz)
{
    if (!(hz >= slowestBlinkHz && hz <= fastestBlinkHz) || hz == frequency_)
        return;
    frequency_ = hz;
    if (blinkClock_)
        blinkClock_->add(this);   // picks up the new rate
}

Lamp::Mode Lamp::mode() const
{
    return mode_;
}

void Lamp::setMode(Mode mode)
{
    if (mode == mode_)
        return;
    if (held_)
        release(false);
    mode_ = mode;
    setFocusPolicy(mode_ == Mode::Button ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(mode_ == Mode::Button ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

Lamp::Shape Lamp::shape() const
{
    return shape_;
}

void Lamp::setShape(Shape shape)
{
    if (shape == shape_)
        return;
    shape_ = shape;
    update();
}

QColor Lamp::colorOn() const
{
    return colorOn_;
}

void Lamp::setColorOn(const QColor &c)
{
    if (c == colorOn_)
        return;
    colorOn_ = c;
    if (isLit())
        update();
}

QColor Lamp::colorOff() const
{
    return colorOff_;
}

void Lamp::setColorOff(const QColor &c)
{
    if (c == colorOff_)
        return;
    colorOff_ = c;
    if (!isLit())
        update();
}

QString Lamp::caption() const
{
    return caption_;
}

void Lamp::setCaption(const QString &text)
{
    if (text == caption_)
        return;
    caption_ = text;
    updateGeometry();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

int Lamp::lampWidth() const
{
    return lampWidth_;
}

bool Lamp::setLampWidth(int px)
{
    if (!isAcceptedSide(px))
        return false;
    if (px != lampWidth_) {
        lampWidth_ = px;
        updateGeometry();
        update();
    }
    return true;
}

int Lamp::lampHeight() const
{
    return lampHeight_;
}

bool Lamp::setLampHeight(int px)
{
    if (!isAcceptedSide(px))
        return false;
    if (px != lampHeight_) {
        lampHeight_ = px;
        updateGeometry();
        update();
    }
    return true;
}

bool Lamp::isLit() const
{
    return checked_ && (!flashing_ || blinkLitHalf_);
}

bool Lamp::isBlinking() const
{
    return blinkClock_ != nullptr;
}

void Lamp::click()
{
    if (mode_ != Mode::Button || !isEnabled())
        return;
    held_ = true;
    setChecked(true);
    release(true);
}

QString Lamp::groupCaption() const
{
    return enclosingGroupCaption(*this);
}

QSize Lamp::sizeHint() const
{
    QSize size(lampWidth_, lampHeight_);
    if (!caption_.isEmpty()) {
        const QFontMetrics metrics = fontMetrics();
        size.rwidth() += captionSpacing + metrics.horizontalAdvance(caption_);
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
    paintLamp(painter, lampRect(), isLit() ? colorOn_ : effectiveColorOff());

    if (!caption_.isEmpty()) {
        const QRectF textRect(lampWidth_ + captionSpacing, 0, width() - lampWidth_ - captionSpacing, height());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void Lamp::mousePressEvent(QMouseEvent *event)
{
    if (mode_ != Mode::Button || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    held_ = true;
    setChecked(true);
}

void Lamp::mouseReleaseEvent(QMouseEvent *event)
{
    if (!held_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    release(rect().contains(event->position().toPoint()));
}

void Lamp::keyPressEvent(QKeyEvent *event)
{
    if (mode_ == Mode::Button && event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        held_ = true;
        setChecked(true);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Lamp::keyReleaseEvent(QKeyEvent *event)
{
    if (held_ && event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        release(true);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void Lamp::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled() && held_)
        release(false);
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

qint64 Lamp::blinkHalfPeriodMs() const
{
    return std::max<qint64>(1, qRound64(500.0 / frequency_));
}

void Lamp::updateBlinking()
{
    const bool shouldBlink = checked_ && flashing_;
    if (shouldBlink && !blinkClock_) {
        blinkClock_ = BlinkClock::acquire();
        blinkClock_->add(this);
    } else if (!shouldBlink && blinkClock_) {
        blinkClock_->remove(this);
        blinkClock_.reset();
        blinkLitHalf_ = true;
    }
}

void Lamp::setShownLit(bool lit)
{
    if (lit == blinkLitHalf_)
        return;
    blinkLitHalf_ = lit;
    update();
}

void Lamp::release(bool emitClick)
{
    held_ = false;
    setChecked(false);
    if (emitClick)
        emit clicked();
}

QColor Lamp::effectiveColorOff() const
{
    return colorOff_.isValid() ? colorOff_ : palette().color(QPalette::Button);
}

QRectF Lamp::lampRect() const
{
    const qreal top = (height() - lampHeight_) / 2.0;
    return QRectF(0, top, lampWidth_, lampHeight_);
}

void Lamp::paintLamp(QPainter &painter, const QRectF &rect, const QColor &colour) const
{
    const QColor face = isEnabled() ? colour : QColor::fromHsv(colour.hsvHue(), colour.hsvSaturation() / 3, colour.value());
    const QRectF body = rect.adjusted(0.5, 0.5, -0.5, -0.5);

    QPainterPath outline;
    switch (shape_) {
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
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}
