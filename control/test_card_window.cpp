/*
 * Builds the test-card window: eleven picture tiles in rows of five, the call-sign and weather
 * cards, a group holding the encoder address with its Marche and Arrêt buttons, and a Quitter
 * button that rejects. Nothing here sends anything; the tiles, cards and buttons stay public so
 * the owner can connect them. Each showing asks the installed source for the call-sign card's
 * text, while the address edit is never reset here.
 */
#include "control/test_card_window.h"

#include "control/clickable_label.h"
#include "control/named_widget.h"
#include "control/picture_tile.h"
#include "control/test_card_patterns.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int cardsPerRow = 5;
const QSize cardSize(100, 70);

// Makes a clickable card with centred text, the shared minimum card size, its own style sheet and
// a pointing-hand cursor.
ClickableLabel *newCard(QWidget *parent, const char *name, const QString &text, const QString &style)
{
    auto *card = namedChild<ClickableLabel>(parent, name, text);
    card->setAlignment(Qt::AlignCenter);
    card->setMinimumSize(cardSize);
    card->setStyleSheet(style);
    card->setCursor(Qt::PointingHandCursor);
    return card;
}

} // namespace

TForm14::TForm14(QWidget *parent)
    : SecondaryWindow("TForm14", QStringLiteral("Choix des Mires TV"), TitleButtons::None, parent)
{
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    // Tile n is named Image(n+1) and sits at row n / 5, column n % 5. For example, n = 7 gives
    // Image8 at row 1, column 2, and n = 10 gives Image11 at row 2, column 0.
    for (int n = 0; n < TestCardCount; ++n) {
        const QString text = QStringLiteral("Mire %1 : %2").arg(n + 1).arg(TestCardPatterns::name(n));
        // qPrintable's buffer lives until the end of this full expression, which covers the
        // namedChild call.
        auto *card = namedChild<PictureTile>(this, qPrintable(QStringLiteral("Image%1").arg(n + 1)),
                                             PanelPicture::TestCard, text);
        // The tile gets n as its variant, the same index that was given to TestCardPatterns::name
        // above.
        card->setVariant(n);
        card->setMinimumSize(cardSize);
        testCards[n] = card;
        grid->addWidget(card, n / cardsPerRow, n % cardsPerRow);
    }
    // The two cards of the site's own making: the call sign on white, the weather on yellow.
    callSignCard = newCard(this, "Label1", QString(),
                           QStringLiteral("QLabel { background: white; color: black; font-weight: bold;"
                                          " border: 1px solid gray; }"
                                          " QLabel:focus { border: 2px dashed palette(highlight); }"));
    callSignCard->setAccessibleName(QStringLiteral("Mire indicatif"));
    weatherCard = newCard(this, "Label2", QStringLiteral("METEO"),
                          QStringLiteral("QLabel { background: white; color: black; font-weight: bold;"
                                         " border: 10px solid yellow; }"
                                         " QLabel:focus { border-color: #d0d000; }"));
    weatherCard->setAccessibleName(QStringLiteral("Mire météo"));
    // Row 2, columns 1 and 2 are free because Image11 takes only column 0 of that row.
    grid->addWidget(callSignCard, 2, 1);
    grid->addWidget(weatherCard, 2, 2);

    auto *encoder = new QGroupBox(QStringLiteral("Utilisation de Windows Média Encoder "), this);
    auto *picture = new PictureTile(PanelPicture::Encoder, QStringLiteral("Encodeur"), encoder);
    picture->setFocusPolicy(Qt::NoFocus);
    auto *scheme = new QLabel(QStringLiteral("mms://"), encoder);
    Edit1 = namedChild<QLineEdit>(encoder, "Edit1");
    Edit1->setAccessibleName(QStringLiteral("Adresse de l'encodeur"));
    scheme->setBuddy(Edit1);
    okButton = namedChild<QPushButton>(encoder, "Button1", QStringLiteral("Ok"));
    // Enter in the address sends it.
    okButton->setDefault(true);
    startButton = namedChild<QPushButton>(encoder, "Button2", QStringLiteral("Marche"));
    stopButton = namedChild<QPushButton>(encoder, "Button3", QStringLiteral("Arrêt    "));
    auto *address = new QHBoxLayout;
    address->addWidget(scheme);
    address->addWidget(Edit1, 1);
    address->addWidget(okButton);
    auto *switches = new QHBoxLayout;
    switches->addWidget(startButton);
    switches->addWidget(stopButton);
    switches->addStretch();
    auto *instructions = new QLabel(QStringLiteral("Après avoir activé votre encodeur\n"
                                                   "veuillez taper l'adresse de celui ci\n"
                                                   "et activer la réception distante"),
                                    encoder);
    auto *encoderLayout = new QGridLayout(encoder);
    // The picture spans all three rows of the right-hand column: address, switches and
    // instructions.
    encoderLayout->addWidget(picture, 0, 0, 3, 1);
    encoderLayout->addLayout(address, 0, 1);
    encoderLayout->addLayout(switches, 1, 1);
    encoderLayout->addWidget(instructions, 2, 1);
    encoderLayout->setColumnStretch(1, 1);

    quitButton = namedChild<QPushButton>(this, "BitBtn1", QStringLiteral("Quitter"));
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Double clic sur la mire choisie"), this));
    bottom->addStretch();
    bottom->addWidget(quitButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(encoder);
    layout->addLayout(bottom);
}

void TForm14::showEvent(QShowEvent *event)
{
    // The text is set at each showing, before the base showEvent. Without a source, the card keeps
    // its last text, which is empty at first.
    if (m_callSign)
        callSignCard->setText(m_callSign());
    SecondaryWindow::showEvent(event);
}
