#include "control/test_card_window.h"

#include "control/named_widget.h"
#include "control/picture_tile.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *newCard(QWidget *parent, const char *name, const QString &text, const QString &style)
{
    QLabel *card = namedChild<QLabel>(parent, name, text);
    card->setAlignment(Qt::AlignCenter);
    card->setMinimumSize(80, 56);
    card->setStyleSheet(style);
    return card;
}

} // namespace

TForm14::TForm14(QWidget *parent)
    : SecondaryWindow("TForm14", QStringLiteral("Choix des Mires TV"), TitleButtons::None, parent)
{
    auto *grid = new QGridLayout;
    for (int n = 0; n < TestCardCount; ++n) {
        auto *card = namedChild<PictureTile>(this, qPrintable(QStringLiteral("Image%1").arg(n + 1)),
                                             PanelPicture::TestCard, QStringLiteral("Mire %1").arg(n + 1));
        card->setVariant(n);
        testCards[n] = card;
        grid->addWidget(card, n / 5, n % 5);
    }
    callSignCard = newCard(this, "Label1", QString(),
                           QStringLiteral("background: white; color: black; font-weight: bold; border: 1px solid gray;"));
    callSignCard->setAccessibleName(QStringLiteral("Mire indicatif"));
    weatherCard = newCard(this, "Label2", QStringLiteral("METEO"),
                          QStringLiteral("background: yellow; color: black; font-weight: bold; border: 6px solid yellow;"
                                         " padding: 4px;"));
    weatherCard->setAccessibleName(QStringLiteral("Mire météo"));
    grid->addWidget(callSignCard, 2, 1);
    grid->addWidget(weatherCard, 2, 2);

    auto *encoder = new QGroupBox(QStringLiteral("Utilisation de Windows Média Encoder "), this);
    auto *picture = new PictureTile(PanelPicture::Encoder, QStringLiteral("Encodeur"), encoder);
    Edit1 = namedChild<QLineEdit>(encoder, "Edit1");
    Edit1->setAccessibleName(QStringLiteral("Adresse de l'encodeur"));
    okButton = new QPushButton(QStringLiteral("Ok"), encoder);
    startButton = new QPushButton(QStringLiteral("Marche"), encoder);
    stopButton = new QPushButton(QStringLiteral("Arrêt    "), encoder);
    auto *address = new QHBoxLayout;
    address->addWidget(new QLabel(QStringLiteral("mms://"), encoder));
    address->addWidget(Edit1, 1);
    address->addWidget(okButton);
    auto *instructions = new QLabel(QStringLiteral("Après avoir activé votre encodeur\n"
                                                   "veuillez taper l'adresse de celui ci\n"
                                                   "et activer la réception distante"),
                                    encoder);
    auto *encoderLayout = new QGridLayout(encoder);
    encoderLayout->addWidget(picture, 0, 0, 2, 1);
    encoderLayout->addLayout(address, 0, 1, 1, 2);
    encoderLayout->addWidget(startButton, 1, 1);
    encoderLayout->addWidget(stopButton, 1, 2);
    encoderLayout->addWidget(instructions, 2, 0, 1, 3);

    quitButton = new QPushButton(QStringLiteral("Quitter"), this);
    connect(quitButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Double clic sur la mire choisie"), this));
    bottom->addStretch();
    bottom->addWidget(quitButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(encoder);
    layout->addLayout(bottom);
}
