#pragma once

#include "views/secondary_window.h"

class ValueLabel;

// "A Propos de ..": the panel's version, who made it and where updates are published.
class AboutWindow : public SecondaryWindow
{
    Q_OBJECT
public:
    explicit AboutWindow(QWidget *parent = nullptr);

    // Shown after "Version :" at every showing.
    void setVersionText(const QString &version) { m_version = version; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_version;
    ValueLabel *m_versionLabel;
};
