#pragma once

#include <QAbstractButton>

// The panel's push-button that lights its text when the site reports the action as done.
// The program alone sets Checked (from the site's status reports): a click never toggles it.
// Face gradient 0xF0F0F0 to 0x696969 drawn in relief, 0xA0A0A0 when disabled,
// text lime when checked and black otherwise. clicked() comes on release, as for any button.
class ColourButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ColourButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent *event) override;
};
