// Every command the operator gives, from the control to the bytes the site
// receives, against a real site end on loopback.
#include "control/command_table.h"
#include "link/frame_codec.h"
#include "link/site_link.h"
#include "tests/support/command_cases.h"
#include "tests/support/connected_panel.h"
#include "tests/support/modal_watch.h"
#include "views/access_code_window.h"
#include "views/control_events.h"
#include "views/picture_tile.h"
#include "widgets/colour_button.h"
#include "widgets/lamp.h"
#include "widgets/shape_block.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace CommandCases;

namespace {

// The payload of the TForm1/AbColBitBtn5 command, which expectSent gives last. Its arrival after
// the expected payloads shows that everything before it has reached the site.
const QByteArray sentinel = "VHF_OUVRERELAIS";

// Frame numbers wrap at 256, so for example sequence 257 is framed as number 1. The result of
// buildFrame is dereferenced unchecked, so only payloads short enough to frame are passed here.
QByteArray frame(int sequence, const QByteArray &payload)
{
    return *buildFrame(sequence % 256, payload);
}

} // namespace

// All test functions share one ConnectedPanel, built in initTestCase. init resets the edits and
// the site end's records before each function.
class CommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void everyCommandIsGivenByACase();
    void commandsSendTheirExactFrame_data();
    void commandsSendTheirExactFrame();
    void vhfClosingBoxIsAWarningOwnedByThePanel();
    void outgoingMessage_data();
    void outgoingMessage();
    void openersOpenTheirWindow_data();
    void openersOpenTheirWindow();
    void testCardWindowSendsOnDoubleClickAndCloses();
    void accessCodeWindowKeepsAWrongCode();
    void keyboardGivesCommands_data();
    void keyboardGivesCommands();
    void stateReportsGoOnWhileAWindowIsOpen();
    void aPayloadTooLongToFrameIsRefusedAlone();
    void commandsWhileTheLinkIsDownSendAndShowNothing();
    void beepMenuShowsTheSettingFromStartUp();
    void keyboardConventions();

private:
    Panel &panel() { return **m_panel; }
    MainWindow &form() { return panel().window(); }
    // "window/control", as the cases name them.
    template <class W>
    W *named(const QString &windowAndControl)
    {
        return qobject_cast<W *>(
            controlOf(form(), windowAndControl.section(u'/', 0, 0), windowAndControl.section(u'/', 1)));
    }
    // Gives the sentinel command and waits until the site holds exactly `payloads` and then it.
    void expectSent(const QList<QByteArray> &payloads, int firstSequence);
    void answer(QWidget *modal, const QString &what);

    // This is created once for the whole run and kept connected; init checks the link is still up
    // before every function.
    std::unique_ptr<ConnectedPanel> m_panel;
    // Frames written before a case is given, for comparison with m_framesWhenDetailsOpened.
    quint64 m_framesBefore = 0;
    // Set by answer when the details window TForm3 opens. It holds the number of frames written at
    // that moment.
    quint64 m_framesWhenDetailsOpened = 0;
    // The fields from here down are filled by answer from the last message box it saw.
    QString m_boxTitle;
    QString m_boxText;
    QMessageBox::Icon m_boxIcon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons m_boxButtons;
    QWidget *m_boxOwner = nullptr;
};

void CommandsTest::initTestCase()
{
    // The maintainers' workstation, where "MaJ Version" is shown.
    m_panel = std::make_unique<ConnectedPanel>(QStringLiteral("PC-ESSA"));
    QVERIFY(m_panel->connect());
}

