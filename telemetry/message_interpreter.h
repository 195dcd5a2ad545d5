#pragma once

#include "telemetry/telemetry_view.h"

#include <QByteArray>
#include <QString>

class Beeper;

// Reads every verified payload from the site server and writes what it says
// into the panel's widgets. The widgets hold the station state; the
// interpreter keeps only the name of the latest client file and a count of
// the number fields it could not read.
//
// Each payload is handled completely, and always counts as handled: an
// unknown code changes nothing; a number field that does not convert keeps
// the effects applied before it, skips the rest of that message and is
// counted, and the next payload is read as usual.
class MessageInterpreter
{
public:
    explicit MessageInterpreter(TelemetryView view);

    // The one entry of every received payload: the site's raw Windows-1252 bytes.
    void InterpretMessage(const QByteArray &payload);

    // The latest panel version the site offers, as the file to download ("<name>.zip");
    // empty until the site has announced one.
    QString latestClientFile() const { return m_latestClientFile; }

    // Number fields that did not convert since the start.
    quint64 conversionFailures() const { return m_conversionFailures; }

    // The beeper to sound from now on; not owned, null for silence.
    void setBeeper(Beeper *beeper) { m_view.beeper = beeper; }

private:
    TelemetryView m_view;
    QString m_latestClientFile;
    quint64 m_conversionFailures = 0;
};
