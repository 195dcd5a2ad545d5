/*
 * Plots measurement history in three charts, VHF, UHF and ATV. Each chart has a time axis, a
 * hidden 0–10 axis for the transmitter-on bands, one value axis per series, and a check box per
 * series and per band. The window fetches nothing itself. Changing the period, toggling a box or
 * pressing Actualiser emits historyRequested. The caller then asks request(now) for the checked
 * series, bands and plot width, loads the data, and passes it to showHistory, which deletes and
 * redraws every series. picture() and summary() give the PNG export and the spoken chart
 * description.
 */
#include "views/history_window.h"

#include "views/named_widget.h"
#include "views/value_label.h"
#include "widgets/alert_label.h"

#include <QAccessibleWidget>
#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <mutex>

namespace {

// A chart view is a chart to a screen reader, not a blank filler: it says its
// title as its name and what it draws as its description.
QAccessibleInterface *chartViewInterface(const QString &className, QObject *object)
{
    // Returning nullptr for every other class lets Qt fall back to its other factories.
    if (className == QLatin1String("QChartView") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Chart);
    return nullptr;
}

constexpr qint64 hourMs = 3600 * 1000LL;
constexpr qint64 dayMs = 24 * hourMs;
// The bands take the lowest tenth of a chart, under the lines.
constexpr double bandAxisTop = 10.0;

// The three received levels share blue. The colour is used for the axis line, the axis labels and
// the plotted line, so a line matches its axis.
QColor colourOf(Series series)
{
    switch (series) {
    case Series::VhfReceivedLevel:
    case Series::UhfReceivedLevel:
    case Series::AtvReceivedLevel:
        return QColor(0, 90, 200);
    case Series::UhfStandingWaveRatio:
        return QColor(200, 110, 0);
    case Series::UhfAmplifierTemperature:
        return QColor(190, 20, 20);
    }
    return Qt::black;
}

// The names the tests and tools find the check boxes by.
const char *boxNameOf(Series series)
{
    switch (series) {
    case Series::VhfReceivedLevel:
        return "VhfLevelBox";
    case Series::UhfReceivedLevel:
        return "UhfLevelBox";
    case Series::AtvReceivedLevel:
        return "AtvLevelBox";
    case Series::UhfStandingWaveRatio:
        return "UhfSwrBox";
    case Series::UhfAmplifierTemperature:
        return "UhfTemperatureBox";
    }
    return "";
}

// The object names of the band check boxes, one per transmitter.
const char *bandBoxNameOf(TransmitterBand band)
{
    switch (band) {
    case TransmitterBand::Vhf:
        return "VhfTransmitterBox";
    case TransmitterBand::Uhf:
        return "UhfTransmitterBox";
    case TransmitterBand::Atv:
        return "AtvTransmitterBox";
    }
    return "";
}

// Up to a day shows times only: the hour and 24-hour ranges give "HH:mm". Up to 31 days adds the
// date, which covers the 7- and 30-day ranges. Anything longer, such as the year, shows the date
// alone.
QString timeFormatFor(qint64 spanMs)
{
    if (spanMs <= dayMs)
        return QStringLiteral("HH:mm");
    if (spanMs <= 31 * dayMs)
        return QStringLiteral("dd/MM HH:mm");
    return QStringLiteral("dd/MM/yy");
}

// Whole minutes, truncated. 5 430 000 ms is 90 min, giving "1 h 30 min"; 125 min gives "2 h 05
// min" with the zero padding. Anything under 60 000 ms reads "0 min".
QString durationText(qint64 ms)
{
    const qint64 minutes = ms / 60000;
    if (minutes < 60)
        return HistoryWindow::tr("%1 min").arg(minutes);
    return HistoryWindow::tr("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// The combo items are in Range order, so a combo index converts straight to a Range. A month
// counts as 30 days and a year as 365.
qint64 HistoryWindow::rangeMs(Range range)
{
    switch (range) {
    case Range::Hour:
        return hourMs;
    case Range::Day:
        return dayMs;
    case Range::Week:
        return 7 * dayMs;
    case Range::Month:
        return 30 * dayMs;
    case Range::Year:
        return 365 * dayMs;
    }
    return dayMs;
}

QString HistoryWindow::bandLabel(TransmitterBand band)
{
    switch (band) {
    case TransmitterBand::Vhf:
        return tr("Émetteur VHF en service");
    case TransmitterBand::Uhf:
        return tr("Émetteur UHF en service");
    case TransmitterBand::Atv:
        return tr("Émetteur 1255 MHz en service");
    }
    return {};
}

// A linear search of allSeries(). The result is empty when the series is not listed.
QString HistoryWindow::unitOf(Series series)
{
    for (const SeriesInfo &info : allSeries()) {
        if (info.series == series)
            return QString::fromUtf8(info.unit);
    }
    return {};
}

HistoryWindow::HistoryWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    // The factory is installed once per process, however many windows are built.
    static std::once_flag chartsAccessible;
    std::call_once(chartsAccessible, [] { QAccessible::installFactory(chartViewInterface); });
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(tr("Historique des mesures"));
    resize(1000, 820);

    m_range = namedChild<QComboBox>(this, "RangeChoice");
    m_range->addItems({tr("Dernière heure"), tr("Dernières 24 heures"), tr("7 derniers jours"),
                       tr("30 derniers jours"), tr("Dernière année")});
    // This relies on the items above being listed in Range order.
    m_range->setCurrentIndex(int(Range::Day));
    m_range->setAccessibleName(tr("Période"));
    auto *rangeCaption = new QLabel(tr("&Période :"), this);
    rangeCaption->setBuddy(m_range);
    connect(m_range, &QComboBox::currentIndexChanged, this, &HistoryWindow::historyRequested);

    auto *refresh = namedChild<QPushButton>(this, "RefreshButton", tr("&Actualiser"));
    auto *png = namedChild<QPushButton>(this, "PngExportButton", tr("Exporter en &PNG…"));
    auto *csv = namedChild<QPushButton>(this, "CsvExportButton", tr("Exporter en &CSV…"));
    auto *close = namedChild<QPushButton>(this, "CloseButton", tr("Fermer"));
    connect(refresh, &QPushButton::clicked, this, &HistoryWindow::historyRequested);
    connect(png, &QPushButton::clicked, this, &HistoryWindow::pngExportRequested);
    connect(csv, &QPushButton::clicked, this, &HistoryWindow::csvExportRequested);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    // Stays hidden until showNotice gets non-empty text.
    m_notice = namedChild<AlertLabel>(this, "HistoryNotice", QString());
    m_notice->setWordWrap(true);
    m_notice->hide();
    m_hovered = namedChild<ValueLabel>(this, "HoverValue", tr("Point survolé :"), QString());

    auto *top = new QHBoxLayout;
    top->addWidget(rangeCaption);
    top->addWidget(m_range);
    top->addWidget(refresh);
    top->addStretch(1);
    top->addWidget(png);
    top->addWidget(csv);
    top->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_notice);
    m_charts.push_back(buildChart("VhfChart", tr("Relais VHF"), {Series::VhfReceivedLevel}, TransmitterBand::Vhf, this));
    m_charts.push_back(buildChart("UhfChart", tr("Relais UHF"),
                                  {Series::UhfReceivedLevel, Series::UhfStandingWaveRatio,
                                   Series::UhfAmplifierTemperature},
                                  TransmitterBand::Uhf, this));
    m_charts.push_back(buildChart("AtvChart", tr("Relais ATV"), {Series::AtvReceivedLevel}, TransmitterBand::Atv, this));
    // The frame, the view's parent, goes into the layout, so each chart's check boxes come with
    // it.
    for (const RepeaterChart &chart : m_charts)
        layout->addWidget(chart.view->parentWidget(), 1);
    layout->addWidget(m_hovered);
}

HistoryWindow::~HistoryWindow() = default;

// Builds one chart, its frame and its check boxes. The first series' axis goes on the left and
// every other series' axis on the right, next to the hidden band axis. Every box starts checked
// and re-emits historyRequested when toggled. The chart comes back by value; its widgets and axes
// hang off frame and chart.chart.
HistoryWindow::RepeaterChart HistoryWindow::buildChart(const char *objectName, const QString &title,
                                                       const QList<Series> &series, TransmitterBand band,
                                                       QWidget *parent)
{
    auto *frame = new QWidget(parent);
    RepeaterChart chart;
    chart.chart = new QChart;
    chart.chart->setTitle(title);
    chart.chart->legend()->hide();
    chart.chart->setMargins(QMargins(4, 4, 4, 4));
    chart.chart->setLocalizeNumbers(true); // the axes with the desktop's decimal separator
    chart.view = namedChild<QChartView>(frame, objectName, chart.chart);
    chart.view->setRenderHint(QPainter::Antialiasing);
    chart.view->setAccessibleName(title);
    chart.view->setFocusPolicy(Qt::StrongFocus);
    chart.view->setMinimumHeight(180);

    chart.time = new QDateTimeAxis(chart.chart);
    chart.chart->addAxis(chart.time, Qt::AlignBottom);
    chart.bandAxis = new QValueAxis(chart.chart);
    chart.bandAxis->setRange(0, bandAxisTop);
    chart.bandAxis->hide();
    chart.chart->addAxis(chart.bandAxis, Qt::AlignRight);

    auto *boxes = new QVBoxLayout;
    for (const Series one : series) {
        Line line{one};
        const QString unit = unitOf(one);
        line.box = namedChild<QCheckBox>(frame, boxNameOf(one), seriesLabel(one));
        line.box->setChecked(true);
        connect(line.box, &QCheckBox::toggled, this, &HistoryWindow::historyRequested);
        line.axis = new QValueAxis(chart.chart);
        // With no unit, the axis is titled with the series name instead.
        line.axis->setTitleText(unit.isEmpty() ? seriesLabel(one) : unit);
        line.axis->setLabelFormat(QStringLiteral("%.1f"));
        QPen pen = line.axis->linePen();
        pen.setColor(colourOf(one));
        line.axis->setLinePen(pen);
        line.axis->setLabelsColor(colourOf(one));
        chart.chart->addAxis(line.axis, one == series.first() ? Qt::AlignLeft : Qt::AlignRight);
        boxes->addWidget(line.box);
        chart.lines.push_back(line);
    }
    Band shown{band};
    shown.box = namedChild<QCheckBox>(frame, bandBoxNameOf(band), bandLabel(band));
    shown.box->setChecked(true);
    connect(shown.box, &QCheckBox::toggled, this, &HistoryWindow::historyRequested);
    boxes->addWidget(shown.box);
    boxes->addStretch(1);
    chart.bands.push_back(shown);

    auto *layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chart.view, 1);
    layout->addLayout(boxes);
    return chart;
}