void CommandsTest::init()
{
    // Every test function relies on the shared connection staying up; a function that dropped it
    // fails here for all later ones.
    QVERIFY(panel().link().isConnected());
    panel().settings().callSign = QStringLiteral("F4ABC");
    // Clears the 22 station cells, Edit31 to Edit52, together with the outgoing memo, the encoder
    // address and the access code. A case then never sees text left by an earlier one.
    for (int row = 0; row < 22; ++row)
        named<QLineEdit>(u"TForm1/Edit%1"_s.arg(31 + row))->clear();
    named<QPlainTextEdit>(u"TForm1/Memo7"_s)->clear();
    named<QLineEdit>(u"TForm14/Edit1"_s)->clear();
    named<QLineEdit>(u"TForm18/MaskEdit1"_s)->setText(AccessCodeWindow::NeutralText);
    // Empties what the site end has received so that each comparison covers only the current
    // function's traffic.
    m_panel->end->payloads.clear();
    m_panel->end->raw.clear();
}

void CommandsTest::expectSent(const QList<QByteArray> &payloads, int firstSequence)
{
    // Gives the sentinel command by a real mouse click.
    QTest::mouseClick(named<QWidget>(u"TForm1/AbColBitBtn5"_s), Qt::LeftButton);
    const QList<QByteArray> expected = QList<QByteArray>(payloads) << sentinel;
    // Waits up to 10 s for the count to match, then compares the payloads and the exact bytes.
    // Example: for payloads {"MIRE_07"} from sequence 5, raw must equal frame(5, "MIRE_07")
    // followed by frame(6, sentinel). Any extra or skipped number fails.
    QTRY_COMPARE_WITH_TIMEOUT(m_panel->end->payloads.size(), expected.size(), 10000);
    QCOMPARE(m_panel->end->payloads, expected);
    QByteArray bytes;
    for (int i = 0; i < expected.size(); ++i)
        bytes += frame(firstSequence + i, expected[i]);
    QCOMPARE(m_panel->end->raw, bytes);
}

// `what` takes the form "verb:typed". section(':', 1) keeps everything after the first colon, so
// the typed text may contain colons.
void CommandsTest::answer(QWidget *modal, const QString &what)
{
    const QString verb = what.section(u':', 0, 0);
    const QString typed = what.section(u':', 1);
    // For a message box the details are recorded first. Then "ok" clicks Ok, "escape" presses
    // Escape, and any other verb clicks Cancel.
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        m_boxTitle = box->windowTitle();
        m_boxText = box->text();
        m_boxIcon = box->icon();
        m_boxButtons = box->standardButtons();
        m_boxOwner = box->parentWidget();
        if (verb == u"ok")
            box->button(QMessageBox::Ok)->click();
        else if (verb == u"escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::Cancel)->click();
        return;
    }
    // For the access code window, selectAll followed by keyClicks replaces the text, as typing
    // would. Then "code" confirms, "cancel" clicks BitBtn2, and anything else presses Escape.
    if (modal->objectName() == u"TForm18") {
        auto *code = named<QLineEdit>(u"TForm18/MaskEdit1"_s);
        code->selectAll();
        QTest::keyClicks(code, typed);
        if (verb == u"code")
            named<QPushButton>(u"TForm18/BitBtn1"_s)->click();
        else if (verb == u"cancel")
            named<QPushButton>(u"TForm18/BitBtn2"_s)->click();
        else
            QTest::keyClick(modal, Qt::Key_Escape);
        return;
    }
    // Records how many frames had been written when the details window opened, for the check in
    // commandsSendTheirExactFrame.
    if (modal->objectName() == u"TForm3")
        m_framesWhenDetailsOpened = panel().link().sender().framesWritten();
    // Any other modal is rejected unchanged.
    QMetaObject::invokeMethod(modal, "reject");
}

// A command of the table that no case gives would go untried.
void CommandsTest::everyCommandIsGivenByACase()
{
    QSet<int> given;
    // Cases without a command are skipped. They still count as rows in
    // commandsSendTheirExactFrame.
    for (const Case &c : cases())
        if (c.command)
            given << int(*c.command);
    for (const Command &command : commandTable())
        QVERIFY2(given.contains(int(command.id)), command.head);
}

void CommandsTest::commandsSendTheirExactFrame_data()
{
    QTest::addColumn<int>("index");
    const QList<Case> list = cases();
    // Rows carry only an index into cases(); each row fetches its case again from the list.
    for (int i = 0; i < list.size(); ++i)
        QTest::newRow(list[i].name.constData()) << i;
}

