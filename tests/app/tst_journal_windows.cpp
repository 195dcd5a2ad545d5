// The journal's two windows on seeded journals: the table fetched a page at
// a time, its filters and periods, the CSV export, the clearing and the
// limits; the charts with their gaps, bands and decimation, and their exports.
#include "app/journal_controller.h"
#include "app/journal_event_model.h"
#include "app/station_settings.h"
#include "journal/journal_csv.h"
#include "site/site_state.h"
#include "tests/support/file_contents.h"
#include "tests/support/journal_seed.h"
#include "tests/support/modal_watch.h"
#include "tests/support/test_panel.h"
#include "views/history_window.h"
#include "views/journal_window.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// One minute in milliseconds; every seeded event and sample is spaced or dated by whole minutes of
// it.
constexpr qint64 minuteMs = 60'000;

// 1000 events, a minute apart, the newest a minute ago: every tenth a message
// from F4XYZ, the others relay changes; one message holds what a CSV must quote.
QList<JournalSeed::Record> thousandEvents(qint64 nowMs)
{
    QList<JournalSeed::Record> records;
    // The loop runs from i = 999 down to 0, so the records go oldest first: event i is dated (i +
    // 1) minutes before nowMs, so i = 999 falls 1000 minutes back and i = 0 one minute back.
    // Multiples of ten give 100 messages (0, 10, …, 990); among the other 900, the 500 odd values
    // read "ouvert" and the 400 even ones "fermé".
    for (int i = 999; i >= 0; --i) {
        const qint64 at = nowMs - (i + 1) * minuteMs;
        // i = 0 is the newest event, so this detail is the table's first row and the CSV export's
        // last line.
        if (i == 0)
            records << JournalEvent{at, EventKind::MessageReceived, u"F4XYZ"_s, u"Ça va ; \"oui\"\r\nà bientôt"_s};
        else if (i % 10 == 0)
            records << JournalEvent{at, EventKind::MessageReceived, u"F4XYZ"_s, u"message %1"_s.arg(i)};
        else
            records << JournalEvent{at, EventKind::Relaying, {}, i % 2 ? u"Relais VHF ouvert"_s : u"Relais VHF fermé"_s};
    }
    return records;
}

// A panel on a journal seeded with these records, its journal running.
struct SeededPanel
{
    // The seed is written before initialise starts the journal; the wait for the store to report
    // Open is bounded at 10 seconds.
    explicit SeededPanel(const QList<JournalSeed::Record> &records)
    {
        seeded = JournalSeed::write(panel.journalPath(), records);
        panel->initialise();
        QTest::qWaitFor([this] { return panel->journal().store().status().state == JournalStatus::State::Open; },
                        10000);
        // The chooser ignores its parent and its other strings and maps the proposed file name
        // into the temporary folder, so each export lands where the tests read it back, with no
        // dialog.
        panel->journal().setSaveFileChooser(
            [this](QWidget *, const QString &name, const QString &, const QString &) { return exports.filePath(name); });
    }

    // Shows the window through the controller before dereferencing the controller's pointer to it;
    // calling it again shows the same window.
    JournalWindow &journalWindow()
    {
        panel->journal().showJournalWindow();
        return *panel->journal().journalWindow();
    }
    HistoryWindow &historyWindow()
    {
        panel->journal().showHistoryWindow();
        return *panel->journal().historyWindow();
    }
    JournalEventModel &model() const { return *panel->journal().eventModel(); }

    // panel is declared before exports and seeded, so all three exist before the constructor's
    // body runs.
    TestPanel panel;
    QTemporaryDir exports;
    // True only when JournalSeed::write succeeded; tests that depend on the whole seed check it
    // first.
    bool seeded = false;
};

// Looks up a descendant by object name and type; the result is null when no child has that name
// and type.
template <class W>
W *in(QWidget &window, const char *name)
{
    return window.findChild<W *>(QString::fromLatin1(name));
}

