#include "views/panel_status_bar.h"

#include <QLabel>

namespace {
const char *const panelNames[PanelStatusBar::PanelCount] = {
    "Indicatif", "Email", "", "État de la liaison", "Événement de la liaison", "Locator"};
const int panelStretch[PanelStatusBar::PanelCount] = {1, 2, 0, 2, 3, 1};
} // namespace

PanelStatusBar::PanelStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(true);
    for (int i = 0; i < PanelCount; ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        // The panels show the user's own texts and the system's error texts:
        // never read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setAccessibleName(QString::fromUtf8(panelNames[i]));
        label->setMinimumWidth(i == 2 ? 8 : 60);
        addPermanentWidget(label, panelStretch[i]);
        m_panels[i] = label;
    }
}

QString PanelStatusBar::panelText(int index) const
{
    if (index < 0 || index >= PanelCount)
        return {};
    return m_panels[index]->text();
}

void PanelStatusBar::setPanelText(int index, const QString &text)
{
    if (index < 0 || index >= PanelCount)
        return;
    m_panels[index]->setText(text);
}
