#pragma once

#include "tools/site_simulator/scenario_step.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// The steps of a script, or where and why it was refused.
struct ScenarioParse
{
    QList<ScenarioStep> steps;
    // 1 for the first line; 0 when the refusal concerns the whole text.
    int errorLine = 0;
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// Reads a scenario: plain UTF-8 text, one step per line.
//
//   wait MS          pause, at most one hour
//   send PAYLOAD     everything after the one blank, trailing blanks included,
//                    sent as Windows-1252 in one frame
//   raw HEX          bytes in hexadecimal pairs, blanks allowed between pairs
//   expect PAYLOAD   wait for the panel to send exactly this payload
//   close            clean close
//   reset            abort with a reset
//
// Blank lines and lines starting with "#" are skipped; steps may be indented.
// Any other line refuses the whole script. Safe on any input: the size is
// checked before anything else is looked at.
class ScenarioScript
{
public:
    static constexpr qsizetype MaxSize = 1 << 20;
    static constexpr int MaxWaitMs = 60 * 60 * 1000;

    static ScenarioParse parse(QByteArrayView utf8);
};
