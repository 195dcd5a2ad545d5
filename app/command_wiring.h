#pragma once

#include "control/command_table.h"
#include "control/opener_table.h"

#include <QObject>
#include <QStringList>

class TForm1;
class QWidget;

// Connects the operator's controls, in the main window and its secondary
// windows, to the commands they send and the windows they open: every row of
// the command table and of the opener table, in one place.
//
// A command reads its values when it is given, asks its question if it has
// one, hands its payload to the link and then does its local part. While the
// link is down the panel asks nothing and keeps what the operator was doing
// (the message stays in its memo, the test-card window stays open, no details
// window opens); the payload still goes to the link, which drops it.
class CommandWiring : public QObject
{
    Q_OBJECT
public:
    explicit CommandWiring(TForm1 &form);

    // Rows whose control could not be found or cannot report its event; empty
    // when the panel and the tables agree.
    QStringList unwiredRows() const { return m_unwired; }

private:
    QWidget *windowNamed(const QString &name) const;
    void wire(const Command &command);
    void wire(const Opener &opener);
    void give(const Command &command, QObject *control);
    bool preconditionHolds(const Command &command, QObject *control);
    bool confirmVhfClosing();
    CommandInputs inputs() const;
    void applyEffect(const Command &command, QObject *control);
    void open(const Opener &opener);

    TForm1 &m_form;
    QStringList m_unwired;
};