// The requested window is [now − range, now]: the Day range at now = N asks for N − 86 400 000 to
// N. Checked series and bands are gathered across all three charts. columns is the widest plot
// area in pixels.
HistoryRequest HistoryWindow::request(qint64 nowMs) const
{
    HistoryRequest request;
    request.toMs = nowMs;
    request.fromMs = nowMs - rangeMs(Range(m_range->currentIndex()));
    int columns = 0;
    for (const RepeaterChart &chart : m_charts) {
        for (const Line &line : chart.lines) {
            if (line.box->isChecked())
                request.series << line.series;
        }
        for (const Band &band : chart.bands) {
            if (band.box->isChecked())
                request.bands << band.band;
        }
        columns = std::max(columns, int(chart.chart->plotArea().width()));
    }
    // Before the first showing the plot has no width yet: the view's is near.
    if (columns < 100)
        columns = std::max(100, m_charts.front().view->width() - 120);
    request.columns = columns;
    return request;
}

void HistoryWindow::showHistory(const History &history, qint64 fromMs, qint64 toMs)
{
    // At least 1 ms. The span only picks the time format.
    const qint64 span = std::max<qint64>(1, toMs - fromMs);
    for (RepeaterChart &chart : m_charts) {
        // series() returns a copy, so removing from the chart while looping is fine. Band areas
        // are deleted too, and each call redraws from scratch.
        for (QAbstractSeries *series : chart.chart->series()) {
            chart.chart->removeSeries(series);
            delete series;
        }
        chart.time->setRange(QDateTime::fromMSecsSinceEpoch(fromMs), QDateTime::fromMSecsSinceEpoch(toMs));
        chart.time->setFormat(timeFormatFor(span));
        QList<Series> drawnSeries;
        QList<TransmitterBand> drawnBands;
        for (const Band &band : chart.bands) {
            if (!band.box->isChecked())
                continue;
            QList<TransmitterPeriod> periods;
            for (const TransmitterPeriod &period : history.periods) {
                if (period.band == band.band)
                    periods << period;
            }
            drawBand(chart, band.band, periods, fromMs, toMs);
            drawnBands << band.band;
        }
        for (Line &line : chart.lines) {
            // An unchecked series hides its axis. A checked series with no data keeps its axis
            // showing the range from its last draw.
            line.axis->setVisible(line.box->isChecked());
            const auto found = history.points.find(line.series);
            if (!line.box->isChecked() || found == history.points.end())
                continue;
            drawLine(chart, line.series, found->second);
            drawnSeries << line.series;
        }
        // The spoken description covers only what this call drew.
        chart.view->setAccessibleDescription(summary(history, drawnSeries, drawnBands));
    }
}

