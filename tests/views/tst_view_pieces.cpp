// The pieces the views are made of: the message memo's limit and the
// connection of every kind of control to what it does.
#include "views/clickable_label.h"
#include "views/control_events.h"
#include "views/message_memo.h"
#include "views/picture_tile.h"
#include "views/stations_panel.h"
#include "views/value_label.h"
#include "widgets/colour_button.h"
#include "widgets/lamp.h"
#include "widgets/shape_block.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

class ViewPiecesTest : public QObject
{
    Q_OBJECT

private slots:
    void memoNeverHoldsMoreThanItsLimit_data();
    void memoNeverHoldsMoreThanItsLimit();
    void memoListenersHearOnceOfTheCutText();
    void memoLimitHoldsForADrop();
    void everyKindOfControlReportsItsEvent_data();
    void everyKindOfControlReportsItsEvent();
    void aControlWithoutTheEventIsRefused();
    void valueLabelsAreHeardWithTheirCaption_data();
    void valueLabelsAreHeardWithTheirCaption();
    void aStationRowIsHeardAsOneUnit();
};

void ViewPiecesTest::memoNeverHoldsMoreThanItsLimit_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    const QString ten = QStringLiteral("0123456789");
    // Every row uses a memo with a limit of 100. "cursor" is where the paste goes, and "after" is
    // the text left once the insertion is cut to fit.
    QTest::newRow("fits") << "abc" << 3 << "def" << "abcdef";
    QTest::newRow("150 pasted into nothing") << "" << 0 << ten.repeated(15) << ten.repeated(10);
    // Ninety characters leave room for 10, so of the 16 pasted at position 5 only "ABCDEFGHIJ"
    // stays. The existing 85 characters after the cursor are kept: 5 + 10 + 85 = 100.
    QTest::newRow("cut from the end of the insertion, not of the text")
        << ten.repeated(9) << 5 << QStringLiteral("ABCDEFGHIJKLMNOP")
        << ten.left(5) + QStringLiteral("ABCDEFGHIJ") + ten.mid(5) + ten.repeated(8);
    QTest::newRow("full memo takes nothing more") << ten.repeated(10) << 100 << "x" << ten.repeated(10);
    // The pasted text is 12 characters long with the line break; room for 10 keeps "abcd\nefghi",
    // where the break counts as a single character.
    QTest::newRow("a line break counts as one") << ten.repeated(9) << 90 << "abcd\nefghijk"
                                                << ten.repeated(9) + "abcd\nefghi";
}

void ViewPiecesTest::memoNeverHoldsMoreThanItsLimit()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    MessageMemo memo(100);
    memo.setPlainText(before);
    QTextCursor at = memo.textCursor();
    at.setPosition(cursor);
    memo.setTextCursor(at);
    // paste() reads the system clipboard, so the text is put there first.
    QGuiApplication::clipboard()->setText(inserted);
    memo.paste();
    QCOMPARE(memo.toPlainText(), after);
    // Whatever length() counts, it must never exceed the limit after a paste.
    QVERIFY(memo.length() <= 100);
    // Undo takes back the insertion with its cut, never the cut alone.
    memo.undo();
    QCOMPARE(memo.toPlainText(), before);

    // Typing has the same limit.
    memo.clear();
    // A hundred and twenty key presses leave exactly 100 characters: the keys after the limit are
    // dropped.
    QTest::keyClicks(&memo, QString(120, u'a'));
    QCOMPARE(memo.toPlainText(), QString(100, u'a'));
}

void ViewPiecesTest::memoListenersHearOnceOfTheCutText()
{
    MessageMemo memo(100);
    QList<int> heard;
    // Every textChanged records the size at that moment. One insertion of 150 must give a single
    // notification at 100, not one at 150 followed by one after the cut.
    connect(&memo, &QPlainTextEdit::textChanged, this, [&] { heard << memo.toPlainText().size(); });
    memo.insertPlainText(QString(150, u'x'));
    QCOMPARE(heard, QList<int>{100});
}

void ViewPiecesTest::memoLimitHoldsForADrop()
{
    MessageMemo memo(100);
    // The memo is shown and exposed so that its viewport has a real geometry at which to drop.
    memo.resize(300, 100);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    // Ninety-five characters leave room for 5, so of the 9 dropped only "bcdef" may go in, and
    // nothing from "g" onwards.
    memo.setPlainText(QString(95, u'a'));
    QMimeData dropped;
    dropped.setText(QStringLiteral("bcdefghij"));
    const QPoint where = memo.viewport()->rect().center();
    // Enter, move and drop are sent in that order to the viewport, where a scroll area receives
    // its drag events, as a real drag would deliver them.
    QDragEnterEvent enter(where, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &enter);
    QDragMoveEvent move(where, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &move);
    QDropEvent drop(where, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo.viewport(), &drop);
    QCOMPARE(memo.length(), 100);
    QVERIFY(memo.toPlainText().contains(QStringLiteral("bcdef")));
    QVERIFY(!memo.toPlainText().contains(u'g'));
}

