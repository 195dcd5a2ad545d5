#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

class BlinkClock;

// A signal lamp with an optional caption beside it.
//
// In indicator mode the program alone switches it. In button mode it is momentary:
// lit while the mouse button is held on it (Checked true), out on release (Checked false),
// and only then clicked() is emitted, so a click handler already sees the lamp out.
// A release outside the lamp puts it out without a click.
//
//   auto *voip = new Lamp(row);
//   voip->setShape(Lamp::Shape::ArrowLeft);
//   voip->setColorOn(PanelColours::fuchsia);
//   voip->setFlashing(true);   // blinks at 1 Hz whenever it is switched on
//
// Every flashing lamp of the thread blinks by one shared BlinkClock, so lamps blink in step.
class Lamp : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool Checked READ isChecked WRITE setChecked NOTIFY toggled)
    Q_PROPERTY(bool Flashing READ isFlashing WRITE setFlashing)

public:
    enum class Shape { Round, ArrowUp, ArrowLeft, Rectangle };
    Q_ENUM(Shape)
    enum class Mode { Indicator, Button };
    Q_ENUM(Mode)

    // Round, 13x13, lime when on, the palette's button face when off, indicator.
    explicit Lamp(QWidget *parent = nullptr);
    ~Lamp() override;

    bool isChecked() const;
    void setChecked(bool on);
    bool isFlashing() const;
    void setFlashing(bool flashing);   // blinks while checked
    double frequency() const;
    void setFrequency(double hz);      // default 1 Hz; zero, negative or absurd rates are refused
    Mode mode() const;
    void setMode(Mode mode);
    Shape shape() const;
    void setShape(Shape shape);
    QColor colorOn() const;
    void setColorOn(const QColor &c);
    QColor colorOff() const;
    void setColorOff(const QColor &c); // invalid QColor = the palette's button face
    QString caption() const;
    void setCaption(const QString &text); // drawn beside the lamp; may be empty
    int lampWidth() const;
    bool setLampWidth(int px);   // accepted only 4..40; otherwise refused, previous kept, returns false
    int lampHeight() const;
    bool setLampHeight(int px);

    // What it shows now: checked, and in the lit half of the blink when flashing.
    bool isLit() const;
    // Checked and flashing: it follows the thread's blink clock.
    bool isBlinking() const;

    // Button mode: what a mouse click does (lit, out, then clicked()), for the keyboard
    // and for assistive technology. Does nothing in indicator mode.
    void click();

    // Title of the nearest enclosing QGroupBox, trailing blanks trimmed.
    QString groupCaption() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void toggled(bool on);
    // Button mode only, after the lamp has gone out on release.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class BlinkClock;
    qint64 blinkHalfPeriodMs() const;
    void updateBlinking();
    void setShownLit(bool lit);
    void release(bool emitClick);
    QColor effectiveColorOff() const;
    QRectF lampRect() const;
    void paintLamp(QPainter &painter, const QRectF &rect, const QColor &colour) const;
    void notifyAccessibleState();

    bool m_checked = false;
    bool m_flashing = false;
    bool m_blinkLitHalf = true;
    bool m_held = false;
    double m_frequency = 1.0;
    Mode m_mode = Mode::Indicator;
    Shape m_shape = Shape::Round;
    QColor m_colorOn;
    QColor m_colorOff;
    QString m_caption;
    int m_lampWidth = 13;
    int m_lampHeight = 13;
    std::shared_ptr<BlinkClock> m_blinkClock;   // held only while blinking
};