// The line breaks at each gap: one series per stretch without one. The site
// reports a value when it changes, so each holds until the next.
void HistoryWindow::drawLine(RepeaterChart &chart, Series series, const QList<HistoryPoint> &points)
{
    // Only called with a series of this chart, so the search always finds its line.
    const auto axisOf = std::find_if(chart.lines.begin(), chart.lines.end(),
                                     [series](const Line &line) { return line.series == series; });
    QValueAxis *axis = axisOf->axis;
    double lowest = std::numeric_limits<double>::max();
    double highest = std::numeric_limits<double>::lowest();
    // Trace for the points (0, 5), (10, 7), gap, (20, 3). The first stretch becomes (0, 5), (10,
    // 5), (10, 7). The gap opens a second stretch, which gets only (20, 3) and so is drawn with
    // its point visible. Lowest 3 and highest 7 give a margin of 1 and an axis of 2 to 8.
    QList<QList<QPointF>> stretches{{}};
    for (const HistoryPoint &point : points) {
        // A point without a value is a gap. Several gaps in a row, or a gap at the start, open no
        // extra empty stretch.
        if (!point.value) {
            if (!stretches.last().isEmpty())
                stretches.append(QList<QPointF>());
            continue;
        }
        // A reading holds until the next: the line steps, never slopes.
        QList<QPointF> &stretch = stretches.last();
        if (!stretch.isEmpty())
            stretch.append(QPointF(double(point.timeMs), stretch.last().y()));
        stretch.append(QPointF(double(point.timeMs), *point.value));
        lowest = std::min(lowest, *point.value);
        highest = std::max(highest, *point.value);
    }
    // No valued point at all leaves lowest above highest. The axis is reset to 0–1 and no series
    // is added.
    if (lowest > highest) {
        axis->setRange(0, 1);
        return;
    }
    // A tenth of the spread, but at least one unit: a flat 12 gives an axis of 11 to 13.
    const double margin = std::max(1.0, (highest - lowest) * 0.1);
    axis->setRange(lowest - margin, highest + margin);
    const QColor colour = colourOf(series);
    for (const QList<QPointF> &stretch : std::as_const(stretches)) {
        if (stretch.isEmpty())
            continue;
        auto *line = new QLineSeries;
        line->setName(seriesLabel(series));
        line->replace(stretch);
        line->setColor(colour);
        // A lone reading between two gaps would draw nothing as a line.
        line->setPointsVisible(stretch.size() == 1);
        chart.chart->addSeries(line);
        line->attachAxis(chart.time);
        line->attachAxis(axis);
        // Each stretch reports hovering under its own series.
        connect(line, &QLineSeries::hovered, this,
                [this, series](const QPointF &point, bool entered) { showHovered(series, point, entered); });
    }
}

