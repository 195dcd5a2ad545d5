/*
 * Shows how fresh each site reading is on the controls that display it. At construction, the
 * control names listed for each reading are resolved into widgets. From then on, two things are
 * kept in step with SiteState. The first is a veil on each control whose reading is not current,
 * while marking is on. The second is a tooltip saying when the reading was received. Veils change
 * at once on a report. Tooltip texts are flagged in a bitset and written together when a 250 ms
 * single-shot timer fires. A link change refreshes everything, and a second timer refreshes just
 * after midnight so the dates in the texts stay right.
 */
#include "app/freshness_binding.h"

#include "site/site_state.h"
#include "views/main_window.h"
#include "widgets/stale_veil.h"

#include <QDialog>
#include <QWidget>

namespace {

// A burst of reports rewrites each control's text once.
constexpr int textDelayMs = 250;

struct ReadingControls
{
    Reading reading;
    QStringList controls; // "Name" in the main window, "Window/Name" in a secondary one
};

// Builds names from stem plus first through stem plus last, inclusive, with an optional window
// prefix. For example, series("AbDBLED", 1, 4, "TForm17") gives TForm17/AbDBLED1 through
// TForm17/AbDBLED4. If first is greater than last, the list is empty.
QStringList series(const QString &stem, int first, int last, const QString &window = {})
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << (window.isEmpty() ? QString() : window + u'/') + stem + QString::number(n);
    return names;
}

// Every control fed by the site, by the reading it shows.
QList<ReadingControls> controlsByReading()
{
    using R = Reading;
    // The connected stations use 66 controls: Edit31 to Edit52 and AbLED31 to AbLED52 (22 each),
    // plus StaticText1 to StaticText22.
    QStringList stations = series(QStringLiteral("Edit"), 31, 52);
    stations << series(QStringLiteral("AbLED"), 31, 52) << series(QStringLiteral("StaticText"), 1, 22);
    return {
        {R::VhfReceiver, {QStringLiteral("AbLED9")}},
        {R::VhfReceivedLevel, {QStringLiteral("Ab120Meter2")}},
        {R::VhfTransmitter, {QStringLiteral("AbLED10"), QStringLiteral("AbVBar4")}},
        {R::VhfRelaying, {QStringLiteral("AbLED3")}},
        {R::VhfLastOpening, {QStringLiteral("Label10")}},
        {R::SpeechSynthesis, {QStringLiteral("AbLED4")}},
        {R::UhfReceiver, {QStringLiteral("AbLED7")}},
        {R::UhfReceivedLevel, {QStringLiteral("Ab120Meter1")}},
        {R::UhfTransmitter, {QStringLiteral("AbLED8"), QStringLiteral("AbVBar3")}},
        {R::UhfRelaying, {QStringLiteral("AbLED1")}},
        {R::UhfLastOpening, {QStringLiteral("Label2")}},
        {R::UhfStandingWaveRatio, {QStringLiteral("AbVBar5")}},
        {R::UhfAmplifierTemperature, {QStringLiteral("AbThermometer1")}},
        {R::AtvReceiver, {QStringLiteral("Shape67")}},
        {R::AtvReceivedLevel, {QStringLiteral("Label1"), QStringLiteral("TForm9/Ab120Meter2")}},
        {R::AtvTransmitterPower, {QStringLiteral("AbVBar1")}},
        {R::MatrixInput, {QStringLiteral("AbLED11"), QStringLiteral("AbLED12"), QStringLiteral("AbLED13"),
                          QStringLiteral("AbLED14"), QStringLiteral("AbLED17"), QStringLiteral("AbLED18")}},
        {R::LocalCamera, series(QStringLiteral("AbDBLED"), 1, 4, QStringLiteral("TForm17"))},
        {R::EventLine, {QStringLiteral("Edit2")}},
        {R::ServerVersion, {QStringLiteral("Label15")}},
        {R::LatestClientVersion, {QStringLiteral("Label16")}},
        {R::OwnPublicAddress, {QStringLiteral("Label7")}},
        {R::ConnectedStations, stations},
        {R::StationDetails, series(QStringLiteral("StaticText"), 1, 6, QStringLiteral("TForm3"))},
    };
}

// A control of the main window (not of a secondary one), or of a secondary window.
QWidget *controlNamed(MainWindow &window, const QString &path)
{
    QObject *root = &window;
    QString name = path;
    // A path with a slash names a direct QDialog child of the window, then a control inside that
    // dialog. If the dialog is missing, root is null and the result is null. Nested dialogs are
    // skipped, and only widgets match.
    if (path.contains(u'/')) {
        root = window.findChild<QDialog *>(path.section(u'/', 0, 0), Qt::FindDirectChildrenOnly);
        name = path.section(u'/', 1);
    }
    QList<QObject *> pending = root ? root->children() : QList<QObject *>();
    while (!pending.isEmpty()) {
        QObject *candidate = pending.takeFirst();
        if (qobject_cast<QDialog *>(candidate))
            continue;
        if (candidate->objectName() == name && candidate->isWidgetType())
            return static_cast<QWidget *>(candidate);
        pending += candidate->children();
    }
    return nullptr;
}

// Screen readers read the tooltip as the control's description, when they
// ask: a focused value is not followed by its age spoken at every report.
void showOn(QWidget *control, const QString &text)
{
    // The text is compared first, so an unchanged text is not set again.
    if (control->toolTip() != text)
        control->setToolTip(text);
}

} // namespace

