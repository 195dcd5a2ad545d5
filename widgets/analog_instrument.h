#pragma once

#include "widgets/paint_cache.h"

#include <QString>
#include <QWidget>

// Base of every analogue instrument: the signal description (caption, range, unit,
// number picture, two limit marks) and the current value. Subclasses only draw.
//
// A value outside the range keeps its true value (shown in the text) and is drawn pinned
// at the end of the scale. Setters repaint only when what is drawn changes: a new value
// that prints the same text and leaves the pointer on the same pixel costs nothing.
class AnalogInstrument : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(double ValueFrom READ valueFrom WRITE setValueFrom)
    Q_PROPERTY(double ValueTo READ valueTo WRITE setValueTo)
    Q_PROPERTY(QString ValueUnit READ valueUnit WRITE setValueUnit)
    Q_PROPERTY(QString ValueFormat READ valueFormat WRITE setValueFormat)
    Q_PROPERTY(double LimitLower READ limitLower WRITE setLimitLower)
    Q_PROPERTY(double LimitUpper READ limitUpper WRITE setLimitUpper)
    Q_PROPERTY(double Value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit AnalogInstrument(QWidget *parent = nullptr);

    QString caption() const;
    void setCaption(const QString &caption);
    double valueFrom() const;
    void setValueFrom(double v);
    double valueTo() const;
    void setValueTo(double v);
    QString valueUnit() const;
    void setValueUnit(const QString &unit);
    QString valueFormat() const;
    void setValueFormat(const QString &picture);
    double limitLower() const;
    // A lower limit of zero or below is kept as 0.0001, so that it still marks "just above nothing".
    void setLimitLower(double v);
    double limitUpper() const;
    void setLimitUpper(double v);
    double value() const;
    // Not-a-number and infinities are refused (the previous value stays): nothing could draw them.
    void setValue(double v);
    void setRange(double from, double to);

    // Formatted value, a space, the unit: "85,0 W", "-120,0 dBm" (no space without a unit).
    QString valueText() const;
    bool isBelowRange() const;
    bool isAboveRange() const;
    // Title of the nearest enclosing QGroupBox, trailing blanks trimmed; empty outside any group.
    QString groupCaption() const;

    // Where v sits on the scale, 0 at ValueFrom and 1 at ValueTo, pinned to [0, 1].
    double scalePosition(double v) const;

signals:
    void valueChanged(double value);

protected:
    // v printed as the value text would print it: picture, a space, the unit.
    QString formatValue(double v) const;
    // v printed by a picture, with the desktop's decimal separator.
    QString formatByPicture(double v, const QString &picture) const;

    // The drawn position of the pointer for v, in the subclass's own drawing steps
    // (a pixel of bar height, a tenth of a degree of arc). Two values with the same step and
    // the same text look the same, so setValue() skips the repaint.
    virtual int pointerStep(double v) const;

    // The scale, frame and caption layer, rebuilt after a change of the description.
    PaintCache &staticLayer();
    // Called after any change of the description; subclasses that cache more clear it here.
    virtual void descriptionChanged();
    // Whether the caption is drawn into the cached static layer. An instrument whose
    // caption changes with every reading draws it on top instead, so that a new
    // caption costs a repaint and not a rebuilt scale.
    virtual bool captionInStaticLayer() const { return true; }

    void changeEvent(QEvent *event) override;

private:
    void applyDescriptionChange();

    QString m_caption;
    double m_valueFrom = 0.0;
    double m_valueTo = 100.0;
    QString m_valueUnit;
    QString m_valueFormat = QStringLiteral("##0.0");
    double m_limitLower = 10.0;
    double m_limitUpper = 90.0;
    double m_value = 0.0;
    // The desktop's (LC_NUMERIC), whatever the language of the texts.
    QChar m_decimalSeparator;
    PaintCache m_staticLayer;
};