void CommandsTest::commandsSendTheirExactFrame()
{
    QFETCH(int, index);
    const Case c = cases().at(index);
    // Set per case because some payloads carry the call sign.
    panel().settings().callSign = QString::fromLatin1(c.callSign);
    QObject *control = controlOf(form(), QString::fromLatin1(c.window), QString::fromLatin1(c.control));
    QVERIFY(control);
    prepare(form(), c, control);

    // Read before the command is given, so the expected frames are numbered from the first one
    // this case sends.
    const int sequence = panel().link().sender().sequence();
    m_framesBefore = panel().link().sender().framesWritten();
    m_framesWhenDetailsOpened = 0;
    {
        ModalWatch watch([this, &c](QWidget *modal) { answer(modal, QString::fromLatin1(c.answer)); });
        give(control, c.event, c.prepared);
        // A case expects either no modal or exactly one, with the name it gives.
        QCOMPARE(watch.seen, c.modal.isEmpty() ? QStringList() : QStringList{QString::fromLatin1(c.modal)});
    }
    // The details window opens once the request has been handed to the link.
    if (c.modal == "TForm3")
        QCOMPARE(m_framesWhenDetailsOpened, m_framesBefore + 1);
    // An empty payload means the case must send nothing; only the sentinel may then arrive,
    // numbered `sequence`.
    expectSent(c.payload.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{c.payload}, sequence);
    // leftIn names the editor whose text must remain. It is either a QLineEdit or a
    // QPlainTextEdit.
    if (!c.leftIn.isEmpty()) {
        QObject *editor = named<QObject>(QString::fromLatin1(c.leftIn));
        const auto *edit = qobject_cast<QLineEdit *>(editor);
        QCOMPARE(edit ? edit->text() : qobject_cast<QPlainTextEdit *>(editor)->toPlainText(), c.left);
    }
}

void CommandsTest::vhfClosingBoxIsAWarningOwnedByThePanel()
{
    // Reset so that an owner recorded by an earlier test cannot satisfy the check below.
    m_boxOwner = nullptr;
    // The box is cancelled, so nothing is sent; only the box's title, text, icon, buttons and
    // parent are checked.
    ModalWatch watch([this](QWidget *modal) { answer(modal, QStringLiteral("cancel")); });
    give(named<QWidget>(u"TForm1/AbColBitBtn6"_s), ControlEvent::Click);
    QCOMPARE(watch.seen, QStringList{QStringLiteral("VhfClosingConfirmation")});
    QCOMPARE(m_boxTitle, QStringLiteral("Attention"));
    QCOMPARE(m_boxText, QStringLiteral("Es tu certain de fermer le relais ?"));
    QCOMPARE(m_boxIcon, QMessageBox::Warning);
    QCOMPARE(m_boxButtons, QMessageBox::Ok | QMessageBox::Cancel);
    // The box must be parented to the main window itself.
    QCOMPARE(m_boxOwner, static_cast<QWidget *>(&form()));
}