void choosePeriod(JournalWindow &window, JournalWindow::Period period)
{
    // Relies on the combo box's item order matching the Period enumeration's values.
    in<QComboBox>(window, "PeriodFilter")->setCurrentIndex(int(period));
}

qsizetype bandsOf(QChartView *view)
{
    const QList<QAbstractSeries *> all = view->chart()->series();
    // Each transmitter's time on the air is drawn as a QAreaSeries, so counting those counts the
    // bands.
    return std::count_if(all.begin(), all.end(), [](QAbstractSeries *s) { return qobject_cast<QAreaSeries *>(s); });
}

QString countText(int count)
{
    // Uses the default locale that initTestCase sets to French: 1 gives "1 événement", 0 gives "0
    // événements", and 1000 is written with the French group separator.
    return count == 1 ? u"1 événement"_s : QLocale().toString(count) + u" événements"_s;
}

// The readings a line draws: a step repeats a time, once for the value it
// leaves and once for the one it takes.
QList<QPointF> readingsOf(QLineSeries *line)
{
    // Consecutive points with the same x collapse into the last one. For example, (t1, -90), (t2,
    // -90), (t2, -87) becomes (t1, -90), (t2, -87).
    QList<QPointF> readings;
    for (const QPointF &point : line->points()) {
        if (!readings.isEmpty() && readings.last().x() == point.x())
            readings.last() = point;
        else
            readings << point;
    }
    return readings;
}

QList<QLineSeries *> linesOf(QChartView *view, const QString &name)
{
    // A series broken by gaps is drawn as several line series that share one name; they are
    // returned in the chart's order.
    QList<QLineSeries *> lines;
    for (QAbstractSeries *series : view->chart()->series()) {
        if (auto *line = qobject_cast<QLineSeries *>(series); line && line->name() == name)
            lines << line;
    }
    return lines;
}

} // namespace

class JournalWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void theTableFetchesAPageAtATime();
    void filtersSelectTheirEvents_data();
    void filtersSelectTheirEvents();
    void periods_data();
    void periods();
    void theExportWritesWhatTheFiltersSelect();
    void clearingAsksFirst();
    void limitsAreAppliedAndSaved();
    void newEventsComeAtTheTop();
    void aJournalThatCannotBeMadeIsSaid();
    void chartsDrawTheirLinesGapsAndBands();
    void aChartNeverDrawsMoreThanTwoPointsPerColumn();
    void theHistoryIsExportedAsPictureAndCsv();
};

void JournalWindowsTest::initTestCase()
{
    // French number and count formats follow from this default, for example "-90,0" in chart
    // descriptions and the separator in countText.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
}

void JournalWindowsTest::theTableFetchesAPageAtATime()
{
    // Events are dated from the current time and reach 1000 minutes back, so the Everything period
    // is chosen to hold them all.
    SeededPanel seeded(thousandEvents(QDateTime::currentMSecsSinceEpoch()));
    QVERIFY(seeded.seeded);
    JournalWindow &window = seeded.journalWindow();
    choosePeriod(window, JournalWindow::Period::Everything);
    JournalEventModel &model = seeded.model();
    // Only the first page is loaded, yet the count label already reports all 1000 events, so the
    // label doesn't depend on the rows fetched.
    QCOMPARE(model.rowCount(), JournalEventModel::PageSize);
    QVERIFY(model.canFetchMore({}));
    QCOMPARE(in<QLabel>(window, "EventCount")->text(), countText(1000));
    // Newest first; scrolling to the end fetches the rest, a page at a time.
    QCOMPARE(model.event(0).detail, u"Ça va ; \"oui\"\r\nà bientôt"_s);
    // For display, the detail's CRLF becomes " / "; the event itself keeps the raw text.
    QCOMPARE(model.data(model.index(0, JournalEventModel::DetailColumn)).toString(), u"Ça va ; \"oui\" / à bientôt"_s);
    QCOMPARE(model.data(model.index(0, JournalEventModel::KindColumn)).toString(), u"Message reçu"_s);
    while (model.canFetchMore({}))
        model.fetchMore({});
    QCOMPARE(model.rowCount(), 1000);
    // Rows run newest first: row 0 is one minute old and row 999 is 1000 minutes old.
    QVERIFY(model.event(0).timeMs > model.event(999).timeMs);
    // The table is a screen reader's table, reached by the keyboard.
    QCOMPARE(window.table().accessibleName(), u"Événements du site"_s);
    QCOMPARE(window.table().focusPolicy() & Qt::TabFocus, Qt::TabFocus);
}

