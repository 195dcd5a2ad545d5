// The secondary windows on their own: the access code window's ways of
// closing, the test cards and the about box's animations.
#include "views/about_animation.h"
#include "views/about_window.h"
#include "views/access_code_window.h"
#include "views/address_window.h"
#include "views/identity_window.h"
#include "views/panel_pictures.h"
#include "views/test_card_patterns.h"
#include "views/test_card_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A control of a window by its object name; the test fails on a missing one.
template <class W>
W &child(const QObject &window, const char *name)
{
    // findChild searches the whole tree of children by default, so controls nested in layouts or
    // frames are found by object name.
    W *found = window.findChild<W *>(QString::fromLatin1(name));
    // qFatal stops the whole run rather than failing a single check, because there is no object to
    // return a reference to.
    if (!found)
        qFatal("no control %s", name);
    return *found;
}

} // namespace

class SecondaryWindowsTest : public QObject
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

void SecondaryWindowsTest::accessCodeWindowEnds_data()
{
    // "how" names the way the window is ended, and "left" is the text expected in the code field
    // afterwards. Only Correct keeps the typed "tox4"; every other way leaves "8141".
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("left");
    QTest::newRow("Correct keeps what was typed") << "correct" << "tox4";
    QTest::newRow("Annuler") << "cancel" << "8141";
    QTest::newRow("Escape") << "escape" << "8141";
    QTest::newRow("window manager") << "close" << "8141";
}

void SecondaryWindowsTest::accessCodeWindowEnds()
{
    QFETCH(QString, how);
    QFETCH(QString, left);
    AccessCodeWindow window;
    auto &code = child<QLineEdit>(window, "MaskEdit1");
    // Before anything is typed, the field holds its own object name as text, shows password echo,
    // and has BitBtn1 as the default button.
    QCOMPARE(code.text(), QStringLiteral("MaskEdit1"));
    QCOMPARE(code.echoMode(), QLineEdit::Password);
    QVERIFY(child<QPushButton>(window, "BitBtn1").isDefault());
    // exec() blocks in its own event loop, so the typing is queued with a zero-delay timer. It
    // runs once that loop is spinning, and each branch ends the window so exec() returns.
    QTimer::singleShot(0, &window, [&] {
        // Selecting everything first makes the typed text replace the initial text instead of
        // being added to it.
        code.selectAll();
        QTest::keyClicks(&code, QStringLiteral("tox4"));
        if (how == u"correct")
            child<QPushButton>(window, "BitBtn1").click();
        else if (how == u"cancel")
            child<QPushButton>(window, "BitBtn2").click();
        else if (how == u"escape")
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            window.close();
    });
    window.exec();
    QVERIFY(!window.isVisible());
    // The field is read after the window is hidden, so this checks what each way of closing leaves
    // behind for the caller.
    QCOMPARE(code.text(), left);
}

void SecondaryWindowsTest::accessCodeIsComparedExactly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // The comparison is exact: a change of case, a trailing blank, the neutral text or an empty
    // field are all refused.
    QTest::newRow("the code") << "tox4" << true;
    QTest::newRow("upper case") << "TOX4" << false;
    QTest::newRow("trailing blank") << "tox4 " << false;
    QTest::newRow("the neutral text") << "8141" << false;
    QTest::newRow("empty") << "" << false;
}

void SecondaryWindowsTest::accessCodeIsComparedExactly()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    AccessCodeWindow window;
    // The text is set directly, with no typing, because only holdsAccessCode's comparison is under
    // test.
    child<QLineEdit>(window, "MaskEdit1").setText(typed);
    QCOMPARE(window.holdsAccessCode(), accepted);
}