void CommandsTest::outgoingMessage_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("left");
    // "Bonjour" with the cursor moved left 3 sits before "our". Enter sends "Bonj\r\nour", with
    // the memo's line break sent as CR LF, and leaves the memo empty.
    QTest::newRow("Enter in the middle")
        << QStringList{"type:Bonjour", "left:3", "enter"} << QByteArray("301F4ABC  Bonj\r\nour") << "";
    QTest::newRow("pasted two lines go at once")
        << QStringList{"paste:ligne 1\nligne 2"} << QByteArray("301F4ABC  ligne 1\r\nligne 2") << "";
    // Shift+Enter after "a" sends "a\r\n", and the "b" typed afterwards stays in the memo.
    QTest::newRow("Shift+Enter breaks the line too")
        << QStringList{"type:a", "shift-enter", "type:b"} << QByteArray("301F4ABC  a\r\n") << "b";
    // A 150-character paste is cut to 100 characters and nothing is sent.
    QTest::newRow("150 pasted, 100 kept, nothing sent")
        << QStringList{"paste:" + QString(150, u'x')} << QByteArray() << QString(100, u'x');
    QTest::newRow("a full memo takes no Enter; Envoi sends its 100")
        << QStringList{"paste:" + QString(150, u'x'), "enter", "envoi"}
        << QByteArray("301F4ABC  ") + QByteArray(100, 'x') << "";
    // 40 'a' + 1 line break + 109 'b' is 150 characters. Cut to 100, this keeps 40 + 1 + 59, and
    // the break goes out as CR LF.
    QTest::newRow("a long paste cut to 100 keeps its early line break")
        << QStringList{"paste:" + QString(40, u'a') + u'\n' + QString(109, u'b')}
        << QByteArray("301F4ABC  ") + QByteArray(40, 'a') + "\r\n" + QByteArray(59, 'b') << "";
    QTest::newRow("Efface empties without sending")
        << QStringList{"type:Bonjour", "efface"} << QByteArray() << "";
}

void CommandsTest::outgoingMessage()
{
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, payload);
    QFETCH(QString, left);
    QPlainTextEdit *memo = named<QPlainTextEdit>(u"TForm1/Memo7"_s);
    // The received-messages memo is filled first so that the last check can prove it is left
    // untouched.
    named<QPlainTextEdit>(u"TForm1/Memo6"_s)->setPlainText(QStringLiteral("F1AAA-Salut"));
    const int sequence = panel().link().sender().sequence();
    // Each step is "verb:text", and is applied to the memo or to its buttons in order.
    for (const QString &step : steps) {
        const QString verb = step.section(u':', 0, 0);
        const QString text = step.section(u':', 1);
        if (verb == u"type")
            QTest::keyClicks(memo, text);
        else if (verb == u"left")
            for (int i = 0; i < text.toInt(); ++i)
                QTest::keyClick(memo, Qt::Key_Left);
        else if (verb == u"enter")
            QTest::keyClick(memo, Qt::Key_Return);
        else if (verb == u"shift-enter")
            QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);
        else if (verb == u"paste") {
            // The paste goes through the real clipboard, so the memo's own paste handling applies
            // the limit.
            QGuiApplication::clipboard()->setText(text);
            memo->paste();
        } else if (verb == u"envoi")
            QTest::mouseClick(named<QWidget>(u"TForm1/BitBtn3"_s), Qt::LeftButton);
        else if (verb == u"efface")
            QTest::mouseClick(named<QWidget>(u"TForm1/BitBtn4"_s), Qt::LeftButton);
    }
    QCOMPARE(memo->toPlainText(), left);
    expectSent(payload.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{payload}, sequence);
    // The received messages are never touched.
    QCOMPARE(named<QPlainTextEdit>(u"TForm1/Memo6"_s)->toPlainText(), QStringLiteral("F1AAA-Salut"));
}

void CommandsTest::openersOpenTheirWindow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("window");
    // Each row is named after its control. The last row names a TForm17 control and so is added by
    // hand with a "window/control" path.
    const auto row = [](const char *control, ControlEvent event, const char *window) {
        QTest::newRow(control) << QString::fromLatin1(control) << int(event) << QString::fromLatin1(window);
    };
    row("IndicatifetCoordonnes1", ControlEvent::Click, "TForm2");
    row("AdresseIpduRelais1", ControlEvent::Click, "TForm5");
    row("AdresseduServeurAudio1", ControlEvent::Click, "TForm19");
    row("AProposde1", ControlEvent::Click, "TForm7");
    row("Image1", ControlEvent::Click, "TForm14");
    row("Image2", ControlEvent::Click, "TForm9");
    row("Image5", ControlEvent::Click, "TForm9");
    row("Image6", ControlEvent::Click, "TForm9");
    // The shape and Image7 open on release, the TForm16 shapes on press, and all the others on
    // click.
    row("Shape82", ControlEvent::Release, "TForm17");
    row("Image7", ControlEvent::Release, "TForm17");
    row("Shape100", ControlEvent::Press, "TForm16");
    row("Shape101", ControlEvent::Press, "TForm16");
    row("Shape103", ControlEvent::Press, "TForm16");
    row("Shape105", ControlEvent::Press, "TForm16");
    QTest::newRow("TForm17 lamp 4") << "TForm17/AbDBLED4" << int(ControlEvent::Click) << "TForm18";
}

