#include "audio/beeper.h"

#include "audio/chime_player.h"

#include <QThread>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

struct Tone
{
    double hz;
    int lengthMs;
};

// A fifth upwards, the second note longer: heard as a notification, not an alarm.
constexpr Tone chimeTones[] = {{880.0, 90}, {1318.5, 160}};
constexpr int attackMs = 6;
constexpr double loudness = 0.35;   // of full scale: a chime, not a siren
// At the end, how long the chime's thread is given to let go of the sound output.
constexpr int letGoWaitMs = 1000;

} // namespace

QByteArray ChimeBeeper::chimeSamples()
{
    QByteArray samples;
    const int attack = SampleRate * attackMs / 1000;
    for (const Tone &tone : chimeTones) {
        const int count = SampleRate * tone.lengthMs / 1000;
        for (int i = 0; i < count; ++i) {
            // A quick rise against clicks, then a fade to silence at the tone's end.
            const double rise = i < attack ? double(i) / attack : 1.0;
            const double fall = std::pow(1.0 - double(i) / count, 2.0);
            const double phase = 2.0 * std::numbers::pi * tone.hz * i / SampleRate;
            const double level = loudness * rise * fall * std::sin(phase);
            char bytes[2];
            qToLittleEndian(qint16(std::lround(level * 32767.0)), bytes);
            samples.append(bytes, 2);
        }
    }
    return samples;
}

ChimeBeeper::ChimeBeeper() = default;

ChimeBeeper::~ChimeBeeper()
{
    if (!m_thread)
        return;
    QMetaObject::invokeMethod(
        m_player.get(),
        [player = m_player.get()] {
            player->shutDown();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (m_thread->wait(letGoWaitMs)) {
        m_player.reset();
        return;
    }
    // A sound server that holds the thread keeps it and its player: touching
    // them now could only hang or crash the window on its way out.
    (void)m_player.release();
    (void)m_thread.release();
}

void ChimeBeeper::beep()
{
    if (!m_thread) {
        m_player = std::make_unique<ChimePlayer>(chimeSamples(), SampleRate);
        m_thread = std::make_unique<QThread>();
        m_thread->setObjectName(QStringLiteral("chime"));
        m_player->moveToThread(m_thread.get());
        m_thread->start();
    }
    m_player->request();
}
