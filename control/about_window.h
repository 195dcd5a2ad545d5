#pragma once

#include "control/secondary_window.h"

class AboutAnimation;
class QLabel;
class QPushButton;

// "A Propos de ..": the panel's version, who made it and where updates are published.
class TForm7 : public SecondaryWindow
{
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);

    // Shown after "Version :" at every showing.
    void setVersionText(const QString &version) { m_version = version; }

    QLabel *versionLabel;
    QLabel *authorLabel;
    QLabel *updateAddressLabel;
    AboutAnimation *mastAnimation;
    AboutAnimation *screenAnimation;
    QPushButton *okButton;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_version;
};