void CommandsTest::openersOpenTheirWindow()
{
    QFETCH(QString, control);
    QFETCH(int, event);
    QFETCH(QString, window);
    panel().settings().callSign = QStringLiteral("F5OPN");
    QLineEdit *callSignEdit = named<QLineEdit>(u"TForm2/Edit1"_s);
    // The field is cleared first, so "F5OPN" seen in TForm2 proves that the window loads the
    // setting when it opens.
    callSignEdit->clear();
    // A bare name refers to a control of TForm1.
    QObject *source = control.contains(u'/')
                          ? controlOf(form(), control.section(u'/', 0, 0), control.section(u'/', 1))
                          : controlOf(form(), QStringLiteral("TForm1"), control);
    QVERIFY(source);
    bool modal = false;
    QString title;
    QString callSignShown;
    {
        ModalWatch watch([&](QWidget *opened) {
            // Being modal means both the flag and being the application's active modal widget at
            // that moment.
            modal = opened->isModal() && QApplication::activeModalWidget() == opened;
            title = opened->windowTitle();
            callSignShown = callSignEdit->text();
            QMetaObject::invokeMethod(opened, "reject");
        });
        give(source, ControlEvent(event));
        QCOMPARE(watch.seen, QStringList{window});
    }
    QVERIFY(modal);
    if (window == u"TForm2")
        QCOMPARE(callSignShown, QStringLiteral("F5OPN"));
    if (window == u"TForm9")
        QCOMPARE(title, QStringLiteral("Réception 438.5 Mhz"));
    // Opening a window sends nothing.
    expectSent({}, panel().link().sender().sequence());
}

// One click on a card only selects it. The double click sends MIRE_07 and closes the window.
void CommandsTest::testCardWindowSendsOnDoubleClickAndCloses()
{
    panel().settings().callSign = QStringLiteral("F6CARD");
    auto *cards = form().findChild<QDialog *>(u"TForm14"_s);
    QWidget *card7 = named<QWidget>(u"TForm14/Image7"_s);
    QLineEdit *address = named<QLineEdit>(u"TForm14/Edit1"_s);
    QPushButton *quit = named<QPushButton>(u"TForm14/BitBtn1"_s);
    QWidget *computer = named<QWidget>(u"TForm1/Image1"_s);
    const int sequence = panel().link().sender().sequence();
    QString cardShown;
    bool openAfterSingleClick = false;
    {
        ModalWatch watch([&](QWidget *) {
            cardShown = cards->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            QTest::mouseClick(card7, Qt::LeftButton);
            // The window must still be open after the single click.
            openAfterSingleClick = cards->isVisible();
            QTest::mouseDClick(card7, Qt::LeftButton);
        });
        give(computer, ControlEvent::Click);
        QCOMPARE(watch.seen, QStringList{QStringLiteral("TForm14")});
    }
    QCOMPARE(cardShown, QStringLiteral("F6CARD"));
    QVERIFY(openAfterSingleClick);
    QVERIFY(!cards->isVisible());
    expectSent({"MIRE_07"}, sequence);

    // The encoder address stays between showings.
    {
        // The first showing types an address and quits; the second only reads what is shown.
        ModalWatch watch([&](QWidget *) {
            address->setText(QStringLiteral("10.0.0.5:8080"));
            quit->click();
        });
        give(computer, ControlEvent::Click);
    }
    QString addressShown;
    {
        ModalWatch watch([&](QWidget *) {
            addressShown = address->text();
            quit->click();
        });
        give(computer, ControlEvent::Click);
    }
    QCOMPARE(addressShown, QStringLiteral("10.0.0.5:8080"));
}

