/*
 * Plays a parsed script on one PanelConnection. advance() runs send, raw, close and reset steps at
 * once and stops at a wait or an unmet expect, arming one single-shot timer whose timeout either
 * resumes the script or gives the expect up. Payloads that arrive outside an expect are kept in
 * m_inbox, so a later expect can match one that came early; during an expect a payload either
 * matches and resumes play or is discarded. The connection's end stops the timer and forwards
 * ended().
 */
#include "tools/site_simulator/scenario_player.h"

#include "tools/site_simulator/panel_connection.h"

#include <QTimer>

#include <algorithm>

ScenarioPlayer::ScenarioPlayer(QList<ScenarioStep> steps, PanelConnection *connection, int expectTimeoutMs,
                               QObject *parent)
    : QObject(parent)
    , m_steps(std::move(steps))
    , m_connection(connection)
    , m_timer(new QTimer(this))
    , m_expectTimeoutMs(expectTimeoutMs)
{
    m_connection->setParent(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // One timer serves both waits and expects; the step it was started for tells which.
        if (m_waiting && m_waiting->kind == ScenarioStep::Kind::Expect)
            giveUpExpect();
        else
            advance();
    });
    connect(m_connection, &PanelConnection::payloadReceived, this, &ScenarioPlayer::receive);
    connect(m_connection, &PanelConnection::ended, this, [this] {
        m_timer->stop();
        m_waiting = nullptr;
        emit ended();
    });
}

void ScenarioPlayer::start()
{
    if (m_running || m_finished)
        return;
    m_running = true;
    advance();
}

void ScenarioPlayer::advance()
{
    m_waiting = nullptr;
    // The loop stops once the connection is closed and then finishes; a close or reset step
    // finishes at once and leaves later steps unplayed.
    while (m_next < m_steps.size() && m_connection->isOpen()) {
        const ScenarioStep &step = m_steps[m_next++];
        switch (step.kind) {
        case ScenarioStep::Kind::Wait:
            // m_waiting points into m_steps, which is not changed during play, so the pointer
            // stays valid.
            m_waiting = &step;
            m_timer->start(step.milliseconds);
            return;
        case ScenarioStep::Kind::Expect:
            m_waiting = &step;
            if (takeExpected()) {
                m_waiting = nullptr;
                continue;
            }
            m_timer->start(m_expectTimeoutMs);
            return;
        case ScenarioStep::Kind::Send:
            m_connection->send(step.bytes);
            break;
        case ScenarioStep::Kind::Raw:
            m_connection->sendRaw(step.bytes);
            break;
        case ScenarioStep::Kind::Close:
            m_connection->close();
            finish();
            return;
        case ScenarioStep::Kind::Reset:
            m_connection->reset();
            finish();
            return;
        }
    }
    finish();
}

bool ScenarioPlayer::takeExpected()
{
    // The first match and everything before it are used up: {A, B, C} expecting B leaves {C}.
    // Without a match the inbox is cleared, because payloads that arrive while the expect waits
    // are not kept.
    const auto match = std::find(m_inbox.begin(), m_inbox.end(), m_waiting->bytes);
    if (match == m_inbox.end()) {
        m_inbox.clear();
        return false;
    }
    m_inbox.erase(m_inbox.begin(), match + 1);
    return true;
}

void ScenarioPlayer::receive(const QByteArray &payload)
{
    if (m_finished)
        return;
    if (m_waiting && m_waiting->kind == ScenarioStep::Kind::Expect) {
        if (payload == m_waiting->bytes) {
            m_timer->stop();
            advance();
        }
        return;
    }
    m_inbox.push_back(payload);
    // Bounded queue: the payload that would be number 4097 pushes out the oldest.
    if (qsizetype(m_inbox.size()) > MaxInbox)
        m_inbox.pop_front();
}

void ScenarioPlayer::giveUpExpect()
{
    const int line = m_waiting->line;
    m_waiting = nullptr;
    emit expectTimedOut(line);
    m_connection->close();
    finish();
}

void ScenarioPlayer::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_running = false;
    emit finished();
}
