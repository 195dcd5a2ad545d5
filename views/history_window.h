#pragma once

#include "journal/history_point.h"

#include <QImage>
#include <QWidget>

#include <vector>

class AlertLabel;
class ValueLabel;
class QChart;
class QChartView;
class QCheckBox;
class QComboBox;
class QDateTimeAxis;
class QValueAxis;

// "Historique des mesures": one chart per repeater over a chosen range (the
// last hour to the last year), with the received levels, the UHF
// standing-wave ratio and amplifier temperature, and the transmitters' time
// on the air as bands under the lines. Check boxes choose what is drawn;
// hovering a line shows its value and time. The window asks for its data and
// shows what it is given; each chart tells screen readers what it shows.
class HistoryWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Range { Hour, Day, Week, Month, Year };
    static qint64 rangeMs(Range range);

    explicit HistoryWindow(QWidget *parent = nullptr);
    ~HistoryWindow() override;

    // What the controls ask for, ending at `nowMs`, for the charts' width.
    HistoryRequest request(qint64 nowMs) const;
    void showHistory(const History &history, qint64 fromMs, qint64 toMs);
    // Empty: nothing to say.
    void showNotice(const QString &text);
    // The three charts as one picture, for the PNG export.
    QImage picture() const;

    // What a chart tells a screen reader: each series with its extent and
    // latest value, each transmitter with its time on the air.
    static QString summary(const History &history, const QList<Series> &series,
                           const QList<TransmitterBand> &bands);
    static QString bandLabel(TransmitterBand band);
    static QString unitOf(Series series);

signals:
    // The range or a check box changed, or "Actualiser".
    void historyRequested();
    void pngExportRequested();
    void csvExportRequested();

private:
    struct Line
    {
        Series series;
        QCheckBox *box = nullptr;
        QValueAxis *axis = nullptr;
    };
    struct Band
    {
        TransmitterBand band;
        QCheckBox *box = nullptr;
    };
    struct RepeaterChart
    {
        QChartView *view = nullptr;
        QChart *chart = nullptr;
        QDateTimeAxis *time = nullptr;
        QValueAxis *bandAxis = nullptr;
        std::vector<Line> lines;
        std::vector<Band> bands;
    };

    RepeaterChart buildChart(const char *objectName, const QString &title, const QList<Series> &series,
                             TransmitterBand band, QWidget *parent);
    void drawLine(RepeaterChart &chart, Series series, const QList<HistoryPoint> &points);
    void drawBand(RepeaterChart &chart, TransmitterBand band, const QList<TransmitterPeriod> &periods,
                  qint64 fromMs, qint64 toMs);
    void showHovered(Series series, const QPointF &point, bool entered);

    QComboBox *m_range;
    ValueLabel *m_hovered;
    AlertLabel *m_notice;
    std::vector<RepeaterChart> m_charts;
};