void CommandsTest::accessCodeWindowKeepsAWrongCode()
{
    QLineEdit *code = named<QLineEdit>(u"TForm18/MaskEdit1"_s);
    // The window's initial text is put back, since init sets the neutral text instead.
    code->setText(QStringLiteral("MaskEdit1"));
    const int sequence = panel().link().sender().sequence();
    QStringList shown;
    QStringList toType{QStringLiteral("tox5"), QStringLiteral("tox4")};
    {
        ModalWatch watch([&](QWidget *) {
            shown << code->text();
            // Two attempts are queued: "tox5" is refused and "tox4" is accepted, taken one per
            // showing.
            code->setText(toType.takeFirst());
            named<QPushButton>(u"TForm18/BitBtn1"_s)->click();
        });
        give(named<QWidget>(u"TForm17/AbDBLED4"_s), ControlEvent::Click);
        give(named<QWidget>(u"TForm17/AbDBLED4"_s), ControlEvent::Click);
        // Two clicks give two showings. A refused code opens nothing else.
        QCOMPARE(watch.seen.size(), 2);
    }
    // The first showing holds the window's initial text, the second the wrong code.
    QCOMPARE(shown, (QStringList{QStringLiteral("MaskEdit1"), QStringLiteral("tox5")}));
    // After the accepted code the edit holds "8141".
    QCOMPARE(code->text(), QStringLiteral("8141"));
    // Only the right code went through SendFrame.
    expectSent({"Matric24"}, sequence);
}

void CommandsTest::keyboardGivesCommands_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("Enter on a relay button") << "TForm1/AbColBitBtn3" << int(Qt::Key_Return) << QByteArray("UHF_OUVRERELAIS");
    QTest::newRow("Space on a relay button") << "TForm1/AbColBitBtn4" << int(Qt::Key_Space) << QByteArray("UHF_FERMERELAIS");
    // Rows mix Key_Return and Key_Enter to cover both Enter keys.
    QTest::newRow("Enter on a matrix lamp") << "TForm1/AbLED12" << int(Qt::Key_Enter) << QByteArray("Matric12");
    QTest::newRow("Space on a matrix lamp") << "TForm1/AbLED13" << int(Qt::Key_Space) << QByteArray("Matric13");
    QTest::newRow("Enter on Envoi") << "TForm1/BitBtn3" << int(Qt::Key_Return) << QByteArray("301F4ABC  ");
    QTest::newRow("Enter on a test card") << "TForm14/Image3" << int(Qt::Key_Return) << QByteArray("MIRE_03");
    QTest::newRow("Space on the weather card") << "TForm14/Label2" << int(Qt::Key_Space) << QByteArray("METEO");
    QTest::newRow("Enter on a camera lamp") << "TForm17/AbDBLED2" << int(Qt::Key_Return) << QByteArray("Matric22");
    QTest::newRow("Space on a quad key") << "TForm16/Button8" << int(Qt::Key_Space) << QByteArray("Quad08");
    QTest::newRow("Enter on a station cell") << "TForm1/Edit33" << int(Qt::Key_Return) << QByteArray("10103");
}

void CommandsTest::keyboardGivesCommands()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QByteArray, payload);
    // The station cell row reads this call sign from Edit33.
    named<QLineEdit>(u"TForm1/Edit33"_s)->setText(QStringLiteral("F4KEY"));
    auto *widget = qobject_cast<QWidget *>(controlOf(form(), control.section(u'/', 0, 0), control.section(u'/', 1)));
    QVERIFY(widget);
    // The control must be reachable with Tab, or keyboard users could not give the command at all.
    QVERIFY(widget->focusPolicy() & Qt::TabFocus);
    const int sequence = panel().link().sender().sequence();
    {
        ModalWatch watch;
        QTest::keyClick(widget, Qt::Key(key));
    }
    expectSent({payload}, sequence);
}

