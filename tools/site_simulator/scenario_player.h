#pragma once

#include "tools/site_simulator/scenario_step.h"

#include <QByteArray>
#include <QList>
#include <QObject>

#include <deque>

class PanelConnection;
class QTimer;

// Plays a script on one connection, step after step. What the panel sends is
// kept in arrival order, so an "expect" also finds a payload that came while
// an earlier step was still waiting; the payloads in front of the one it
// expects are passed over. When the script runs out the connection stays
// open, silent, until the panel leaves.
class ScenarioPlayer : public QObject
{
    Q_OBJECT

public:
    // More than this many unread payloads: the oldest are forgotten.
    static constexpr qsizetype MaxInbox = 4096;

    // Takes the connection over.
    ScenarioPlayer(QList<ScenarioStep> steps, PanelConnection *connection, int expectTimeoutMs,
                   QObject *parent = nullptr);

    void start();

    PanelConnection *connection() const { return m_connection; }

signals:
    // The last step has been played, or the script gave up on an "expect".
    void finished();
    // An "expect" that waited in vain; its line in the script.
    void expectTimedOut(int line);
    void ended();

private:
    void advance();
    bool takeExpected();
    void receive(const QByteArray &payload);
    void giveUpExpect();
    void finish();

    QList<ScenarioStep> m_steps;
    qsizetype m_next = 0;
    PanelConnection *m_connection; // owned through the Qt parent
    QTimer *m_timer;
    int m_expectTimeoutMs;
    std::deque<QByteArray> m_inbox;
    const ScenarioStep *m_waiting = nullptr;
    bool m_running = false;
    bool m_finished = false;
};
