/*
 * Wires every row of the command table and of the opener table to a control's event, finding
 * windows and controls by object name. For a command row, the event calls give, which checks the
 * precondition, builds the payload from values read at that moment, sends it through the form's
 * link and then applies the local effect. For an opener row, the event calls open, which shows the
 * target window modally. Rows that fail to wire are collected as "Window/Control" for unwiredRows.
 * The constructor also lets Enter click buttons across the form.
 */
#include "app/command_wiring.h"

#include "app/main_window.h"
#include "app/messaging_panel.h"
#include "app/panel_version.h"
#include "app/site_link.h"
#include "control/access_code_window.h"
#include "control/identity_window.h"
#include "control/key_activation.h"
#include "control/station_details_window.h"
#include "control/test_card_window.h"

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

// Finds a control by name inside one window, without looking into the other
// windows that the main window owns.
QObject *controlIn(QObject *window, const QString &name)
{
    // Breadth-first over the window's descendants. A QDialog child is skipped together with its
    // whole subtree. Returns the first match in breadth-first order, or null if none matches.
    QList<QObject *> pending = window->children();
    while (!pending.isEmpty()) {
        QObject *candidate = pending.takeFirst();
        if (qobject_cast<QDialog *>(candidate))
            continue;
        if (candidate->objectName() == name)
            return candidate;
        pending += candidate->children();
    }
    return nullptr;
}

QString rowName(const QString &window, const QString &control)
{
    return window + u'/' + control;
}

// The memo's own text: line breaks as it holds them, no character altered.
QString memoText(const QPlainTextEdit *memo)
{
    return memo->document()->toRawText();
}

} // namespace

CommandWiring::CommandWiring(TForm1 &form)
    : QObject(&form)
    , m_form(form)
{
    setObjectName(QStringLiteral("CommandWiring"));
    for (const Command &command : commandTable())
        wire(command);
    for (const Opener &opener : openerTable())
        wire(opener);
    KeyActivation::letEnterClickButtons(&m_form);
}

QWidget *CommandWiring::windowNamed(const QString &name) const
{
    // The form matches by its own object name. Any other name must belong to a direct QDialog
    // child of the form; otherwise the result is null.
    if (name == m_form.objectName())
        return &m_form;
    return m_form.findChild<QDialog *>(name, Qt::FindDirectChildrenOnly);
}

void CommandWiring::wire(const Command &command)
{
    QWidget *window = windowNamed(command.window);
    QObject *control = window ? controlIn(window, command.control) : nullptr;
    // The slot captures command by reference, so the table row must outlive this object. control
    // is captured so the precondition can read its cell and the effect can close its window.
    const bool wired = connectControlEvent(control, command.event, [this, &command, control] {
        give(command, control);
    });
    if (!wired)
        m_unwired << rowName(command.window, command.control);
}

void CommandWiring::wire(const Opener &opener)
{
    QObject *control = controlIn(&m_form, opener.control);
    // An opener whose target window does not exist is marked unwired without attempting the
    // connection. Opener controls are searched only in the main window, so their rows carry its
    // name.
    const bool wired = windowNamed(opener.window)
                       && connectControlEvent(control, opener.event, [this, &opener] { open(opener); });
    if (!wired)
        m_unwired << rowName(m_form.objectName(), opener.control);
}

void CommandWiring::give(const Command &command, QObject *control)
{
    // Commands with a question are dropped here, silently, while the link is down. Commands
    // without one still send, and the link drops the payload.
    if (asksTheOperator(command.precondition) && !m_form.link()->isConnected())
        return;
    if (!preconditionHolds(command, control))
        return;
    m_form.link()->SendFrame(buildPayload(command, inputs()));
    applyEffect(command, control);
}

bool CommandWiring::preconditionHolds(const Command &command, QObject *control)
{
    switch (command.precondition) {
    case Precondition::None:
        return true;
    case Precondition::OperatorConfirmsVhfClosing:
        return confirmVhfClosing();
    case Precondition::AccessCodeGiven:
        // Form18 runs modally. The precondition holds only if it then holds an access code.
        m_form.Form18->exec();
        return m_form.Form18->holdsAccessCode();
    // A cell holding only spaces counts as empty: "  " trims to "" and the command is not given.
    case Precondition::CallSignCellFilled: {
        const auto *cell = qobject_cast<QLineEdit *>(control);
        return cell && !cell->text().trimmed().isEmpty();
    }
    case Precondition::MessageHoldsLineBreak:
        return holdsLineBreak(memoText(m_form.messaging->Memo7));
    }
    return false;
}

bool CommandWiring::confirmVhfClosing()
{
    QMessageBox question(QMessageBox::Warning, QStringLiteral("Attention"),
                         QStringLiteral("Es tu certain de fermer le relais ?"),
                         QMessageBox::Ok | QMessageBox::Cancel, &m_form);
    question.setObjectName(QStringLiteral("VhfClosingConfirmation"));
    return question.exec() == QMessageBox::Ok;
}

CommandInputs CommandWiring::inputs() const
{
    // The inputs are read at each send: the call sign from the current settings, the memo's raw
    // text and Form14's Edit1 text, as they stand when the command is given.
    return {m_form.settings().callSign, panelVersion(), memoText(m_form.messaging->Memo7),
            m_form.Form14->Edit1->text()};
}

void CommandWiring::applyEffect(const Command &command, QObject *control)
{
    // As in the dispatcher, the code reset runs ahead of the link check, so it happens even with
    // the link down.
    if (command.effect == LocalEffect::ResetAccessCode) {
        m_form.Form18->resetCode();
        return;
    }
    // With the link down the command went nowhere: keep what the operator was doing.
    if (!m_form.link()->isConnected())
        return;
    switch (command.effect) {
    case LocalEffect::None:
    case LocalEffect::ResetAccessCode:
        break;
    case LocalEffect::EmptyOutgoingMessage:
        m_form.messaging->Memo7->clear();
        break;
    case LocalEffect::CloseWindow:
        // window() gives the top-level window of the triggering control. Only a QDialog is closed;
        // a control in the main window closes nothing.
        if (auto *window = qobject_cast<QDialog *>(qobject_cast<QWidget *>(control)->window()))
            window->accept();
        break;
    case LocalEffect::OpenStationDetails:
        // The details window opens only if it is not already showing, so a repeated request does
        // not start a second modal loop.
        if (!m_form.Form3->isVisible())
            m_form.Form3->exec();
        break;
    }
}

void CommandWiring::open(const Opener &opener)
{
    // A missing or already visible window is left alone. The identity window gets the call sign
    // from the settings just before it runs modally.
    auto *window = qobject_cast<QDialog *>(windowNamed(opener.window));
    if (!window || window->isVisible())
        return;
    if (opener.preparation == OpenerPreparation::CallSignIntoIdentityWindow)
        m_form.Form2->Edit1->setText(m_form.settings().callSign);
    window->exec();
}