void CommandsTest::stateReportsGoOnWhileAWindowIsOpen()
{
    // A report from the site reaches the panel while the camera window is open.
    QByteArray received;
    // The connection writes into a local, so it is disconnected before the function returns.
    const QMetaObject::Connection watching =
        connect(&panel().link(), &SiteLink::payloadReceived, this, [&received](const QByteArray &p) { received = p; });
    {
        ModalWatch watch([&](QWidget *opened) {
            // The site end writes a report directly while the camera window's modal loop runs.
            // qWaitFor keeps events flowing for up to 10 s until the panel has received it.
            m_panel->end->socket->write(frame(0, "6022"));
            (void)QTest::qWaitFor([&received] { return !received.isEmpty(); }, 10000);
            QMetaObject::invokeMethod(opened, "reject");
        });
        give(named<QWidget>(u"TForm1/Shape82"_s), ControlEvent::Release);
    }
    disconnect(watching);
    QCOMPARE(received, QByteArray("6022"));
}

void CommandsTest::aPayloadTooLongToFrameIsRefusedAlone()
{
    // "ADRIPmms://" and 989 characters make 1000, one more than a frame carries.
    named<QLineEdit>(u"TForm14/Edit1"_s)->setText(QString(989, u'a'));
    const quint64 refused = panel().link().sender().oversizeDropped();
    const int sequence = panel().link().sender().sequence();
    give(named<QWidget>(u"TForm14/Button1"_s), ControlEvent::Click);
    // Exactly one payload is refused, and the link stays connected.
    QCOMPARE(panel().link().sender().oversizeDropped(), refused + 1);
    QVERIFY(panel().link().isConnected());
    // Its number is used up; the next command goes out whole.
    expectSent({}, sequence + 1);

    m_panel->end->payloads.clear();
    m_panel->end->raw.clear();
    // 11 + 988 = 999 characters fit. The payload goes out as sequence + 2, after the sentinel took
    // sequence + 1.
    named<QLineEdit>(u"TForm14/Edit1"_s)->setText(QString(988, u'a'));
    give(named<QWidget>(u"TForm14/Button1"_s), ControlEvent::Click);
    expectSent({"ADRIPmms://" + QByteArray(988, 'a')}, sequence + 2);
}

void CommandsTest::commandsWhileTheLinkIsDownSendAndShowNothing()
{
    // A panel of its own that never connects. The shared connected panel is not touched.
    TestPanel down;
    down->initialise();
    MainWindow &window = down.window();
    const auto control = [&window](const char *windowName, const char *name) {
        return qobject_cast<QWidget *>(
            controlOf(window, QString::fromLatin1(windowName), QString::fromLatin1(name)));
    };
    // No reconnection attempt either: the link stays down for the whole test.
    down->reconnectTimer().stop();
    const SiteLink &link = down->link();
    QVERIFY(!link.isConnected());
    qobject_cast<QLineEdit *>(control("TForm1", "Edit39"))->setText(QStringLiteral("F4XYZ"));
    auto *code = qobject_cast<QLineEdit *>(control("TForm18", "MaskEdit1"));
    code->setText(QStringLiteral("tox4"));

    {
        // Six commands are given, and no modal at all may appear, not even the closing
        // confirmation or the access code window.
        ModalWatch watch;
        give(control("TForm1", "AbColBitBtn5"), ControlEvent::Click);
        give(control("TForm1", "AbColBitBtn6"), ControlEvent::Click);
        give(control("TForm1", "AbLED12"), ControlEvent::Click);
        give(control("TForm17", "AbDBLED4"), ControlEvent::Click);
        give(control("TForm1", "Edit39"), ControlEvent::DoubleClick);
        give(control("TForm1", "Memo7"), ControlEvent::TextChange, QStringLiteral("Bonjour"));
        QCOMPARE(watch.seen, QStringList());
    }
    // The payloads went to the link, which dropped them; the questions were never asked.
    QCOMPARE(link.sender().framesWritten(), quint64(0));
    // Four of the six events produced a payload, and each was counted as dropped.
    QCOMPARE(link.sender().droppedWhileDown(), quint64(4));
    // What the operator was doing is kept.
    QCOMPARE(qobject_cast<QPlainTextEdit *>(control("TForm1", "Memo7"))->toPlainText(), QStringLiteral("Bonjour\n"));
    QCOMPARE(code->text(), QStringLiteral("tox4"));
    // The relay button and the matrix lamp stay unchecked when their command goes nowhere.
    QVERIFY(!qobject_cast<ColourButton *>(control("TForm1", "AbColBitBtn5"))->isChecked());
    QVERIFY(!qobject_cast<Lamp *>(control("TForm1", "AbLED12"))->isChecked());

    // The test-card window stays open for another try.
    bool stillOpen = false;
    {
        // A double click on a card with the link down leaves the window open.
        ModalWatch watch([&](QWidget *opened) {
            QTest::mouseDClick(control("TForm14", "Image7"), Qt::LeftButton);
            stillOpen = opened->isVisible();
            QMetaObject::invokeMethod(opened, "reject");
        });
        give(control("TForm1", "Image1"), ControlEvent::Click);
        QCOMPARE(watch.seen, QStringList{QStringLiteral("TForm14")});
    }
    QVERIFY(stillOpen);
    QCOMPARE(link.sender().framesWritten(), quint64(0));
}

