#pragma once

#include <QObject>

class AudioListening;
class TForm1;

// Audio listening in the main window: the "Ecoute Audio  " group's buttons,
// lamp, level bar and codec label, and the 300 ms Timer2, wired to the
// listening controller.
class AudioWiring : public QObject
{
    Q_OBJECT
public:
    // Starts Timer2; owned by the window.
    explicit AudioWiring(TForm1 &form);

    AudioListening &listening() const { return *m_listening; }
    // At close, after the timers stop and before the settings are saved.
    void stop();

private:
    AudioListening *m_listening;
};
