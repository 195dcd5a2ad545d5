#pragma once

#include <QColor>
#include <QWidget>

// A plain filled shape: a matrix route or an equipment block of a synoptic, whose
// brush colour tells a state. Some blocks open a window on a press or a release,
// hence the mouse signals.
class ShapeBlock : public QWidget
{
    Q_OBJECT

public:
    enum class Form { Rectangle, RoundRect, Ellipse };
    Q_ENUM(Form)

    explicit ShapeBlock(QWidget *parent = nullptr);

    QColor brushColor() const;
    void setBrushColor(const QColor &c);   // repaint only when it changes
    QColor penColor() const;
    void setPenColor(const QColor &c);
    Form form() const;
    void setForm(Form f);

    // Title of the nearest enclosing QGroupBox, trailing blanks trimmed.
    QString groupCaption() const;

    // What a left click does (pressed, released, clicked), for assistive technology.
    void click();

    QSize sizeHint() const override;

signals:
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void clicked();   // press and release inside

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_brushColor;
    QColor m_penColor;
    Form m_form = Form::Rectangle;
    Qt::MouseButtons m_heldButtons;
};