void SecondaryWindowsTest::elevenDistinctTestCards()
{
    // The window must offer exactly as many cards as there are patterns, or some card would have
    // no pattern to draw.
    QCOMPARE(TestCardWindow::TestCardCount, TestCardPatterns::Count);
    QSet<QString> names;
    QList<QImage> pictures;
    for (int card = 0; card < TestCardPatterns::Count; ++card) {
        names << TestCardPatterns::name(card);
        // Each card index is drawn at 100x70 with a device pixel ratio of 1.0, so every pattern is
        // compared at the same size.
        const QImage picture = drawPanelPicture(PanelPicture::TestCard, QSize(100, 70), 1.0, card).toImage();
        // A pattern, not a flat field.
        QSet<QRgb> colours;
        // Every third pixel is sampled inside a 5-pixel margin, which is 30 columns by 20 rows,
        // 600 samples. At least two colours must appear among them.
        for (int y = 5; y < 65; y += 3)
            for (int x = 5; x < 95; x += 3)
                colours << picture.pixel(x, y);
        QVERIFY2(colours.size() >= 2, qPrintable(TestCardPatterns::name(card)));
        // Each picture is compared with every earlier one, so eleven cards make 55 comparisons,
        // and no two patterns may draw the same image.
        for (const QImage &earlier : pictures)
            QVERIFY2(picture != earlier, qPrintable(TestCardPatterns::name(card)));
        pictures << picture;
    }
    // Names go into a set, so a size equal to Count proves that no two patterns share a name.
    QCOMPARE(names.size(), TestCardPatterns::Count);
}

void SecondaryWindowsTest::animationsRunOnlyWhileShown()
{
    AboutWindow window;
    window.setVersionText(QStringLiteral("Z080201-1"));
    auto &mast = child<AboutAnimation>(window, "Animate1");
    auto &screen = child<AboutAnimation>(window, "Animate2");
    // Only the mast animation is checked before showing; both are checked after hiding.
    QVERIFY(!mast.isRunning());
    window.show();
    QCOMPARE(child<QLabel>(window, "Label2").text(), QStringLiteral("Z080201-1"));
    // Each animation must move to another frame while shown. QTRY_VERIFY polls with a 5-second
    // limit, so a stopped animation fails instead of hanging.
    for (AboutAnimation *animation : {&mast, &screen}) {
        const int first = animation->frame();
        QTRY_VERIFY(animation->frame() != first);
    }
    window.hide();
    QVERIFY(!mast.isRunning());
    QVERIFY(!screen.isRunning());
}

void SecondaryWindowsTest::windowsRefillFromTheirSourceAtEachShowing()
{
    QString held = QStringLiteral("10.0.0.1");
    AudioServerAddressWindow address;
    // The source lambda captures held by reference, so the value changed later is the one read at
    // the next showing.
    address.setAddressSource([&held] { return held; });
    QSignalSpy stored(&address, &AddressWindow::addressAccepted);
    auto &edit = child<QLineEdit>(address, "Edit1");
    address.show();
    QCOMPARE(edit.text(), held);
    edit.setText(QStringLiteral("typed, then cancelled"));
    // Cancel must emit nothing, and the text typed before it must not survive into the next
    // showing.
    child<QPushButton>(address, "BitBtn2").click();
    QCOMPARE(stored.size(), 0);
    held = QStringLiteral("10.0.0.2");
    address.show();
    QCOMPARE(edit.text(), QStringLiteral("10.0.0.2"));
    // Blanks around the text are kept, so the signal carries exactly what was typed, without
    // trimming or checking.
    edit.setText(QStringLiteral(" any text at all "));
    child<QPushButton>(address, "BitBtn1").click();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.at(0).at(0).toString(), QStringLiteral(" any text at all "));
    QVERIFY(!address.isVisible());

    // The identity window refills all but the call sign, which its opener writes.
    IdentityWindow identity;
    identity.setIdentitySource([] {
        return StationIdentity{QStringLiteral("held"), QStringLiteral("JN18"), QStringLiteral("a@b.c"),
                               QStringLiteral("Anne"), QStringLiteral("Brest")};
    });
    // The call sign is written before showing. It must survive the refill, which replaces every
    // other field from the source.
    child<QLineEdit>(identity, "Edit1").setText(QStringLiteral("F4OPEN"));
    identity.show();
    QCOMPARE(identity.typedIdentity(),
             (StationIdentity{QStringLiteral("F4OPEN"), QStringLiteral("JN18"), QStringLiteral("a@b.c"),
                              QStringLiteral("Anne"), QStringLiteral("Brest")}));
    identity.hide();

    QString callSign = QStringLiteral("F1AAA");
    TestCardWindow cards;
    // The source is called again at each showing, so changing callSign between hide and show must
    // change Label1.
    cards.setCallSignSource([&callSign] { return callSign; });
    cards.show();
    QCOMPARE(cards.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("F1AAA"));
    cards.hide();
    callSign = QStringLiteral("F2BBB");
    cards.show();
    QCOMPARE(cards.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("F2BBB"));
}

QTEST_MAIN(SecondaryWindowsTest)
#include "tst_secondary_windows.moc"
