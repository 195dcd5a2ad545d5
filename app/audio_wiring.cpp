#include "app/audio_wiring.h"

#include "app/main_window.h"
#include "app/site_link.h"
#include "app/vhf_tab.h"
#include "audio/listening.h"
#include "widgets/colour_button.h"
#include "widgets/lamp.h"
#include "widgets/level_bar.h"

#include <QLabel>
#include <QTimer>

AudioWiring::AudioWiring(TForm1 &form)
    : QObject(&form)
{
    setObjectName(QStringLiteral("audioWiring"));
    VhfTab *tab = form.TabSheet1;
    AudioListening::View view{
        [bar = tab->AbBar1](double value) { bar->setValue(value); },
        [lamp = tab->AbLED5](bool connected) { lamp->setChecked(connected); },
        [label = tab->Label12](const QString &text) { label->setText(text); },
    };
    m_listening = new AudioListening(
        std::move(view), [&form](const QString &payload) { form.link()->SendFrame(payload); },
        [&form] { return form.settings().audioServerAddress; }, this);
    m_listening->setObjectName(QStringLiteral("listening"));

    tab->Label12->setText(AudioListening::idleCodecText());
    connect(tab->AbColBitBtn7, &ColourButton::clicked, m_listening, &AudioListening::AbColBitBtn7Click);
    connect(tab->AbColBitBtn8, &ColourButton::clicked, m_listening, &AudioListening::AbColBitBtn8Click);
    connect(form.Timer2, &QTimer::timeout, m_listening, &AudioListening::Timer2Timer);
    form.Timer2->start();
}

void AudioWiring::stop()
{
    m_listening->stop();
}