void JournalWindowsTest::filtersSelectTheirEvents_data()
{
    QTest::addColumn<QString>("kind"); // the kind's name in the list, empty: all
    QTest::addColumn<QString>("callSign");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    // Every tenth event is a message, which gives 100.
    QTest::newRow("a kind") << u"Message reçu"_s << QString() << QString() << 100;
    // The call sign filter is expected to ignore letter case and surrounding blanks; only the
    // messages carry F4XYZ.
    QTest::newRow("a call sign, any case, blanks around") << QString() << u" f4xyz "_s << QString() << 100;
    // Even, non-tenth values of i give the 400 "fermé" relay changes.
    QTest::newRow("a text") << QString() << QString() << u"fermé"_s << 400;
    // Among the messages, only "message 990" contains "message 99", which gives 1.
    QTest::newRow("kind and text") << u"Message reçu"_s << QString() << u"message 99"_s << 1;
    // Relay changes carry no call sign, so no event has both this kind and F4XYZ.
    QTest::newRow("nothing matches") << u"Relayage"_s << u"F4XYZ"_s << QString() << 0;
}

void JournalWindowsTest::filtersSelectTheirEvents()
{
    QFETCH(QString, kind);
    QFETCH(QString, callSign);
    QFETCH(QString, text);
    QFETCH(int, count);
    SeededPanel seeded(thousandEvents(QDateTime::currentMSecsSinceEpoch()));
    JournalWindow &window = seeded.journalWindow();
    choosePeriod(window, JournalWindow::Period::Everything);
    auto *kinds = in<QComboBox>(window, "KindFilter");
    // Index 0 is the "all kinds" entry; otherwise the kind is found by its displayed name.
    kinds->setCurrentIndex(kind.isEmpty() ? 0 : kinds->findText(kind));
    in<QLineEdit>(window, "CallSignFilter")->setText(callSign);
    in<QLineEdit>(window, "TextFilter")->setText(text);
    // Typing settles before the table follows.
    QTRY_COMPARE(in<QLabel>(window, "EventCount")->text(), countText(count));
    JournalEventModel &model = seeded.model();
    // Fetch every page so the row count can be compared with the filtered total.
    while (model.canFetchMore({}))
        model.fetchMore({});
    QCOMPARE(model.rowCount(), count);
}

void JournalWindowsTest::periods_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QDateTime>("expectedFrom"); // local; invalid: none
    QTest::addColumn<QDateTime>("expectedTo");
    using P = JournalWindow::Period;
    // The same calendar day as the fixed "now" in periods(), so relative periods resolve against
    // it.
    const QDate day(2026, 12, 13);
    const QDateTime none;
    const auto midnight = [](QDate date) { return date.startOfDay(); };
    // Today starts at local midnight and has no upper bound.
    QTest::newRow("today") << int(P::Today) << QDate() << QDate() << midnight(day) << none;
    // Seven days count today, so they start at midnight six days back, December 7.
    QTest::newRow("7 days: today and the 6 before") << int(P::SevenDays) << QDate() << QDate()
                                                      << midnight(day.addDays(-6)) << none;
    QTest::newRow("30 days") << int(P::ThirtyDays) << QDate() << QDate() << midnight(day.addDays(-29)) << none;
    QTest::newRow("everything") << int(P::Everything) << QDate() << QDate() << none << none;
    // The upper bound is exclusive: a range of December 1 to 3 ends at midnight on December 4, so
    // the whole last day is included.
    QTest::newRow("a range, both days whole") << int(P::Range) << QDate(2026, 12, 1) << QDate(2026, 12, 3)
                                              << midnight(QDate(2026, 12, 1)) << midnight(QDate(2026, 12, 4));
    // Dates given in reverse are swapped, which yields the same bounds as the row above.
    QTest::newRow("a range given backwards") << int(P::Range) << QDate(2026, 12, 3) << QDate(2026, 12, 1)
                                             << midnight(QDate(2026, 12, 1)) << midnight(QDate(2026, 12, 4));
}