// How a user gives an event to a control, with the mouse or the keyboard.
enum class Gesture { LeftClick, RightPress, MiddleRelease, DoubleClick, SingleClickOnly, Space, Enter, Type };

void ViewPiecesTest::everyKindOfControlReportsItsEvent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("event");
    QTest::addColumn<int>("gesture");
    QTest::addColumn<int>("calls");
    // The columns hold plain ints, so the row helper casts ControlEvent and Gesture, and the test
    // casts them back.
    const auto row = [](const char *name, const char *kind, ControlEvent event, Gesture gesture, int calls) {
        QTest::newRow(name) << QString::fromLatin1(kind) << int(event) << int(gesture) << calls;
    };
    row("colour button, click", "ColourButton", ControlEvent::Click, Gesture::LeftClick, 1);
    row("button lamp, click", "Lamp", ControlEvent::Click, Gesture::LeftClick, 1);
    row("button lamp, space", "Lamp", ControlEvent::Click, Gesture::Space, 1);
    row("picture, click", "PictureTile", ControlEvent::Click, Gesture::LeftClick, 1);
    row("picture, enter", "PictureTile", ControlEvent::Click, Gesture::Enter, 1);
    row("picture, double-click", "PictureTile", ControlEvent::DoubleClick, Gesture::DoubleClick, 1);
    // A lone left click on a picture must not count as a double-click: the expected count is 0.
    row("picture, single click is no double-click", "PictureTile", ControlEvent::DoubleClick,
        Gesture::SingleClickOnly, 0);
    // On a picture, Return also fires DoubleClick, as it does for the line edit below.
    row("picture, enter chooses", "PictureTile", ControlEvent::DoubleClick, Gesture::Enter, 1);
    row("picture, any button released", "PictureTile", ControlEvent::Release, Gesture::MiddleRelease, 1);
    row("block, any button pressed", "ShapeBlock", ControlEvent::Press, Gesture::RightPress, 1);
    row("block, any button released", "ShapeBlock", ControlEvent::Release, Gesture::MiddleRelease, 1);
    // A press on a block must not be reported as a release.
    row("block, a press is no release", "ShapeBlock", ControlEvent::Release, Gesture::RightPress, 0);
    row("block, space", "ShapeBlock", ControlEvent::Press, Gesture::Space, 1);
    row("label, double-click", "ClickableLabel", ControlEvent::DoubleClick, Gesture::DoubleClick, 1);
    row("label, click", "ClickableLabel", ControlEvent::Click, Gesture::LeftClick, 1);
    row("edit, double-click", "QLineEdit", ControlEvent::DoubleClick, Gesture::DoubleClick, 1);
    row("edit, enter", "QLineEdit", ControlEvent::DoubleClick, Gesture::Enter, 1);
    // Typing "abc" fires TextChange three times, once for each key.
    row("memo, typing", "MessageMemo", ControlEvent::TextChange, Gesture::Type, 3);
}

