/*
 * Builds a status bar of six framed ValueLabel panels, added left to right as permanent widgets,
 * and reads or sets their text by Panel index.
 */
#include "views/panel_status_bar.h"

#include "views/value_label.h"

namespace {
// The captions are in Panel enum order. QT_TRANSLATE_NOOP only marks them for extraction; the
// constructor translates them with tr.
const char *const panelCaptions[PanelStatusBar::PanelCount] = {
    QT_TRANSLATE_NOOP("PanelStatusBar", "Indicatif :"),
    QT_TRANSLATE_NOOP("PanelStatusBar", "Email :"),
    "",
    QT_TRANSLATE_NOOP("PanelStatusBar", "État de la liaison :"),
    QT_TRANSLATE_NOOP("PanelStatusBar", "Événement de la liaison :"),
    QT_TRANSLATE_NOOP("PanelStatusBar", "Locator :")};
// These stretch factors share out the extra width; the spare panel has 0, so it stays at its
// minimum.
const int panelStretch[PanelStatusBar::PanelCount] = {1, 2, 0, 2, 3, 1};
} // namespace

PanelStatusBar::PanelStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    for (int i = 0; i < PanelCount; ++i) {
        // The panels show the user's own texts and the system's error texts,
        // never read as markup, and a screen reader hears each with its caption.
        auto *label = new ValueLabel(*panelCaptions[i] ? tr(panelCaptions[i]) : QString(), QString(), this);
        label->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        // The spare panel may shrink to 8 pixels, while the others keep at least 60.
        label->setMinimumWidth(i == 2 ? 8 : 60);
        addPermanentWidget(label, panelStretch[i]);
        m_panels[i] = label;
    }
}

QString PanelStatusBar::panelText(int index) const
{
    // An out-of-range index gives an empty string.
    if (index < 0 || index >= PanelCount)
        return {};
    return m_panels[index]->text();
}

void PanelStatusBar::setPanelText(int index, const QString &text)
{
    // An out-of-range index is ignored.
    if (index < 0 || index >= PanelCount)
        return;
    m_panels[index]->setValue(text);
}