void JournalWindowsTest::periods()
{
    QFETCH(int, period);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QDateTime, expectedFrom);
    QFETCH(QDateTime, expectedTo);
    // A fixed moment makes the expected bounds independent of the clock; periodFilter takes "now"
    // as an argument and is called without a window.
    const QDateTime now(QDate(2026, 12, 13), QTime(14, 2, 11));
    const EventFilter filter = JournalWindow::periodFilter(JournalWindow::Period(period), from, to, now);
    // A bound must be absent exactly when its expected value is invalid.
    QCOMPARE(filter.fromMs.has_value(), expectedFrom.isValid());
    QCOMPARE(filter.toMs.has_value(), expectedTo.isValid());
    if (expectedFrom.isValid())
        QCOMPARE(*filter.fromMs, expectedFrom.toMSecsSinceEpoch());
    if (expectedTo.isValid())
        QCOMPARE(*filter.toMs, expectedTo.toMSecsSinceEpoch());
}

// Oldest first, after the byte order mark; a message with the separator,
// quotes and a line break stays one field.
void JournalWindowsTest::theExportWritesWhatTheFiltersSelect()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    SeededPanel seeded(thousandEvents(now));
    JournalWindow &window = seeded.journalWindow();
    choosePeriod(window, JournalWindow::Period::Everything);
    auto *kinds = in<QComboBox>(window, "KindFilter");
    // Only messages are selected, so the export holds 100 rows.
    kinds->setCurrentIndex(kinds->findText(u"Message reçu"_s));
    in<QPushButton>(window, "ExportButton")->click();

    // The controller proposes a name carrying today's ISO date, and the chooser set up in
    // SeededPanel maps it into the exports folder.
    const QString path = seeded.exports.filePath(u"journal-%1.csv"_s.arg(QDate::currentDate().toString(Qt::ISODate)));
    const QByteArray bytes = readFile(path);
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF" "Heure;Type;Indicatif;D\xC3\xA9tail\r\n"), bytes.left(60).constData());
    // The newest message, dated one minute back, closes the file. Its field is quoted, its inner
    // quotes are doubled, and its CRLF stays inside the quotes.
    const QByteArray last = JournalCsv::localTime(now - minuteMs).toUtf8()
                            + ";Message re\xC3\xA7u;F4XYZ;\"\xC3\x87" "a va ; \"\"oui\"\"\r\n\xC3\xA0 bient\xC3\xB4t\"\r\n";
    QVERIFY2(bytes.endsWith(last), bytes.right(120).constData());
    // 102 line ends: one for the header, one after each of the 100 messages, and the CRLF kept
    // inside the quoted message.
    QCOMPARE(bytes.count("\r\n"), 1 + 100 + 1); // the header, the messages, the line break inside one
    // "message 990" is dated 991 minutes back and "message 980" 981 minutes back, so finding the
    // first earlier confirms oldest-first order.
    QVERIFY(bytes.indexOf("message 990") < bytes.indexOf("message 980")); // oldest first
}

