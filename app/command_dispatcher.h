#pragma once

#include "control/command_table.h"

#include <QObject>

#include <functional>

class MainWindow;
class SiteLink;

// Gives the site the commands the operator asks for in the main window and
// its secondary windows: every request goes through the command table.
//
// A command asks its question if it has one, hands its payload to the link
// and then does its local part. While the link is down the panel asks
// nothing and keeps what the operator was doing (the message stays in its
// editor, the test-card window stays open, no details window opens); the
// payload still goes to the link, which drops it.
class CommandDispatcher : public QObject
{
    Q_OBJECT
public:
    using CallSignSource = std::function<QString()>;

    CommandDispatcher(MainWindow &window, SiteLink &link, CallSignSource callSign, QObject *parent = nullptr);

    void give(const CommandRequest &request);

signals:
    // A command left for the site (`sent`), or went nowhere because the link
    // was down. Not emitted when the operator declined its question.
    void commandGiven(const CommandRequest &request, bool sent);

private:
    void listenToTheWindows();
    bool preconditionHolds(Precondition precondition);
    void applyEffect(LocalEffect effect);

    MainWindow &m_window;
    SiteLink &m_link;
    CallSignSource m_callSign;
};
