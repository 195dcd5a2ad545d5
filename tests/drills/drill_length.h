#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>

// How long a drill runs: VEMOR_DRILL_SECONDS, or a short run that fits the
// test suite. The same program is the soak when it is given ten minutes.
struct DrillLength
{
    static constexpr int ShortSeconds = 20;
    // From this long on, a drill plays the faults at their natural pace
    // instead of crowding them into a few seconds.
    static constexpr int SoakSeconds = 120;

    static int seconds()
    {
        bool ok = false;
        const int value = qEnvironmentVariableIntValue("VEMOR_DRILL_SECONDS", &ok);
        return ok && value > 0 ? value : ShortSeconds;
    }
    static bool isSoak() { return seconds() >= SoakSeconds; }
    // When the memory is first read, once start-up allocations are over:
    // after a minute, or a third of a short run.
    static int settledSeconds() { return std::min(60, seconds() / 3); }

    // Qt Test stops a test function after five minutes; a soak needs its
    // length and the time to wind down. Called from the test's initMain().
    static void extendTestFunctionTimeout()
    {
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number((qint64(seconds()) + 300) * 1000));
    }
};