void JournalWindowsTest::clearingAsksFirst()
{
    SeededPanel seeded(thousandEvents(QDateTime::currentMSecsSinceEpoch()));
    JournalWindow &window = seeded.journalWindow();
    choosePeriod(window, JournalWindow::Period::Everything);
    // The first pass answers Cancel and the second answers Yes, on the same window.
    for (const bool confirmed : {false, true}) {
        ModalWatch watch([confirmed](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            QCOMPARE(box->objectName(), u"ClearQuestion"_s);
            box->button(confirmed ? QMessageBox::Yes : QMessageBox::Cancel)->click();
        });
        in<QPushButton>(window, "ClearButton")->click();
        // Each click must raise exactly one modal, the clearing question.
        QCOMPARE(watch.seen, QStringList{u"ClearQuestion"_s});
        if (!confirmed) {
            // After a refusal, wait a moment so any late clearing would show, then check that all
            // 1000 events remain.
            QTest::qWait(300);
            QCOMPARE(in<QLabel>(window, "EventCount")->text(), countText(1000));
        }
    }
    // Clearing is not immediate, so the test waits for the count to drop to zero.
    QTRY_COMPARE(in<QLabel>(window, "EventCount")->text(), countText(0));
    QCOMPARE(seeded.model().rowCount(), 0);
}

void JournalWindowsTest::limitsAreAppliedAndSaved()
{
    SeededPanel seeded({});
    JournalWindow &window = seeded.journalWindow();
    // With an empty journal and no settings, the limits start at 365 days and 1024 MiB.
    QCOMPARE(in<QSpinBox>(window, "RetentionDays")->value(), 365);
    QCOMPARE(in<QSpinBox>(window, "MaxSize")->value(), 1024);
    in<QSpinBox>(window, "RetentionDays")->setValue(90);
    in<QSpinBox>(window, "MaxSize")->setValue(256);
    in<QPushButton>(window, "ApplyLimits")->click();
    // Applying updates the in-memory settings at once.
    QCOMPARE(seeded.panel->settings().journalRetentionDays, 90);
    QCOMPARE(seeded.panel->settings().journalMaxMiB, 256);
    // The settings file is read only after the main window closes; the test expects the saved
    // values to be there by then.
    seeded.panel.window().close();
    const QByteArray saved = readFile(seeded.panel.settingsPath());
    // The file must end with the Journal section and its two keys, written with CRLF line ends.
    QVERIFY2(saved.endsWith("[Journal]\r\nConservation en jours=90\r\nTaille maximale en Mio=256\r\n"), saved.constData());
}

void JournalWindowsTest::newEventsComeAtTheTop()
{
    SeededPanel seeded(thousandEvents(QDateTime::currentMSecsSinceEpoch()));
    JournalWindow &window = seeded.journalWindow();
    // The default period already holds the newest seeded event, the message one minute old.
    QCOMPARE(seeded.model().event(0).kind, EventKind::MessageReceived);
    seeded.panel->siteState().reportDirectMessage(u"F1ABC "_s, u"Nouveau"_s);
    // The new message reaches the table asynchronously, hence the retrying comparison.
    QTRY_COMPARE(seeded.model().event(0).detail, u"Nouveau"_s);
    // The previous newest moves down to row 1, so the new event was inserted at the top rather
    // than reloaded.
    QCOMPARE(seeded.model().event(1).detail, u"Ça va ; \"oui\"\r\nà bientôt"_s);
    QVERIFY(window.isVisible());
}

void JournalWindowsTest::aJournalThatCannotBeMadeIsSaid()
{
    TestPanel panel;
    // A file where the journal's folder should be.
    QVERIFY(QDir().mkpath(panel.dataHome()));
    // This file occupies the path where the journal's folder would be created, which drives the
    // store to Unavailable.
    QVERIFY(writeFile(panel.dataHome() + u"/controle-vemor"_s, "not a folder"));
    panel->initialise();
    QTRY_COMPARE(panel->journal().store().status().state, JournalStatus::State::Unavailable);
    panel->journal().showJournalWindow();
    auto *notice = in<QLabel>(*panel->journal().journalWindow(), "JournalNotice");
    QVERIFY(notice->isVisible());
    // The notice repeats the store's own status text.
    QCOMPARE(notice->text(), panel->journal().store().status().text());
    QCOMPARE(panel->journal().eventModel()->rowCount(), 0);
    panel->journal().showHistoryWindow();
    QVERIFY(in<QLabel>(*panel->journal().historyWindow(), "HistoryNotice")->isVisible());
}

