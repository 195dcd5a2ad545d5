/*
 * Builds the dialog for choosing a test card. It shows a five-column grid of the eleven drawn
 * cards followed by the station's own call-sign and weather cards, a group for a remote encoder,
 * and a quit row. Every choice is made by a double-click and leaves the dialog as a signal: drawn
 * cards emit numbers from 1 to 11, while their tiles are given 0-based variants. The encoder
 * buttons emit the typed address or a start or stop request. On each showing, the call-sign card
 * takes its text from the supplied source.
 */
#include "views/test_card_window.h"

#include "views/clickable_label.h"
#include "views/control_events.h"
#include "views/named_widget.h"
#include "views/picture_tile.h"
#include "views/test_card_patterns.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Five cards per row put cards 0–4 in row 0 and 5–9 in row 1, leaving card 10 alone at the start
// of row 2.
constexpr int cardsPerRow = 5;
const QSize cardSize(100, 70);

ClickableLabel *newCard(QWidget *parent, const char *name, const QString &text, const QString &style)
{
    // The text passed here becomes the label's shown text. The call-sign card starts empty, and
    // showEvent fills it.
    auto *card = namedChild<ClickableLabel>(parent, name, text);
    card->setAlignment(Qt::AlignCenter);
    card->setMinimumSize(cardSize);
    card->setStyleSheet(style);
    card->setCursor(Qt::PointingHandCursor);
    return card;
}

} // namespace

TestCardWindow::TestCardWindow(QWidget *parent)
    : SecondaryWindow("TForm14", tr("Choix des Mires TV"), TitleButtons::None, parent)
{
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    for (int n = 0; n < TestCardCount; ++n) {
        // For card index 2, this gives "Mire 3 : cercle", with the pattern name translated.
        const QString text = tr("Mire %1 : %2").arg(n + 1).arg(TestCardPatterns::name(n));
        auto *card = namedChild<PictureTile>(this, qPrintable(QStringLiteral("Image%1").arg(n + 1)),
                                             PanelPicture::TestCard, text);
        // The tile draws its picture from the 0-based index, the same numbering TestCardPatterns
        // uses.
        card->setVariant(n);
        card->setMinimumSize(cardSize);
        // The emitted number is 1-based, so the tile built with variant 0 emits 1.
        connectControlEvent(card, ControlEvent::DoubleClick, [this, n] { emit testCardChosen(n + 1); });
        grid->addWidget(card, n / cardsPerRow, n % cardsPerRow);
    }
    // The two cards of the site's own making: the call sign on white, the weather on yellow.
    m_callSignCard = newCard(this, "Label1", QString(),
                           QStringLiteral("QLabel { background: white; color: black; font-weight: bold;"
                                          " border: 1px solid gray; }"
                                          " QLabel:focus { border: 2px dashed palette(highlight); }"));
    m_callSignCard->setAccessibleName(tr("Mire indicatif"));
    auto *weatherCard = newCard(this, "Label2", tr("METEO"),
                          QStringLiteral("QLabel { background: white; color: black; font-weight: bold;"
                                         " border: 10px solid yellow; }"
                                         " QLabel:focus { border-color: #d0d000; }"));
    weatherCard->setAccessibleName(tr("Mire météo"));
    connectControlEvent(m_callSignCard, ControlEvent::DoubleClick, [this] { emit callSignCardChosen(); });
    connectControlEvent(weatherCard, ControlEvent::DoubleClick, [this] { emit weatherCardChosen(); });
    // These two cards fill columns 1 and 2 of row 2, next to card 10 in column 0.
    grid->addWidget(m_callSignCard, 2, 1);
    grid->addWidget(weatherCard, 2, 2);

    auto *encoder = new QGroupBox(tr("Utilisation de Windows Média Encoder "), this);
    auto *picture = new PictureTile(PanelPicture::Encoder, tr("Encodeur"), encoder);
    // The encoder picture is decorative, so Tab skips it.
    picture->setFocusPolicy(Qt::NoFocus);
    auto *scheme = new QLabel(QStringLiteral("mms://"), encoder);
    m_encoderAddressEdit = namedChild<QLineEdit>(encoder, "Edit1");
    m_encoderAddressEdit->setAccessibleName(tr("Adresse de l'encodeur"));
    scheme->setBuddy(m_encoderAddressEdit);
    auto *okButton = namedChild<QPushButton>(encoder, "Button1", tr("Ok"));
    // Enter in the address sends it.
    okButton->setDefault(true);
    auto *startButton = namedChild<QPushButton>(encoder, "Button2", tr("Marche"));
    auto *stopButton = namedChild<QPushButton>(encoder, "Button3", tr("Arrêt    "));
    // The lambda reads the field when the button is clicked, so the signal carries whatever was
    // typed at that moment. The field is not cleared afterwards.
    connect(okButton, &QPushButton::clicked, this,
            [this] { emit encoderAddressSubmitted(m_encoderAddressEdit->text()); });
    connect(startButton, &QPushButton::clicked, this, &TestCardWindow::encoderReceptionStartRequested);
    connect(stopButton, &QPushButton::clicked, this, &TestCardWindow::encoderReceptionStopRequested);
    auto *address = new QHBoxLayout;
    address->addWidget(scheme);
    address->addWidget(m_encoderAddressEdit, 1);
    address->addWidget(okButton);
    auto *switches = new QHBoxLayout;
    switches->addWidget(startButton);
    switches->addWidget(stopButton);
    switches->addStretch();
    auto *instructions = new QLabel(tr("Après avoir activé votre encodeur\n"
                                       "veuillez taper l'adresse de celui ci\n"
                                       "et activer la réception distante"),
                                    encoder);
    auto *encoderLayout = new QGridLayout(encoder);
    encoderLayout->addWidget(picture, 0, 0, 3, 1);
    encoderLayout->addLayout(address, 0, 1);
    encoderLayout->addLayout(switches, 1, 1);
    encoderLayout->addWidget(instructions, 2, 1);
    encoderLayout->setColumnStretch(1, 1);

    auto *quitButton = namedChild<QPushButton>(this, "BitBtn1", tr("Quitter"));
    // Quitter closes the dialog by rejecting it. No choice signal is emitted.
    connect(quitButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("Double clic sur la mire choisie"), this));
    bottom->addStretch();
    bottom->addWidget(quitButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(encoder);
    layout->addLayout(bottom);
}

void TestCardWindow::showEvent(QShowEvent *event)
{
    // If no source has been set, the card keeps the text it already has, which is empty until a
    // source supplies one.
    if (m_callSign)
        m_callSignCard->setText(m_callSign());
    // The base class's showEvent runs after the card is updated.
    SecondaryWindow::showEvent(event);
}
