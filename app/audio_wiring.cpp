/*
 * Creates the audio listening controller and wires it to the VHF tab in both directions. Its
 * level, connection and codec signals drive the bar, the lamp and the label, and two buttons start
 * and stop it. Timer2's timeouts drive onWatchTick, and stop shuts the controller down.
 */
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
    // Both lambdas capture the form by reference and read the link and the server address at each
    // call, so a later change to the settings is picked up.
    m_listening = new AudioListening([&form](const QString &payload) { form.link()->SendFrame(payload); },
                                     [&form] { return form.settings().audioServerAddress; }, this);
    m_listening->setObjectName(QStringLiteral("listening"));

    // The label shows the idle text until the first codecTextChanged arrives.
    tab->Label12->setText(AudioListening::idleCodecText());
    connect(m_listening, &AudioListening::levelChanged, tab->AbBar1, &LevelBar::setValue);
    connect(m_listening, &AudioListening::connectedChanged, tab->AbLED5, &Lamp::setChecked);
    connect(m_listening, &AudioListening::codecTextChanged, tab->Label12, &QLabel::setText);
    connect(tab->AbColBitBtn7, &ColourButton::clicked, m_listening, &AudioListening::startListening);
    connect(tab->AbColBitBtn8, &ColourButton::clicked, m_listening, &AudioListening::stopListening);
    connect(form.Timer2, &QTimer::timeout, m_listening, &AudioListening::onWatchTick);
    form.Timer2->start();
}

void AudioWiring::stop()
{
    m_listening->shutdown();
}
