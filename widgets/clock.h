#pragma once

#include <QDateTime>
#include <QWidget>

class QTimer;

// The panel's date and time, running by itself: one timer, re-armed on every tick
// for the start of the next second, so the shown seconds change with the real ones.
class Clock : public QWidget
{
    Q_OBJECT

public:
    explicit Clock(QWidget *parent = nullptr);

    // The date and time drawn now, to the second.
    QDateTime shownDateTime() const;
    // "12/12/2026 18:03:17", as read out.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void tick();
    void armForNextSecond();

    QDateTime m_shown;
    QTimer *m_timer = nullptr;   // child, owned by this widget
};