// One polyline sits at 0 outside the periods and at 1 within each one, from fromMs to toMs. A
// period from 100 to 200 adds (100, 0), (100, 1), (200, 1), (200, 0). Plotted against the 0–10
// band axis, the filled area reaches only the lowest tenth. With no periods, the area is still
// added, flat at 0.
void HistoryWindow::drawBand(RepeaterChart &chart, TransmitterBand band, const QList<TransmitterPeriod> &periods,
                             qint64 fromMs, qint64 toMs)
{
    auto *upper = new QLineSeries;
    upper->append(double(fromMs), 0);
    for (const TransmitterPeriod &period : periods) {
        upper->append(double(period.startMs), 0);
        upper->append(double(period.startMs), 1);
        upper->append(double(period.endMs), 1);
        upper->append(double(period.endMs), 0);
    }
    upper->append(double(toMs), 0);
    auto *area = new QAreaSeries(upper);
    // Parenting the line to the area makes it go with the area when showHistory deletes the area.
    upper->setParent(area);
    area->setName(bandLabel(band));
    // Translucent red, alpha 110 of 255, so lines behind it stay visible.
    QColor fill(220, 40, 40, 110);
    area->setColor(fill);
    area->setBorderColor(fill.darker());
    chart.chart->addSeries(area);
    area->attachAxis(chart.time);
    area->attachAxis(chart.bandAxis);
}

