#pragma once

#include "site/site_values.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

#include <array>
#include <bitset>

class MainWindow;
class SiteState;
class QWidget;

// Shows how fresh every value from the site is: the tooltip of each control
// fed by the site, which screen readers read as its description, says when
// its value was last reported ("Reçue à 14:02:11"), and a value not up to
// date (the link down, or not reported since the link came back) is drawn
// under a grey veil and said to be so. The texts change without an
// accessibility event, so a focused value is not followed by its age read
// aloud at every report; the link's loss is announced once, by a notice.
class FreshnessBinding : public QObject
{
    Q_OBJECT
public:
    FreshnessBinding(const SiteState &state, MainWindow &window, QObject *parent = nullptr);

    // Off: no veil; the texts still give the age.
    void setMarkStale(bool marked);
    bool marksStale() const { return m_markStale; }

    // What a control says of its value's age: "Pas encore reçue", "Reçue à
    // HH:MM:SS" today, "Reçue le JJ/MM/AAAA à HH:MM:SS" another day, after
    // "Valeur non actualisée, " when it is not up to date. Times are local.
    static QString ageText(const QDateTime &reportedAt, bool current, const QDateTime &now);

    // Every control's text and veil, as of now.
    void refreshAll();

private:
    void bindControls();
    void onReported(Reading reading);
    void onLinkChanged(bool up);
    void showVeil(Reading reading);
    void showText(Reading reading);
    void flushTexts();
    void scheduleMidnight();

    const SiteState &m_state;
    MainWindow &m_window;
    std::array<QList<QWidget *>, ReadingCount> m_controls{};
    std::array<bool, ReadingCount> m_veiled{};
    std::bitset<ReadingCount> m_textDue;
    QTimer m_textTimer;
    QTimer m_midnightTimer;
    bool m_markStale = true;
};
