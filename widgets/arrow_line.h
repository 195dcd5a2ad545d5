#pragma once

#include <QColor>
#include <QWidget>

// A line across the widget ending in a closed arrowhead: navy, 5 px wide, arrow filled lime
// by default. It draws a signal path on a synoptic (the ATV transmitter switching line).
class ArrowLine : public QWidget
{
    Q_OBJECT

public:
    enum class Direction { Right, Left, Up, Down };
    Q_ENUM(Direction)

    explicit ArrowLine(QWidget *parent = nullptr);

    Direction direction() const;
    void setDirection(Direction d);
    QColor lineColour() const;
    void setLineColour(QColor colour);
    QColor arrowColour() const;
    void setArrowColour(QColor colour);
    int lineWidth() const;
    void setLineWidth(int px);   // at least 1

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Direction m_direction = Direction::Right;
    QColor m_lineColour;
    QColor m_arrowColour;
    int m_lineWidth = 5;
};
