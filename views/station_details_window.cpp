/*
 * Builds a dialog of six framed caption-and-value rows and keeps each value label under its Detail
 * index, so showDetail can update it later. The title is the translated head followed by the
 * station's name, set by showStationName. Ok accepts the dialog.
 */
#include "views/station_details_window.h"

#include "views/named_widget.h"
#include "views/value_label.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Made when a window is: the translation is chosen before the first one.
QString titleHead()
{
    // The string is translated at each call, so it uses whichever translation is loaded when the
    // window is made.
    return QCoreApplication::translate("StationDetailsWindow", "Informations ");
}
}

StationDetailsWindow::StationDetailsWindow(QWidget *parent)
    : SecondaryWindow("TForm3", titleHead(), TitleButtons::None, parent)
{
    auto *layout = new QVBoxLayout(this);
    // One uncaptioned frame per detail, in the order the operator reads them.
    const auto detail = [this, layout](Detail which, const QString &caption, const char *name,
                                       const QString &initial) {
        auto *frame = new QFrame(this);
        frame->setFrameShape(QFrame::StyledPanel);
        auto *label = new QLabel(caption, frame);
        auto *value = namedChild<ValueLabel>(frame, name, caption, initial);
        // The value can be selected with the mouse, so the operator can copy it.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The buddy link lets the label's mnemonic move focus to the value.
        label->setBuddy(value);
        auto *row = new QGridLayout(frame);
        row->addWidget(label, 0, 0);
        row->addWidget(value, 0, 1);
        row->setColumnMinimumWidth(0, 150);
        row->setColumnStretch(1, 1);
        layout->addWidget(frame);
        // The label is stored under the enum's value; the six Detail values match the array's six
        // slots.
        m_values[std::size_t(which)] = value;
    };
    // The display order is first name, locator, e-mail, locality, public address, panel version,
    // which differs from the enum's order.
    detail(Detail::FirstName, tr("Prénom :"), "StaticText6", QStringLiteral("????????????"));
    detail(Detail::Locator, tr("Locator :"), "StaticText4", QStringLiteral("XXXXXX"));
    detail(Detail::Email, tr("Adresse Email :"), "StaticText2", QStringLiteral("????????????"));
    detail(Detail::Locality, tr("Localité :"), "StaticText5", QStringLiteral("????????????"));
    detail(Detail::PublicAddress, tr("Adresse IP Publique :"), "StaticText3",
           QStringLiteral("000.000.000.000"));
    detail(Detail::PanelVersion, tr("Version du Panneau :"), "StaticText1", QStringLiteral("R000000-0"));

    auto *okButton = namedChild<QPushButton>(this, "BitBtn1", tr("Ok"));
    // As the default button, Ok is triggered by Enter.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(okButton, 0, Qt::AlignHCenter);
    setMinimumWidth(380);
}

void StationDetailsWindow::showStationName(const QString &name)
{
    // The name is appended to the translated head each time, replacing any earlier name.
    setWindowTitle(titleHead() + name);
}

void StationDetailsWindow::showDetail(Detail detail, const QString &text)
{
    // The enum value is used directly as the array index.
    m_values[std::size_t(detail)]->setValue(text);
}
