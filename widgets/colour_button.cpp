/*
 * Paints a checkable push-button in relief, with a vertical gradient face, a one-pixel bevel, and
 * text drawn over a shadow or highlight. The text is lime when checked and black when not, and
 * while the button is held down the face, bevel and text all turn over or shift. Checked only
 * reflects what the program sets, because the empty nextCheckState() keeps a click from toggling
 * it. A focus frame from the current style is drawn inset when the button has focus.
 */
#include "widgets/colour_button.h"

#include "widgets/instrument_accessibility.h"
#include "widgets/panel_colours.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
constexpr QColor faceTop{0xF0, 0xF0, 0xF0};
constexpr QColor faceBottom{0x69, 0x69, 0x69};
constexpr QColor disabledColour{0xA0, 0xA0, 0xA0};
constexpr int horizontalPadding = 12;
constexpr int verticalPadding = 6;
constexpr qreal cornerRadius = 3.0;
} // namespace

ColourButton::ColourButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    installInstrumentAccessibility();
    setText(text);
    // It is checkable so isChecked() can choose the lit text colour; the empty nextCheckState()
    // stops clicks from changing it.
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize ColourButton::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int width = metrics.horizontalAdvance(text()) + 2 * horizontalPadding;
    const int height = metrics.height() + 2 * verticalPadding;
    // The hint pads the text by 12 px on each side and 6 px above and below, and is never smaller
    // than 75 × 25.
    return QSize(std::max(width, 75), std::max(height, 25));
}

QSize ColourButton::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // The minimum pads only once instead of twice on each axis.
    return QSize(metrics.horizontalAdvance(text()) + horizontalPadding, metrics.height() + verticalPadding);
}

// QAbstractButton calls this on a click to toggle the check state; left empty, a click still emits
// clicked() but Checked stays as the program set it.
void ColourButton::nextCheckState()
{
    // Checked tells what the site reported; a click only asks for it.
}

void ColourButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // isDown() is true while the button is held pressed.
    const bool sunken = isDown();

    // Relief: the face's light falls from the top; a pressed button turns it over.
    QLinearGradient face(frame.topLeft(), frame.bottomLeft());
    if (isEnabled()) {
        face.setColorAt(0.0, sunken ? faceBottom : faceTop);
        face.setColorAt(1.0, sunken ? faceTop : faceBottom);
    } else {
        // A disabled button ignores being pressed: its face always fades from the light top to the
        // disabled grey.
        face.setColorAt(0.0, faceTop);
        face.setColorAt(1.0, disabledColour);
    }
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0));
    painter.setBrush(face);
    painter.drawRoundedRect(frame, cornerRadius, cornerRadius);

    // Bevel: a light edge top-left and a dark one bottom-right (swapped when pressed).
    const QRectF bevel = frame.adjusted(1, 1, -1, -1);
    const QColor light(255, 255, 255, 200);
    const QColor dark(0, 0, 0, 90);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(sunken ? dark : light, 1.0));
    painter.drawLine(bevel.topLeft(), bevel.topRight());
    painter.drawLine(bevel.topLeft(), bevel.bottomLeft());
    painter.setPen(QPen(sunken ? light : dark, 1.0));
    painter.drawLine(bevel.bottomLeft(), bevel.bottomRight());
    painter.drawLine(bevel.topRight(), bevel.bottomRight());

    // Text in relief: a shadow under lit text, a highlight under dark text.
    const QRectF textRect = QRectF(rect()).translated(sunken ? 1 : 0, sunken ? 1 : 0);
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    QColor textColour = isChecked() ? PanelColours::lime : PanelColours::black;
    // Lit text gets a dark shadow and black text a light highlight.
    QColor reliefColour = isChecked() ? QColor(0, 0, 0, 200) : QColor(255, 255, 255, 160);
    if (!isEnabled()) {
        textColour = disabledColour;
        reliefColour = QColor(255, 255, 255, 160);
    }
    painter.setFont(font());
    painter.setPen(reliefColour);
    // The relief is drawn first, 1 px down and right, then the text is drawn over it.
    painter.drawText(textRect.translated(1, 1), flags, text());
    painter.setPen(textColour);
    painter.drawText(textRect, flags, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame is inset 4 px so it sits inside the bevel.
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