// A gap breaks the line; a transmitter's time on the air is a band; a
// screen reader hears what each chart shows.
void JournalWindowsTest::chartsDrawTheirLinesGapsAndBands()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // All samples fall within the last 30 minutes, inside the Hour range.
    const qint64 start = now - 30 * minuteMs;
    QList<JournalSeed::Record> records;
    // Ten readings, one a minute: -90, -87, …, -63.
    for (int i = 0; i < 10; ++i)
        records << Sample{Series::VhfReceivedLevel, start + i * minuteMs, -90.0 + 3 * i};
    // A missing value at minute 10 is a gap, which ends the first stretch.
    records << Sample{Series::VhfReceivedLevel, start + 10 * minuteMs, std::nullopt};
    for (int i = 11; i < 20; ++i)
        records << Sample{Series::VhfReceivedLevel, start + i * minuteMs, -60.0};
    // On at minute 2 and off at minute 5 gives one band of 3 minutes, the "1 fois, 3 min au total"
    // the description reports.
    records << TransmitterChange{TransmitterBand::Vhf, start + 2 * minuteMs, true}
            << TransmitterChange{TransmitterBand::Vhf, start + 5 * minuteMs, false}
            << Sample{Series::UhfStandingWaveRatio, start, 1.35};
    SeededPanel seeded(records);
    HistoryWindow &window = seeded.historyWindow();
    // Wide enough for an hour's columns to be narrower than a minute: the raw readings.
    window.resize(1000, 800);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    in<QComboBox>(window, "RangeChoice")->setCurrentIndex(int(HistoryWindow::Range::Hour));
    // More than 60 columns in an hour means each column is narrower than a minute, so no readings
    // are merged.
    QVERIFY(window.request(now).columns > 60);

    auto *vhf = in<QChartView>(window, "VhfChart");
    const QList<QLineSeries *> stretches = linesOf(vhf, u"Niveau reçu VHF"_s);
    QCOMPARE(stretches.size(), 2);
    // The first stretch has minutes 0 to 9, ten readings; the second has minutes 11 to 19, nine
    // readings.
    QCOMPARE(readingsOf(stretches[0]).size(), 10);
    QCOMPARE(readingsOf(stretches[1]).size(), 9);
    QCOMPARE(stretches[1]->at(0).y(), -60.0);
    // A step at each reading: the value holds until the next one.
    QCOMPARE(stretches[0]->at(1), QPointF(stretches[0]->at(2).x(), -90.0));
    QCOMPARE(stretches[0]->at(2).y(), -87.0);
    QCOMPARE(bandsOf(vhf), 1);
    QCOMPARE(vhf->accessibleName(), u"Relais VHF"_s);
    // Over both stretches the lowest reading is -90 and the highest -60, which is also the last
    // one.
    QVERIFY2(vhf->accessibleDescription().startsWith(u"Niveau reçu VHF : de -90,0 dBm à -60,0 dBm, dernière -60,0 dBm"_s),
             qPrintable(vhf->accessibleDescription()));
    QVERIFY2(vhf->accessibleDescription().endsWith(u"Émetteur VHF en service : 1 fois, 3 min au total"_s),
             qPrintable(vhf->accessibleDescription()));
    auto *uhf = in<QChartView>(window, "UhfChart");
    QCOMPARE(linesOf(uhf, u"R.O.S UHF"_s).size(), 1);
    // No UHF received level was seeded, so its summary says so.
    QVERIFY(uhf->accessibleDescription().contains(u"Niveau reçu UHF : aucune mesure"_s));

    // Unchecked, a series is neither asked for nor drawn.
    in<QCheckBox>(window, "UhfSwrBox")->setChecked(false);
    // Unchecking drops the series from the request, not only from the drawing.
    QVERIFY(!window.request(now).series.contains(Series::UhfStandingWaveRatio));
    QCOMPARE(linesOf(uhf, u"R.O.S UHF"_s).size(), 0);
    in<QCheckBox>(window, "VhfTransmitterBox")->setChecked(false);
    // Unchecking the transmitter removes its band.
    QCOMPARE(bandsOf(vhf), 0);
}

