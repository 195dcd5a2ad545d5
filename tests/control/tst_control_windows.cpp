// The secondary windows on their own: the access code window's ways of
// closing, the test cards and the about box's animations.
#include "control/about_animation.h"
#include "control/about_window.h"
#include "control/access_code_window.h"
#include "control/address_window.h"
#include "control/identity_window.h"
#include "control/panel_pictures.h"
#include "control/test_card_patterns.h"
#include "control/test_card_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

class ControlWindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void accessCodeWindowEnds_data();
    void accessCodeWindowEnds();
    void accessCodeIsComparedExactly_data();
    void accessCodeIsComparedExactly();
    void elevenDistinctTestCards();
    void animationsRunOnlyWhileShown();
    void windowsRefillFromTheirSourceAtEachShowing();
};

void ControlWindowsTest::accessCodeWindowEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("left");
    // Only Correct keeps what was typed; the other three ways leave the neutral text 8141 in the
    // field.
    QTest::newRow("Correct keeps what was typed") << "correct" << "tox4";
    QTest::newRow("Annuler") << "cancel" << "8141";
    QTest::newRow("Escape") << "escape" << "8141";
    QTest::newRow("window manager") << "close" << "8141";
}

void ControlWindowsTest::accessCodeWindowEnds()
{
    QFETCH(QString, how);
    QFETCH(QString, left);
    TForm18 window;
    QCOMPARE(window.MaskEdit1->text(), QStringLiteral("MaskEdit1"));
    QCOMPARE(window.MaskEdit1->echoMode(), QLineEdit::Password);
    QVERIFY(window.correctButton->isDefault());
    // A zero timer runs once exec has started its event loop; sent earlier, the keys and clicks
    // would come before the window is shown and running.
    QTimer::singleShot(0, &window, [&] {
        // Selecting all first makes the typed code replace the field's initial text.
        window.MaskEdit1->selectAll();
        QTest::keyClicks(window.MaskEdit1, QStringLiteral("tox4"));
        if (how == u"correct")
            window.correctButton->click();
        else if (how == u"cancel")
            window.cancelButton->click();
        else if (how == u"escape")
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            window.close();
    });
    // Blocks until one of the four ways ends the window.
    window.exec();
    QVERIFY(!window.isVisible());
    QCOMPARE(window.MaskEdit1->text(), left);
}

void ControlWindowsTest::accessCodeIsComparedExactly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("the code") << "tox4" << true;
    QTest::newRow("upper case") << "TOX4" << false;
    QTest::newRow("trailing blank") << "tox4 " << false;
    QTest::newRow("the neutral text") << "8141" << false;
    QTest::newRow("empty") << "" << false;
}

void ControlWindowsTest::accessCodeIsComparedExactly()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    TForm18 window;
    // holdsAccessCode compares exactly: case and blanks count, and neither the neutral text nor an
    // empty field passes.
    window.MaskEdit1->setText(typed);
    QCOMPARE(window.holdsAccessCode(), accepted);
}

void ControlWindowsTest::elevenDistinctTestCards()
{
    // The window's card count must agree with the patterns' count.
    QCOMPARE(TForm14::TestCardCount, TestCardPatterns::Count);
    QSet<QString> names;
    QList<QImage> pictures;
    for (int card = 0; card < TestCardPatterns::Count; ++card) {
        names << TestCardPatterns::name(card);
        // Each card is drawn at 100 by 70 pixels, scale 1, with its index choosing the pattern.
        const QImage picture = drawPanelPicture(PanelPicture::TestCard, QSize(100, 70), 1.0, card).toImage();
        // A pattern, not a flat field.
        QSet<QRgb> colours;
        // Samples every third pixel inside a 5-pixel margin: x from 5 to 92 and y from 5 to 62, 30
        // by 20 points.
        for (int y = 5; y < 65; y += 3)
            for (int x = 5; x < 95; x += 3)
                colours << picture.pixel(x, y);
        QVERIFY2(colours.size() >= 2, qPrintable(TestCardPatterns::name(card)));
        // Each card must differ from every card drawn before it, so no two patterns repeat.
        for (const QImage &earlier : pictures)
            QVERIFY2(picture != earlier, qPrintable(TestCardPatterns::name(card)));
        pictures << picture;
    }
    // Names must be distinct too: the set keeps one entry per different name.
    QCOMPARE(names.size(), TestCardPatterns::Count);
}