void ViewPiecesTest::everyKindOfControlReportsItsEvent()
{
    QFETCH(QString, kind);
    QFETCH(int, event);
    QFETCH(int, gesture);
    QFETCH(int, calls);

    // The parent window is never shown; the events are delivered straight to the control.
    QWidget window;
    QWidget *control = nullptr;
    if (kind == u"ColourButton")
        control = new ColourButton(QStringLiteral("TX"), &window);
    else if (kind == u"Lamp") {
        auto *lamp = new Lamp(&window);
        lamp->setMode(Lamp::Mode::Button);
        control = lamp;
    } else if (kind == u"PictureTile")
        control = new PictureTile(PanelPicture::TestCard, QStringLiteral("Mire"), &window);
    else if (kind == u"ShapeBlock")
        control = new ShapeBlock(&window);
    else if (kind == u"ClickableLabel")
        control = new ClickableLabel(QStringLiteral("METEO"), &window);
    else if (kind == u"QLineEdit")
        control = new QLineEdit(QStringLiteral("F4ABC"), &window);
    else
        control = new MessageMemo(100, &window);
    // The control is given a size so that its centre, where every mouse gesture lands, lies inside
    // it.
    control->resize(60, 40);

    int called = 0;
    // connectControlEvent returns true only when the control can report that event; every row
    // expects it to accept.
    QVERIFY(connectControlEvent(control, ControlEvent(event), [&called] { ++called; }));
    const QPoint centre = control->rect().center();
    switch (Gesture(gesture)) {
    case Gesture::LeftClick:
    // SingleClickOnly sends the same click as LeftClick; only the expected count differs, which is
    // how "not a double-click" is tested.
    case Gesture::SingleClickOnly:
        QTest::mouseClick(control, Qt::LeftButton, {}, centre);
        break;
    case Gesture::RightPress:
        QTest::mousePress(control, Qt::RightButton, {}, centre);
        break;
    case Gesture::MiddleRelease:
        QTest::mousePress(control, Qt::MiddleButton, {}, centre);
        QTest::mouseRelease(control, Qt::MiddleButton, {}, centre);
        break;
    case Gesture::DoubleClick:
        QTest::mouseDClick(control, Qt::LeftButton, {}, centre);
        break;
    case Gesture::Space:
        // A keyboard gesture is only meaningful if the control can take focus by Tab, so that is
        // checked before the key is sent.
        QCOMPARE(control->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        QTest::keyClick(control, Qt::Key_Space);
        break;
    case Gesture::Enter:
        QCOMPARE(control->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        QTest::keyClick(control, Qt::Key_Return);
        break;
    case Gesture::Type:
        QTest::keyClicks(control, QStringLiteral("abc"));
        break;
    }
    QCOMPARE(called, calls);
}

void ViewPiecesTest::aControlWithoutTheEventIsRefused()
{
    QLabel label;
    QAction action(nullptr);
    // Refused are a label asked for Press, an action asked for DoubleClick, and a null control.
    QVERIFY(!connectControlEvent(&label, ControlEvent::Press, [] {}));
    QVERIFY(!connectControlEvent(&action, ControlEvent::DoubleClick, [] {}));
    QVERIFY(!connectControlEvent(nullptr, ControlEvent::Click, [] {}));
    int chosen = 0;
    // An action does accept Click, which fires once for each trigger().
    QVERIFY(connectControlEvent(&action, ControlEvent::Click, [&chosen] { ++chosen; }));
    action.trigger();
    QCOMPARE(chosen, 1);
}

void ViewPiecesTest::valueLabelsAreHeardWithTheirCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("heard");
    // The heard name is the trimmed caption, a space, and the trimmed value. With an empty value
    // only the caption is heard, and markup is spoken as written.
    QTest::newRow("caption and value") << "Version Serveur :" << "S-2.4 b" << "Version Serveur : S-2.4 b";
    QTest::newRow("blanks around both") << " Locator : " << " JN18AA " << "Locator : JN18AA";
    QTest::newRow("no value yet") << "Mon IP Publique :" << "" << "Mon IP Publique :";
    QTest::newRow("markup stays text") << "Prénom :" << "<b>Anne</b>" << "Prénom : <b>Anne</b>";
}

// A screen reader hears a label's name and nothing else: the value must be in
// it, and the name must change with the value so that the change is heard.
void ViewPiecesTest::valueLabelsAreHeardWithTheirCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, value);
    QFETCH(QString, heard);
    // The label starts with the value "x", so every row's setValue is a real change of the name.
    ValueLabel label(caption, QStringLiteral("x"));
    // The interface is taken before the change, so the same interface must already report the new
    // name.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&label);
    label.setValue(value);
    QCOMPARE(face->text(QAccessible::Name), heard);
    QCOMPARE(label.text(), value);
    // Plain text format keeps the markup from being rendered, so the label shows the same
    // characters that are heard.
    QCOMPARE(label.textFormat(), Qt::PlainText);
}

void ViewPiecesTest::aStationRowIsHeardAsOneUnit()
{
    StationsPanel panel;
    // The expected names all begin "Ligne 2", so this edit is the second station row.
    auto *row2 = panel.findChild<QLineEdit *>(QStringLiteral("Edit32"));
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(row2);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Ligne 2 : vide"));
    // Trailing blanks of the call sign are dropped, and with both flags true the row reads "Voip"
    // and "en évidence" after the locator.
    panel.showStation(2, QStringLiteral("F4XYZ     "), true, true, QStringLiteral("IN97ZZ"));
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Ligne 2 : F4XYZ, locator IN97ZZ, Voip, en évidence"));
    // An all-blank call sign and locator make the row read as empty again, with the same text as
    // at the start.
    panel.showStation(2, QStringLiteral("          "), false, false, QStringLiteral("      "));
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Ligne 2 : vide"));
}

QTEST_MAIN(ViewPiecesTest)
#include "tst_view_pieces.moc"
