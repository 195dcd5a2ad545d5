#pragma once

#include "widgets/analog_instrument.h"

#include <QColor>
#include <QDateTime>

#include <functional>
#include <optional>

// A horizontal level bar, lime on black, with value and unit drawn inside the bar.
// Its tool tip tells the value and the lowest and highest values seen, each with
// the date and time it was seen:
//   Valeur : 12,5 %
//   Minimum : 0,0 % le 12/12/2026 à 18:03:17
//   Maximum : 87,5 % le 12/12/2026 à 18:05:02
class LevelBar : public AnalogInstrument
{
    Q_OBJECT

public:
    using TimeSource = std::function<QDateTime()>;

    explicit LevelBar(QWidget *parent = nullptr);

    QColor barColour() const;
    void setBarColour(const QColor &colour);   // default lime

    // The extremes are those of the values set since construction or the last reset.
    std::optional<double> minimumSeen() const;
    std::optional<double> maximumSeen() const;
    QDateTime minimumSeenAt() const;
    QDateTime maximumSeenAt() const;
    void resetExtremes();

    // Where the time stamps of the extremes come from; the wall clock by default.
    void setTimeSource(TimeSource source);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    int pointerStep(double v) const override;
    void descriptionChanged() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void recordExtremes(double v);
    void refreshToolTip();
    QString seenText(double v, const QDateTime &at) const;
    QRectF barRect() const;

    QColor m_barColour;
    TimeSource m_now;
    std::optional<double> m_minimum;
    std::optional<double> m_maximum;
    QDateTime m_minimumAt;
    QDateTime m_maximumAt;
};
