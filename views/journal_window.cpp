/*
 * Builds the journal window: filter controls, a table for a model supplied from outside, a count
 * and notice line, and the retention limits. The kind, period and date controls emit filterChanged
 * at once. The two text edits restart a short single-shot timer, so a burst of typing gives one
 * signal. filter() reads the controls into an EventFilter, using periodFilter for the time bounds.
 * The show* methods only display what they are given. Clearing needs a confirmation, and the
 * limits go out only when "Appliquer" is pressed.
 */
#include "views/journal_window.h"

#include "journal/event_kind.h"
#include "views/named_widget.h"
#include "views/value_label.h"
#include "widgets/alert_label.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The delay after the last keystroke before a text filter counts as changed.
constexpr int typingSettlesMs = 300;

// A caption for a control, which screen readers give as the control's name.
QLabel *captionFor(QWidget *control, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(control);
    // The name drops the '&' shortcut marker and the colons, so "&Type :" becomes "Type". The text
    // is copied first because remove() changes the string it is called on.
    control->setAccessibleName(QString(text).remove(u'&').remove(u':').trimmed());
    return label;
}

qint64 localMidnightMs(QDate day)
{
    // startOfDay() gives the first valid local moment of the day, which still works on a day whose
    // midnight is skipped by a clock change.
    return day.startOfDay().toMSecsSinceEpoch();
}

} // namespace

JournalWindow::JournalWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("JournalWindow"));
    setWindowTitle(tr("Journal du site"));
    resize(900, 600);

    m_table = namedChild<QTableView>(this, "EventTable");
    m_table->setAccessibleName(tr("Événements du site"));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setWordWrap(false);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Rows of one height: scrolling a million of them stays smooth.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    m_count = namedChild<ValueLabel>(this, "EventCount", tr("Événements :"), QString());
    m_notice = namedChild<AlertLabel>(this, "JournalNotice", QString());
    m_notice->setWordWrap(true);
    m_notice->hide();
    // Two separate notices: one for the state of the journal, one for a search that did not reach
    // its end. Both stay hidden until they have text.
    m_searchNotice = namedChild<AlertLabel>(this, "SearchNotice", QString());
    m_searchNotice->setWordWrap(true);
    m_searchNotice->hide();

    auto *exportButton = namedChild<QPushButton>(this, "ExportButton", tr("&Exporter en CSV…"));
    auto *clearButton = namedChild<QPushButton>(this, "ClearButton", tr("E&ffacer le journal…"));
    auto *closeButton = namedChild<QPushButton>(this, "CloseButton", tr("Fermer"));
    connect(exportButton, &QPushButton::clicked, this, &JournalWindow::exportRequested);
    connect(clearButton, &QPushButton::clicked, this, &JournalWindow::askToClear);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_count, 1);
    buttons->addWidget(exportButton);
    buttons->addWidget(clearButton);
    buttons->addWidget(closeButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildFilters());
    layout->addWidget(m_notice);
    layout->addWidget(m_searchNotice);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    layout->addWidget(buildLimits());

    // Single-shot and restarted by every keystroke, so the timer fires once, 300 ms after the
    // typing stops.
    m_typingSettles.setSingleShot(true);
    m_typingSettles.setInterval(typingSettlesMs);
    connect(&m_typingSettles, &QTimer::timeout, this, &JournalWindow::filterChanged);
}