void HistoryWindow::showHovered(Series series, const QPointF &point, bool entered)
{
    // Leaving a point does nothing, so the last hovered value stays shown.
    if (!entered)
        return;
    const QString time = QDateTime::fromMSecsSinceEpoch(qint64(point.x())).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    const QString unit = unitOf(series);
    const QString value = QLocale().toString(point.y(), 'f', 1) + (unit.isEmpty() ? QString() : u' ' + unit);
    m_hovered->setValue(tr("%1 : %2 à %3").arg(seriesLabel(series), value, time));
}

// Empty text hides the notice; anything else shows it.
void HistoryWindow::showNotice(const QString &text)
{
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

// Stacks the three chart grabs top to bottom. The image is as wide as the widest grab and white
// behind narrower ones. The check boxes are not part of the grabs.
QImage HistoryWindow::picture() const
{
    QList<QImage> parts;
    int width = 0;
    int height = 0;
    for (const RepeaterChart &chart : m_charts) {
        parts << chart.view->grab().toImage();
        width = std::max(width, parts.last().width());
        height += parts.last().height();
    }
    QImage whole(width, height, QImage::Format_ARGB32);
    whole.fill(Qt::white);
    QPainter painter(&whole);
    int y = 0;
    for (const QImage &part : std::as_const(parts)) {
        painter.drawImage(0, y, part);
        y += part.height();
    }
    return whole;
}

// For each drawn series, gives the lowest, highest and latest value with the latest value's time,
// or "aucune mesure". For each drawn band, gives the count and total length of its periods from
// history.periods, or "jamais". The parts are joined with " ; ". Two periods of 20 and 45 min read
// "2 fois, 1 h 05 min au total".
QString HistoryWindow::summary(const History &history, const QList<Series> &series,
                               const QList<TransmitterBand> &bands)
{
    QStringList parts;
    for (const Series one : series) {
        const auto found = history.points.find(one);
        QList<double> values;
        qint64 latestMs = 0;
        if (found != history.points.end()) {
            for (const HistoryPoint &point : found->second) {
                if (point.value) {
                    values << *point.value;
                    // latestMs is the time of the last valued point, the same reading as
                    // values.last().
                    latestMs = point.timeMs;
                }
            }
        }
        const QString unit = unitOf(one);
        const auto withUnit = [&unit](double value) {
            return QLocale().toString(value, 'f', 1) + (unit.isEmpty() ? QString() : u' ' + unit);
        };
        if (values.isEmpty()) {
            parts << tr("%1 : aucune mesure").arg(seriesLabel(one));
            continue;
        }
        const auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
        parts << tr("%1 : de %2 à %3, dernière %4 à %5")
                     .arg(seriesLabel(one), withUnit(*lowest), withUnit(*highest), withUnit(values.last()),
                          QDateTime::fromMSecsSinceEpoch(latestMs).toString(QStringLiteral("dd/MM HH:mm")));
    }
    for (const TransmitterBand band : bands) {
        int count = 0;
        qint64 totalMs = 0;
        for (const TransmitterPeriod &period : history.periods) {
            if (period.band == band) {
                ++count;
                totalMs += period.endMs - period.startMs;
            }
        }
        // %n lets the translation choose the plural form from count.
        parts << (count == 0 ? tr("%1 : jamais").arg(bandLabel(band))
                             : tr("%1 : %n fois, %2 au total", nullptr, count)
                                   .arg(bandLabel(band), durationText(totalMs)));
    }
    return parts.join(QStringLiteral(" ; "));
}
