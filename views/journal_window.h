#pragma once

#include "journal/event_filter.h"

#include <QDate>
#include <QTimer>
#include <QWidget>

class AlertLabel;
class ValueLabel;
class QAbstractItemModel;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

// "Journal du site": the site's journal as a table, newest first, with its
// filters (kind, call sign, text, period), the export of what the filters
// select as CSV, the clearing of the journal and how long it is kept. A
// window of its own beside the panel, not modal. It shows a model it is
// given and says what the operator chose; it reads nothing itself.
class JournalWindow : public QWidget
{
    Q_OBJECT
public:
    // The periods the operator can choose, in the list's order.
    enum class Period { Today, SevenDays, ThirtyDays, Everything, Range };

    explicit JournalWindow(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    QTableView &table() const { return *m_table; }

    // The filter the controls say, with the period as of `now`.
    EventFilter filter(const QDateTime &now = QDateTime::currentDateTime()) const;
    // "Aujourd'hui" runs from the local midnight; a range from the first day's
    // midnight to the midnight after the last.
    static EventFilter periodFilter(Period period, QDate from, QDate to, const QDateTime &now);

    // A negative count: not known, the counting took too long.
    void showEventCount(qint64 count);
    // Empty: the last search went to its end.
    void showSearchNotice(const QString &text);
    // Empty: the journal works, nothing to say.
    void showNotice(const QString &text);
    void showLimits(int retentionDays, int maxMiB);

signals:
    // A filter changed; text typing settles first.
    void filterChanged();
    void exportRequested();
    // The operator confirmed "Effacer le journal…".
    void clearConfirmed();
    void limitsChosen(int retentionDays, int maxMiB);

private:
    QWidget *buildFilters();
    QWidget *buildLimits();
    void askToClear();
    void onPeriodChosen();

    QComboBox *m_kind;
    QLineEdit *m_callSign;
    QLineEdit *m_text;
    QComboBox *m_period;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QTableView *m_table;
    ValueLabel *m_count;
    AlertLabel *m_notice;
    AlertLabel *m_searchNotice;
    QSpinBox *m_retentionDays;
    QSpinBox *m_maxMiB;
    QTimer m_typingSettles;
};