QWidget *JournalWindow::buildFilters()
{
    auto *box = namedChild<QGroupBox>(this, "JournalFilters", tr("Filtres"));
    m_kind = namedChild<QComboBox>(box, "KindFilter");
    // The first item has no data, so filter() adds no kind for it. Every other item carries its
    // event code as a string.
    m_kind->addItem(tr("Tous les types"));
    for (const EventKindInfo &info : eventKinds())
        m_kind->addItem(eventKindLabel(info.kind), QString::fromLatin1(info.code));
    m_callSign = namedChild<QLineEdit>(box, "CallSignFilter");
    m_callSign->setMaxLength(16);
    m_text = namedChild<QLineEdit>(box, "TextFilter");
    m_text->setMaxLength(200);
    m_period = namedChild<QComboBox>(box, "PeriodFilter");
    m_period->addItems({tr("Aujourd'hui"), tr("7 derniers jours"), tr("30 derniers jours"), tr("Tout"),
                        tr("Période choisie")});
    m_period->setCurrentIndex(int(Period::SevenDays));
    const QDate today = QDate::currentDate();
    // The default dates cover today and the six days before it, the same seven days that
    // Period::SevenDays selects.
    m_from = namedChild<QDateEdit>(box, "FromDate", today.addDays(-6));
    m_to = namedChild<QDateEdit>(box, "ToDate", today);
    for (QDateEdit *edit : {m_from, m_to}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // The dates stay disabled until "Période choisie" is picked (see onPeriodChosen).
        edit->setEnabled(false);
    }

    auto *layout = new QHBoxLayout(box);
    layout->addWidget(captionFor(m_kind, tr("&Type :"), box));
    layout->addWidget(m_kind);
    layout->addWidget(captionFor(m_callSign, tr("&Indicatif :"), box));
    layout->addWidget(m_callSign);
    layout->addWidget(captionFor(m_text, tr("Te&xte :"), box));
    layout->addWidget(m_text, 1);
    layout->addWidget(captionFor(m_period, tr("&Période :"), box));
    layout->addWidget(m_period);
    layout->addWidget(captionFor(m_from, tr("du"), box));
    layout->addWidget(m_from);
    layout->addWidget(captionFor(m_to, tr("au"), box));
    layout->addWidget(m_to);

    connect(m_kind, &QComboBox::currentIndexChanged, this, &JournalWindow::filterChanged);
    // A period change goes through onPeriodChosen, so the date edits are enabled or disabled
    // before filterChanged is emitted.
    connect(m_period, &QComboBox::currentIndexChanged, this, &JournalWindow::onPeriodChosen);
    connect(m_from, &QDateEdit::dateChanged, this, &JournalWindow::filterChanged);
    connect(m_to, &QDateEdit::dateChanged, this, &JournalWindow::filterChanged);
    for (QLineEdit *edit : {m_callSign, m_text})
        connect(edit, &QLineEdit::textChanged, &m_typingSettles, qOverload<>(&QTimer::start));
    return box;
}

QWidget *JournalWindow::buildLimits()
{
    auto *box = namedChild<QGroupBox>(this, "JournalLimits", tr("Conservation"));
    m_retentionDays = namedChild<QSpinBox>(box, "RetentionDays");
    m_retentionDays->setRange(1, 3650);
    m_retentionDays->setSuffix(tr(" jours"));
    m_maxMiB = namedChild<QSpinBox>(box, "MaxSize");
    // The size is in MiB, from 16 up to 1024 × 1024 MiB, in steps of 64.
    m_maxMiB->setRange(16, 1024 * 1024);
    m_maxMiB->setSingleStep(64);
    m_maxMiB->setSuffix(tr(" Mio"));
    auto *apply = namedChild<QPushButton>(box, "ApplyLimits", tr("&Appliquer"));
    // Changing the spin boxes emits nothing. Only "Appliquer" sends both values together.
    connect(apply, &QPushButton::clicked, this,
            [this] { emit limitsChosen(m_retentionDays->value(), m_maxMiB->value()); });

    auto *layout = new QHBoxLayout(box);
    layout->addWidget(captionFor(m_retentionDays, tr("&Durée de conservation :"), box));
    layout->addWidget(m_retentionDays);
    layout->addWidget(captionFor(m_maxMiB, tr("Taille &maximale :"), box));
    layout->addWidget(m_maxMiB);
    layout->addWidget(apply);
    layout->addStretch(1);
    auto *note = new QLabel(tr("Au-delà de la taille maximale, les plus anciens enregistrements sont effacés."), box);
    note->setWordWrap(true);
    layout->addWidget(note, 2);
    return box;
}

void JournalWindow::setModel(QAbstractItemModel *model)
{
    m_table->setModel(model);
    // The per-column modes are set after the model, because columns 0 and 1 only exist once a
    // model is attached.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_table->setColumnWidth(2, 110);
    // Every row is the font height plus 6 pixels, for example 22 pixels for a 16-pixel font.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
}

