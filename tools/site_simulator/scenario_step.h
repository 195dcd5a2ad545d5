#pragma once

#include <QByteArray>

// One line of a scenario script.
struct ScenarioStep
{
    enum class Kind {
        Wait,   // pause for `milliseconds`
        Send,   // frame `bytes` and send them
        Raw,    // send `bytes` as they are
        Expect, // wait for the panel to send exactly `bytes`
        Close,  // clean close
        Reset,  // abort with a reset
    };

    Kind kind = Kind::Wait;
    int milliseconds = 0;
    QByteArray bytes;
    // Where the step stands in its file, for the messages.
    int line = 0;

    friend bool operator==(const ScenarioStep &, const ScenarioStep &) = default;
};