void JournalWindowsTest::aChartNeverDrawsMoreThanTwoPointsPerColumn()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QList<JournalSeed::Record> records;
    // Six hours of one reading a second, a sawtooth.
    for (qint64 t = now - 6 * 3600 * 1000LL; t < now; t += 1000)
        records << Sample{Series::VhfReceivedLevel, t, -100.0 + double((t / 1000) % 40)};
    SeededPanel seeded(records);
    QVERIFY(seeded.seeded);
    HistoryWindow &window = seeded.historyWindow();
    window.resize(900, 700);
    for (const HistoryWindow::Range range : {HistoryWindow::Range::Hour, HistoryWindow::Range::Day}) {
        in<QComboBox>(window, "RangeChoice")->setCurrentIndex(int(range));
        // Refresh after each range change, then count the readings drawn against the window's
        // columns.
        in<QPushButton>(window, "RefreshButton")->click();
        const int columns = window.request(now).columns;
        qsizetype points = 0;
        for (QLineSeries *line : linesOf(in<QChartView>(window, "VhfChart"), u"Niveau reçu VHF"_s))
            points += readingsOf(line).size();
        // The drawn readings must exceed half the column count and stay within twice the column
        // count.
        QVERIFY2(points > columns / 2 && points <= 2 * columns,
                 qPrintable(u"%1 points for %2 columns"_s.arg(points).arg(columns)));
    }
}

void JournalWindowsTest::theHistoryIsExportedAsPictureAndCsv()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // One SWR reading, then a gap a minute later, plus a UHF transmitter on the air from three to
    // two minutes back.
    SeededPanel seeded({Sample{Series::UhfStandingWaveRatio, now - 2 * minuteMs, 1.35},
                        Sample{Series::UhfStandingWaveRatio, now - minuteMs, std::nullopt},
                        TransmitterChange{TransmitterBand::Uhf, now - 3 * minuteMs, true},
                        TransmitterChange{TransmitterBand::Uhf, now - 2 * minuteMs, false}});
    HistoryWindow &window = seeded.historyWindow();
    window.resize(900, 700);
    in<QPushButton>(window, "PngExportButton")->click();
    const QString day = QDate::currentDate().toString(Qt::ISODate);
    const QImage picture(seeded.exports.filePath(u"historique-%1.png"_s.arg(day)));
    QVERIFY(!picture.isNull());
    // The saved picture has the same size as the one the window renders.
    QCOMPARE(picture.size(), window.picture().size());

    in<QPushButton>(window, "CsvExportButton")->click();
    const QByteArray csv = readFile(seeded.exports.filePath(u"historique-%1.csv"_s.arg(day)));
    QVERIFY(csv.startsWith("\xEF\xBB\xBF" "heure;mesure;valeur;unit\xC3\xA9\r\n"));
    // Numbers as the desktop writes them; a gap is an empty value.
    QVERIFY2(csv.contains(";R.O.S UHF;1,35;\r\n"), csv.constData());
    // The gap's reading has an empty value field.
    QVERIFY(csv.contains(";R.O.S UHF;;\r\n"));
    // Builds a transmitter line: local time, the band's label, 1 or 0 for on or off, and an empty
    // unit.
    const auto band = [](qint64 ms, const char *on) {
        return JournalCsv::localTime(ms).toUtf8() + ";\xC3\x89metteur UHF en service;" + on + ";\r\n";
    };
    QVERIFY(csv.contains(band(now - 3 * minuteMs, "1")));
    QVERIFY(csv.contains(band(now - 2 * minuteMs, "0")));
}

QTEST_MAIN(JournalWindowsTest)
#include "tst_journal_windows.moc"
