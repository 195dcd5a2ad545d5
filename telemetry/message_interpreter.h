#pragma once

#include <QByteArrayView>

class SiteState;

// Reads every verified payload from the site server and reports what it says
// to the site's state. It keeps nothing of its own but a count of the number
// fields it could not read.
//
// Each payload is handled completely, and always counts as handled: an
// unknown code changes nothing; a number field that does not convert keeps
// the reports made before it, skips the rest of that message and is
// counted, and the next payload is read as usual.
class MessageInterpreter
{
public:
    explicit MessageInterpreter(SiteState &state);

    // The one entry of every received payload: the site's raw Windows-1252 bytes.
    void interpret(QByteArrayView payload);

    // Number fields that did not convert since the start.
    quint64 conversionFailures() const { return m_conversionFailures; }

private:
    SiteState &m_state;
    quint64 m_conversionFailures = 0;
};
