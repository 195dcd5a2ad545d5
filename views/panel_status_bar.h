#pragma once

#include <QStatusBar>

#include <array>

class ValueLabel;

// The status bar's six panels, numbered from 0: call sign, e-mail address,
// (spare), link state, last link event description, locator.
class PanelStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    enum Panel { CallSignPanel, EmailPanel, SparePanel, LinkStatePanel, LinkEventPanel, LocatorPanel, PanelCount };

    explicit PanelStatusBar(QWidget *parent = nullptr);

    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);

private:
    std::array<ValueLabel *, PanelCount> m_panels{};
};
