#include "audio/chime_player.h"

#include <QApplication>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QTimer>

namespace {
// Beyond the sound output's own buffer, how long a played chime is given to be heard.
constexpr int drainMarginMs = 150;
} // namespace

ChimePlayer::ChimePlayer(QByteArray pcm, int sampleRate)
    : m_pcm(std::move(pcm))
    , m_sampleRate(sampleRate)
    , m_buffer(new QBuffer(&m_pcm, this))
{
}

ChimePlayer::~ChimePlayer() = default;

void ChimePlayer::request()
{
    if (!m_requested.exchange(true))
        QMetaObject::invokeMethod(this, &ChimePlayer::play, Qt::QueuedConnection);
}

void ChimePlayer::shutDown()
{
    closeSink();
}

void ChimePlayer::play()
{
    m_requested = false;
    // A chime still sounding is heard as the answer to this request too.
    if (m_sink)
        return;

    QAudioFormat format;
    format.setSampleRate(m_sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull() || !device.isFormatSupported(format)) {
        standIn();
        return;
    }
    m_sink = std::make_unique<QAudioSink>(device, format);
    const quint64 chime = ++m_chimesStarted;
    // Once played, the sound output is given back until the next chime, so
    // the panel holds no stream open on the sound server. The sink goes idle
    // when it has handed the last sample to the server, which still has up
    // to a buffer of it to play: stopping at once would cut the chime short.
    connect(m_sink.get(), &QAudioSink::stateChanged, this, [this, chime, sink = m_sink.get()](QAudio::State state) {
        if (state != QAudio::IdleState && state != QAudio::StoppedState)
            return;
        const auto closeThisSink = [this, chime] {
            if (m_chimesStarted == chime)   // not a newer chime's sink
                closeSink();
        };
        if (state == QAudio::StoppedState) {
            QMetaObject::invokeMethod(this, closeThisSink, Qt::QueuedConnection);
            return;
        }
        const qint64 bufferedUs = sink->format().durationForBytes(sink->bufferSize());
        QTimer::singleShot(int(bufferedUs / 1000) + drainMarginMs, this, closeThisSink);
    });
    m_buffer->open(QIODevice::ReadOnly);
    m_buffer->seek(0);
    m_sink->start(m_buffer);
    if (m_sink->error() != QAudio::NoError && m_sink->error() != QAudio::UnderrunError) {
        closeSink();
        standIn();
    }
}

void ChimePlayer::closeSink()
{
    if (m_sink) {
        m_sink->disconnect(this);
        m_sink->stop();
        // Qt's PulseAudio sink runs this thread's pending events while it is
        // destroyed, which may be the next chime: it goes from the event loop.
        m_sink.release()->deleteLater();
    }
    m_buffer->close();
}

void ChimePlayer::standIn()
{
    QMetaObject::invokeMethod(qApp, [] { QApplication::beep(); }, Qt::QueuedConnection);
}