void ControlWindowsTest::animationsRunOnlyWhileShown()
{
    TForm7 window;
    window.setVersionText(QStringLiteral("Z080201-1"));
    // Setting the version text does not start the animations; only showing does.
    QVERIFY(!window.mastAnimation->isRunning());
    window.show();
    QCOMPARE(window.versionLabel->text(), QStringLiteral("Z080201-1"));
    // While shown, each animation must move past the frame read first; QTRY_VERIFY polls while the
    // event loop runs.
    for (AboutAnimation *animation : {window.mastAnimation, window.screenAnimation}) {
        const int first = animation->frame();
        QTRY_VERIFY(animation->frame() != first);
    }
    window.hide();
    QVERIFY(!window.mastAnimation->isRunning());
    QVERIFY(!window.screenAnimation->isRunning());
}

void ControlWindowsTest::windowsRefillFromTheirSourceAtEachShowing()
{
    QString held = QStringLiteral("10.0.0.1");
    TForm19 address;
    // The source captures held by reference, so each showing reads its value at that moment.
    address.setAddressSource([&held] { return held; });
    QSignalSpy stored(&address, &AddressWindow::addressAccepted);
    address.show();
    QCOMPARE(address.Edit1->text(), held);
    address.Edit1->setText(QStringLiteral("typed, then cancelled"));
    // Cancelling stores nothing, and the next showing refills the field from the source, dropping
    // the cancelled edit.
    address.cancelButton->click();
    QCOMPARE(stored.size(), 0);
    held = QStringLiteral("10.0.0.2");
    address.show();
    QCOMPARE(address.Edit1->text(), QStringLiteral("10.0.0.2"));
    address.Edit1->setText(QStringLiteral(" any text at all "));
    address.correctButton->click();
    QCOMPARE(stored.size(), 1);
    // Correct passes the text unchanged, blanks included, and hides the window.
    QCOMPARE(stored.at(0).at(0).toString(), QStringLiteral(" any text at all "));
    QVERIFY(!address.isVisible());

    // The identity window refills all but the call sign, which its opener writes.
    TForm2 identity;
    identity.setIdentitySource([] {
        return StationIdentity{QStringLiteral("held"), QStringLiteral("JN18"), QStringLiteral("a@b.c"),
                               QStringLiteral("Anne"), QStringLiteral("Brest")};
    });
    // F4OPEN, written before showing, survives the refill; the source's own call sign is not used,
    // while its other four fields fill the rest.
    identity.Edit1->setText(QStringLiteral("F4OPEN"));
    identity.show();
    QCOMPARE(identity.typedIdentity(),
             (StationIdentity{QStringLiteral("F4OPEN"), QStringLiteral("JN18"), QStringLiteral("a@b.c"),
                              QStringLiteral("Anne"), QStringLiteral("Brest")}));
    identity.hide();

    QString callSign = QStringLiteral("F1AAA");
    TForm14 cards;
    // Label1 is refilled from the call-sign source at each showing, so the second show picks up
    // F2BBB.
    cards.setCallSignSource([&callSign] { return callSign; });
    cards.show();
    QCOMPARE(cards.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("F1AAA"));
    cards.hide();
    callSign = QStringLiteral("F2BBB");
    cards.show();
    QCOMPARE(cards.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("F2BBB"));
}

QTEST_MAIN(ControlWindowsTest)
#include "tst_control_windows.moc"