void CommandsTest::beepMenuShowsTheSettingFromStartUp()
{
    TestPanel panel;
    QFile file(panel.settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is written before initialise, so start-up reads Bip=0. The section name is in
    // Windows-1252 and the lines end with CR LF.
    file.write("[Syst\xe8me]\r\nBip=0\r\n");
    file.close();
    panel->initialise();
    auto *yes = panel.find<QAction>("Oui1");
    auto *no = panel.find<QAction>("Non1");
    QVERIFY(!panel->settings().beepOnMessage);
    QVERIFY(no->isChecked());
    QVERIFY(!yes->isChecked());

    // Yes and No act as a pair: checking one unchecks the other and sets the setting.
    yes->trigger();
    QVERIFY(panel->settings().beepOnMessage);
    QVERIFY(yes->isChecked());
    QVERIFY(!no->isChecked());
    no->trigger();
    QVERIFY(!panel->settings().beepOnMessage);
    QVERIFY(no->isChecked());
}

void CommandsTest::keyboardConventions()
{
    // A panel that has not been initialised is enough here, because only the menus and buttons are
    // inspected.
    TestPanel fresh;
    MainWindow &form = fresh.window();
    QStringList menus;
    for (QAction *action : form.menuBar()->actions())
        menus << action->text();
    // The '&' marks each menu's Alt mnemonic.
    QCOMPARE(menus, (QStringList{QStringLiteral("&Quitter"), QStringLiteral("&Configurations"), QStringLiteral("&Journal"),
                                  QStringLiteral("?")}));
    QCOMPARE(form.findChild<QMenu *>(QStringLiteral("Systeme1"))->title(), QStringLiteral("&Système"));

    // Each window's default button confirms; Escape is its cancel.
    const QList<QPair<const char *, const char *>> defaults = {
        {"TForm2", "Correct"}, {"TForm5", "Correct"}, {"TForm19", "Correct"}, {"TForm18", "Correct"},
        {"TForm3", "Ok"},      {"TForm7", "Ok"},      {"TForm14", "Ok"},
    };
    // Each dialog must have exactly one default button, with the listed text, so Enter confirms.
    for (const auto &[window, button] : defaults) {
        QStringList defaultButtons;
        for (QPushButton *candidate : form.findChild<QDialog *>(window)->findChildren<QPushButton *>())
            if (candidate->isDefault())
                defaultButtons << candidate->text();
        QCOMPARE(defaultButtons, QStringList{QString::fromLatin1(button)});
    }
}

QTEST_MAIN(CommandsTest)
#include "tst_commands.moc"
