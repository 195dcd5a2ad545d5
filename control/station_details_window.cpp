/*
 * Builds the details window as a column of six framed rows, then an Ok button that accepts. Each
 * row holds a caption and a selectable value label with its own object name. The values start on
 * placeholders and stay public so the owner can fill them in.
 */
#include "control/station_details_window.h"

#include "control/named_widget.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TForm3::TForm3(QWidget *parent)
    : SecondaryWindow("TForm3", QStringLiteral("Informations "), TitleButtons::None, parent)
{
    auto *layout = new QVBoxLayout(this);
    // One uncaptioned frame per detail, in the order the operator reads them.
    const auto detail = [this, layout](const QString &caption, const char *name, const QString &initial) {
        auto *frame = new QFrame(this);
        frame->setFrameShape(QFrame::StyledPanel);
        auto *label = new QLabel(caption, frame);
        QLabel *value = namedChild<QLabel>(frame, name, initial);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setAccessibleName(caption.trimmed());
        label->setBuddy(value);
        auto *row = new QGridLayout(frame);
        row->addWidget(label, 0, 0);
        row->addWidget(value, 0, 1);
        row->setColumnMinimumWidth(0, 150);
        row->setColumnStretch(1, 1);
        layout->addWidget(frame);
        return value;
    };
    // Rows appear top to bottom in the order of these calls, so Prénom comes first even though its
    // label is StaticText6.
    StaticText6 = detail(QStringLiteral("Prénom :"), "StaticText6", QStringLiteral("????????????"));
    StaticText4 = detail(QStringLiteral("Locator :"), "StaticText4", QStringLiteral("XXXXXX"));
    StaticText2 = detail(QStringLiteral("Adresse Email :"), "StaticText2", QStringLiteral("????????????"));
    StaticText5 = detail(QStringLiteral("Localité :"), "StaticText5", QStringLiteral("????????????"));
    StaticText3 = detail(QStringLiteral("Adresse IP Publique :"), "StaticText3", QStringLiteral("000.000.000.000"));
    StaticText1 = detail(QStringLiteral("Version du Panneau :"), "StaticText1", QStringLiteral("R000000-0"));

    okButton = new QPushButton(QStringLiteral("Ok"), this);
    okButton->setObjectName(QStringLiteral("BitBtn1"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    setMinimumWidth(380);
}