void JournalWindow::onPeriodChosen()
{
    // Casting the index to Period depends on the list items being added in the enum's order.
    const bool range = Period(m_period->currentIndex()) == Period::Range;
    m_from->setEnabled(range);
    m_to->setEnabled(range);
    emit filterChanged();
}

EventFilter JournalWindow::filter(const QDateTime &now) const
{
    EventFilter filter = periodFilter(Period(m_period->currentIndex()), m_from->date(), m_to->date(), now);
    // If a code is not known to eventKindFromCode, filter.kinds stays as periodFilter left it.
    if (const QString code = m_kind->currentData().toString(); !code.isEmpty()) {
        if (const std::optional<EventKind> kind = eventKindFromCode(code))
            filter.kinds = {*kind};
    }
    filter.callSign = m_callSign->text().trimmed();
    filter.text = m_text->text().trimmed();
    return filter;
}

EventFilter JournalWindow::periodFilter(Period period, QDate from, QDate to, const QDateTime &now)
{
    EventFilter filter;
    // "Today" is the calendar date of `now` in local time, whatever time zone `now` was given in.
    const QDate today = now.toLocalTime().date();
    switch (period) {
    case Period::Today:
        // Only a start is set, so "today" also takes in anything stamped later.
        filter.fromMs = localMidnightMs(today);
        break;
    case Period::SevenDays:
        // The six days before today plus today make seven: with `now` on the 10th, the filter
        // starts at midnight on the 4th. Thirty days works the same way with 29.
        filter.fromMs = localMidnightMs(today.addDays(-6));
        break;
    case Period::ThirtyDays:
        filter.fromMs = localMidnightMs(today.addDays(-29));
        break;
    // Neither bound is set.
    case Period::Everything:
        break;
    case Period::Range:
        // A reversed range is put right: 12th to 10th becomes 10th to 12th, which runs from
        // midnight on the 10th to midnight on the 13th, so the whole last day is included.
        if (to < from)
            std::swap(from, to);
        filter.fromMs = localMidnightMs(from);
        filter.toMs = localMidnightMs(to.addDays(1));
        break;
    }
    return filter;
}

void JournalWindow::showEventCount(qint64 count)
{
    // The number uses the default locale's digit grouping. A count of 0 takes the plural form, "0
    // événements".
    const QString number = QLocale().toString(count);
    if (count < 0)
        m_count->setValue(tr("nombre inconnu"));
    else
        m_count->setValue(count == 1 ? tr("1 événement") : tr("%1 événements").arg(number));
}

void JournalWindow::showSearchNotice(const QString &text)
{
    m_searchNotice->setText(text);
    m_searchNotice->setVisible(!text.isEmpty());
}

void JournalWindow::showNotice(const QString &text)
{
    // Empty text hides the notice, so stale text never stays on screen.
    m_notice->setText(text);
    m_notice->setVisible(!text.isEmpty());
}

// QSpinBox clamps a value outside its range to the nearest limit. Setting the values here emits no
// limitsChosen.
void JournalWindow::showLimits(int retentionDays, int maxMiB)
{
    m_retentionDays->setValue(retentionDays);
    m_maxMiB->setValue(maxMiB);
}

void JournalWindow::askToClear()
{
    QMessageBox question(QMessageBox::Warning, tr("Effacer le journal"),
                         tr("Effacer tous les événements du journal ? L'historique des mesures est conservé."),
                         QMessageBox::Yes | QMessageBox::Cancel, this);
    question.setObjectName(QStringLiteral("ClearQuestion"));
    // Cancel is the default, so pressing Enter does not clear the journal. Escape or closing the
    // box also returns something other than Yes.
    question.setDefaultButton(QMessageBox::Cancel);
    question.button(QMessageBox::Yes)->setText(tr("Effacer"));
    question.button(QMessageBox::Cancel)->setText(tr("Annuler"));
    if (question.exec() == QMessageBox::Yes)
        emit clearConfirmed();
}