FreshnessBinding::FreshnessBinding(const SiteState &state, MainWindow &window, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_window(window)
{
    setObjectName(QStringLiteral("FreshnessBinding"));
    // Controls are bound before the first refreshAll, and both timers are configured before the
    // state connections can deliver a report.
    bindControls();
    m_textTimer.setSingleShot(true);
    m_textTimer.setInterval(textDelayMs);
    connect(&m_textTimer, &QTimer::timeout, this, &FreshnessBinding::flushTexts);
    m_midnightTimer.setSingleShot(true);
    connect(&m_midnightTimer, &QTimer::timeout, this, [this] {
        refreshAll();
        scheduleMidnight();
    });
    connect(&state, &SiteState::readingReported, this, &FreshnessBinding::onReported);
    connect(&state, &SiteState::linkChanged, this, &FreshnessBinding::onLinkChanged);
    refreshAll();
    scheduleMidnight();
}

void FreshnessBinding::bindControls()
{
    for (const ReadingControls &entry : controlsByReading()) {
        for (const QString &path : entry.controls) {
            QWidget *control = controlNamed(m_window, path);
            // A name missing from the window fails the assertion in debug builds. In other builds
            // it is skipped, and its reading simply has fewer controls.
            Q_ASSERT_X(control, "FreshnessBinding", qPrintable(path));
            if (control)
                m_controls[std::size_t(entry.reading)] << control;
        }
    }
}

// Builds the tooltip text. A reading received today at 14:03:07 and still current gives "Reçue à
// 14:03:07". One received on an earlier day and no longer current gives "Valeur non actualisée,
// reçue le dd/MM/yyyy à 14:03:07".
QString FreshnessBinding::ageText(const QDateTime &reportedAt, bool current, const QDateTime &now)
{
    QString age;
    if (reportedAt.isNull()) {
        age = tr("Pas encore reçue");
    } else {
        const QDateTime local = reportedAt.toLocalTime();
        const QString time = local.toString(QStringLiteral("HH:mm:ss"));
        // Both sides are compared in local time, so "today" follows the workstation's calendar
        // day.
        age = local.date() == now.toLocalTime().date()
                  ? tr("Reçue à %1").arg(time)
                  : tr("Reçue le %1 à %2").arg(local.toString(QStringLiteral("dd/MM/yyyy")), time);
    }
    if (current)
        return age;
    // The first letter is lowered so the age reads on after the comma.
    age[0] = age[0].toLower();
    return tr("Valeur non actualisée, ") + age;
}

void FreshnessBinding::setMarkStale(bool marked)
{
    // Nothing is done unless the setting changes. Only the veils are redrawn, because the texts do
    // not depend on marking.
    if (marked == m_markStale)
        return;
    m_markStale = marked;
    for (int r = 0; r < ReadingCount; ++r)
        showVeil(Reading(r));
}

void FreshnessBinding::refreshAll()
{
    for (int r = 0; r < ReadingCount; ++r) {
        showVeil(Reading(r));
        showText(Reading(r));
    }
    // Every text was just written, so any pending text flags are cleared.
    m_textDue.reset();
}

// A fresh report lifts the veil at once; the texts follow a little later,
// once for a burst.
void FreshnessBinding::onReported(Reading reading)
{
    // The veil is redrawn only if its state would change. m_veiled caches what each reading
    // currently shows.
    if (m_veiled[std::size_t(reading)] != (m_markStale && !m_state.isCurrent(reading)))
        showVeil(reading);
    m_textDue.set(std::size_t(reading));
    // The timer is started only when idle, so a burst is flushed 250 ms after its first report,
    // not after its last.
    if (!m_textTimer.isActive())
        m_textTimer.start();
}

void FreshnessBinding::onLinkChanged(bool up)
{
    refreshAll();
    // Said once, by the notice, rather than by every control.
    m_window.showLinkLossNotice(!up);
}

void FreshnessBinding::showVeil(Reading reading)
{
    // A reading is veiled only while marking is on and the reading is not current.
    const bool veiled = m_markStale && !m_state.isCurrent(reading);
    m_veiled[std::size_t(reading)] = veiled;
    for (QWidget *control : m_controls[std::size_t(reading)])
        StaleVeil::set(control, veiled);
}

void FreshnessBinding::showText(Reading reading)
{
    // The current time is taken from m_state.now(), read as milliseconds since the epoch.
    const QString text = ageText(m_state.reportedAt(reading), m_state.isCurrent(reading),
                                 QDateTime::fromMSecsSinceEpoch(m_state.now()));
    for (QWidget *control : m_controls[std::size_t(reading)])
        showOn(control, text);
}

void FreshnessBinding::flushTexts()
{
    for (int r = 0; r < ReadingCount; ++r) {
        if (m_textDue.test(std::size_t(r)))
            showText(Reading(r));
    }
    m_textDue.reset();
}

// "Reçue à …" becomes "Reçue le … à …" when the day changes.
void FreshnessBinding::scheduleMidnight()
{
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_state.now());
    // Aims at one second past midnight, so the new date is already in effect when the refresh
    // runs. The clamp keeps the delay between 1 second and 24 hours. At 23:59:59.500, for example,
    // the delay is 1.5 seconds. The timeout handler reschedules after each refresh.
    const QDateTime midnight(now.date().addDays(1), QTime(0, 0, 1));
    m_midnightTimer.start(int(std::clamp<qint64>(now.msecsTo(midnight), 1000, 24 * 3600 * 1000)));
}
