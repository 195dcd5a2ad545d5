// Every command the operator gives, from the control to the bytes the site
// receives, against a real site end on loopback.
#include "app/atv_tab.h"
#include "app/command_wiring.h"
#include "app/main_window.h"
#include "app/messaging_panel.h"
#include "app/site_link.h"
#include "app/stations_panel.h"
#include "app/vhf_tab.h"
#include "control/access_code_window.h"
#include "control/command_table.h"
#include "control/identity_window.h"
#include "control/local_cameras_window.h"
#include "control/opener_table.h"
#include "control/picture_tile.h"
#include "control/test_card_window.h"
#include "link/frame_codec.h"
#include "tests/support/modal_watch.h"
#include "tests/support/connected_panel.h"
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

namespace {

const QByteArray sentinel = "VHF_OUVRERELAIS";

// One way of giving one command, and the bytes the site must receive for it
// (nothing when the payload is empty).
struct Case
{
    QByteArray name;
    QByteArray window;
    QByteArray control;
    ControlEvent event;
    QByteArray payload;
    QByteArray callSign = "F4ABC";
    QByteArray modal = {};   // the window that must open, if any
    QByteArray answer = {};  // what the operator does in it
    QString prepared = {};   // the station cell's text, the message or the encoder address
};

QList<Case> cases()
{
    using E = ControlEvent;
    QList<Case> list = {
        {"VHF open", "TForm1", "AbColBitBtn5", E::Click, "VHF_OUVRERELAIS"},
        {"VHF close, OK", "TForm1", "AbColBitBtn6", E::Click, "VHF_FERMERELAIS", "F4ABC", "VhfClosingConfirmation",
         "ok"},
        {"VHF close, Cancel", "TForm1", "AbColBitBtn6", E::Click, "", "F4ABC", "VhfClosingConfirmation", "cancel"},
        {"VHF close, Escape", "TForm1", "AbColBitBtn6", E::Click, "", "F4ABC", "VhfClosingConfirmation", "escape"},
        {"UHF TX", "TForm1", "AbColBitBtn3", E::Click, "UHF_OUVRERELAIS"},
        {"UHF RX closes without a question", "TForm1", "AbColBitBtn4", E::Click, "UHF_FERMERELAIS"},
        {"ATV TX", "TForm1", "AbColBitBtn1", E::Click, "4011F4ABC "},
        {"ATV TX, four-character call sign", "TForm1", "AbColBitBtn1", E::Click, "4011F4AB  ", "F4AB"},
        {"ATV TX, eight-character call sign", "TForm1", "AbColBitBtn1", E::Click, "4011F4ABCD", "F4ABCDEF"},
        {"ATV RX", "TForm1", "AbColBitBtn2", E::Click, "4010F4AB  ", "F4AB"},
        {"matrix PC", "TForm1", "AbLED11", E::Click, "Matric11"},
        {"matrix 438.5", "TForm1", "AbLED12", E::Click, "Matric12"},
        {"matrix 2345", "TForm1", "AbLED13", E::Click, "Matric13"},
        {"matrix 10.450", "TForm1", "AbLED14", E::Click, "Matric14"},
        {"matrix cameras", "TForm1", "AbLED17", E::Click, "Matric17"},
        {"matrix quad", "TForm1", "AbLED18", E::Click, "Matric18"},
        {"camera Labo", "TForm17", "AbDBLED1", E::Click, "Matric21"},
        {"camera Pylone", "TForm17", "AbDBLED2", E::Click, "Matric22"},
        {"camera Local Radio", "TForm17", "AbDBLED3", E::Click, "Matric23"},
        {"exterior camera, the code", "TForm17", "AbDBLED4", E::Click, "Matric24", "F4ABC", "TForm18", "code:tox4"},
        {"exterior camera, wrong case", "TForm17", "AbDBLED4", E::Click, "", "F4ABC", "TForm18", "code:TOX4"},
        {"exterior camera, code then Annuler", "TForm17", "AbDBLED4", E::Click, "", "F4ABC", "TForm18",
         "cancel:tox4"},
        {"exterior camera, code then Escape", "TForm17", "AbDBLED4", E::Click, "", "F4ABC", "TForm18",
         "escape:tox4"},
        {"test card 7, single click", "TForm14", "Image7", E::Click, ""},
        {"call-sign card", "TForm14", "Label1", E::DoubleClick, "MIRE_12"},
        {"weather card", "TForm14", "Label2", E::DoubleClick, "METEO"},
        {"encoder on", "TForm14", "Button2", E::Click, "DVIDE"},
        {"encoder off", "TForm14", "Button3", E::Click, "FVIDE"},
        {"encoder address, empty", "TForm14", "Button1", E::Click, "ADRIPmms://"},
        {"encoder address", "TForm14", "Button1", E::Click, "ADRIPmms://192.168.1.20:8080/vemor", "F4ABC", "", "",
         QStringLiteral("192.168.1.20:8080/vemor")},
        {"encoder address, accented", "TForm14", "Button1", E::Click, "ADRIPmms://cam\xe9ra", "F4ABC", "", "",
         QStringLiteral("caméra")},
        {"Envoi", "TForm1", "BitBtn3", E::Click, "301F4ABC  R\xe9union \xe0 20h", "F4ABC", "", "",
         QStringLiteral("Réunion à 20h")},
        {"Envoi, empty memo", "TForm1", "BitBtn3", E::Click, "301F4AB   ", "F4AB"},
        {"Enter in the message", "TForm1", "Memo7", E::TextChange, "301F4ABC  Bonjour\r\n", "F4ABC", "", "",
         QStringLiteral("Bonjour")},
        {"details of row 1, blank", "TForm1", "Edit31", E::DoubleClick, ""},
        {"details of row 9", "TForm1", "Edit39", E::DoubleClick, "10109", "F4ABC", "TForm3", "details",
         QStringLiteral("F4XYZ     ")},
        {"details of row 10, only blanks", "TForm1", "Edit40", E::DoubleClick, "", "F4ABC", "", "",
         QStringLiteral("          ")},
        {"details of row 22", "TForm1", "Edit52", E::DoubleClick, "10122", "F4ABC", "TForm3", "details",
         QStringLiteral(" F1Z")},
        {"version update", "TForm1", "Button1", E::Click, "990Z080201-1"},
        {"listening on", "TForm1", "AbColBitBtn7", E::Click, "1081"},
        {"listening off", "TForm1", "AbColBitBtn8", E::Click, "1080"},
    };
    static const char *const quadKeys[] = {"Mon B", "MENU", "SELECT", "1", "2", "3",
                                           "4", "QUAD", "ZOOM", "VCR", "SEQ", "FREEZE"};
    for (int key = 1; key <= 12; ++key)
        list.append({QByteArray("quad ") + quadKeys[key - 1], "TForm16", "Button" + QByteArray::number(key), E::Click,
                     "Quad" + QByteArray::number(key).rightJustified(2, '0')});
    for (int card = 1; card <= 11; ++card)
        list.append({"test card " + QByteArray::number(card), "TForm14", "Image" + QByteArray::number(card),
                     E::DoubleClick, "MIRE_" + QByteArray::number(card).rightJustified(2, '0')});
    return list;
}

// A control of one window, not a same-named one of another window.
QObject *controlOf(TForm1 &form, const QString &window, const QString &control)
{
    QObject *root = window == u"TForm1" ? static_cast<QObject *>(&form)
                                        : form.findChild<QDialog *>(window, Qt::FindDirectChildrenOnly);
    QList<QObject *> pending = root ? root->children() : QList<QObject *>();
    while (!pending.isEmpty()) {
        QObject *candidate = pending.takeFirst();
        if (qobject_cast<QDialog *>(candidate))
            continue;
        if (candidate->objectName() == control)
            return candidate;
        pending += candidate->children();
    }
    return nullptr;
}

// What the operator does with the mouse or the keyboard for each event.
void give(QObject *control, ControlEvent event, const QString &message = QString())
{
    if (auto *action = qobject_cast<QAction *>(control)) {
        action->trigger();
        return;
    }
    auto *widget = qobject_cast<QWidget *>(control);
    QVERIFY(widget);
    const QPoint centre = widget->rect().center();
    switch (event) {
    case ControlEvent::Click:
        QTest::mouseClick(widget, Qt::LeftButton, {}, centre);
        break;
    case ControlEvent::DoubleClick:
        QTest::mouseDClick(widget, Qt::LeftButton, {}, centre);
        break;
    case ControlEvent::Press:
        QTest::mousePress(widget, Qt::RightButton, {}, centre);
        QTest::mouseRelease(widget, Qt::RightButton, {}, centre);
        break;
    case ControlEvent::Release:
        QTest::mousePress(widget, Qt::MiddleButton, {}, centre);
        QTest::mouseRelease(widget, Qt::MiddleButton, {}, centre);
        break;
    case ControlEvent::TextChange:
        QTest::keyClicks(widget, message);
        QTest::keyClick(widget, Qt::Key_Return);
        break;
    }
}

QByteArray frame(int sequence, const QByteArray &payload)
{
    return *buildFrame(sequence % 256, payload);
}

} // namespace

class CommandsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void everyRowIsWiredAndTested();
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
    TForm1 &form() { return m_panel->form(); }
    // Gives the sentinel command and waits until the site holds exactly `payloads` and then it.
    void expectSent(const QList<QByteArray> &payloads, int firstSequence);
    void answer(QWidget *modal, const QString &what);

    std::unique_ptr<ConnectedPanel> m_panel;
    quint64 m_framesBefore = 0;
    quint64 m_framesWhenDetailsOpened = 0;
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
    QVERIFY(form().link()->isConnected());
    form().settings().callSign = QStringLiteral("F4ABC");
    for (QLineEdit *cell : form().stations->callSigns)
        cell->clear();
    form().messaging->Memo7->clear();
    form().Form14->Edit1->clear();
    form().Form18->resetCode();
    m_panel->end->payloads.clear();
    m_panel->end->raw.clear();
}

void CommandsTest::expectSent(const QList<QByteArray> &payloads, int firstSequence)
{
    QTest::mouseClick(form().TabSheet1->AbColBitBtn5, Qt::LeftButton);
    const QList<QByteArray> expected = QList<QByteArray>(payloads) << sentinel;
    QTRY_COMPARE_WITH_TIMEOUT(m_panel->end->payloads.size(), expected.size(), 10000);
    QCOMPARE(m_panel->end->payloads, expected);
    QByteArray bytes;
    for (int i = 0; i < expected.size(); ++i)
        bytes += frame(firstSequence + i, expected[i]);
    QCOMPARE(m_panel->end->raw, bytes);
}

void CommandsTest::answer(QWidget *modal, const QString &what)
{
    const QString verb = what.section(u':', 0, 0);
    const QString typed = what.section(u':', 1);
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
    if (auto *code = qobject_cast<TForm18 *>(modal)) {
        code->MaskEdit1->selectAll();
        QTest::keyClicks(code->MaskEdit1, typed);
        if (verb == u"code")
            code->correctButton->click();
        else if (verb == u"cancel")
            code->cancelButton->click();
        else
            QTest::keyClick(code, Qt::Key_Escape);
        return;
    }
    if (modal->objectName() == u"TForm3")
        m_framesWhenDetailsOpened = form().link()->sender().framesWritten();
    QMetaObject::invokeMethod(modal, "reject");
}

void CommandsTest::everyRowIsWiredAndTested()
{
    auto *wiring = form().findChild<CommandWiring *>();
    QVERIFY(wiring);
    QCOMPARE(wiring->unwiredRows(), QStringList());

    QSet<QString> tested;
    for (const Case &c : cases())
        tested << QString::fromLatin1(c.window + '/' + c.control);
    QSet<QString> table;
    for (const Command &command : commandTable())
        table << command.window + u'/' + command.control;
    // Rows tried elsewhere: the station cells 2 to 8 and 11 to 21 as row 9.
    for (const QString &row : table)
        if (!tested.contains(row) && !row.startsWith(QStringLiteral("TForm1/Edit")))
            QFAIL(qPrintable(row + QStringLiteral(" is not tried")));
    // "Marche" and "Arrêt" send through the audio listening controller, not the table;
    // they are tried here all the same, through the whole panel.
    tested.remove(QStringLiteral("TForm1/AbColBitBtn7"));
    tested.remove(QStringLiteral("TForm1/AbColBitBtn8"));
    QVERIFY(table.contains(tested));
}

void CommandsTest::commandsSendTheirExactFrame_data()
{
    QTest::addColumn<int>("index");
    const QList<Case> list = cases();
    for (int i = 0; i < list.size(); ++i)
        QTest::newRow(list[i].name.constData()) << i;
}

void CommandsTest::commandsSendTheirExactFrame()
{
    QFETCH(int, index);
    const Case c = cases().at(index);
    form().settings().callSign = QString::fromLatin1(c.callSign);
    QObject *control = controlOf(form(), QString::fromLatin1(c.window), QString::fromLatin1(c.control));
    QVERIFY(control);
    if (c.window == "TForm14" && c.control == "Button1")
        form().Form14->Edit1->setText(c.prepared);
    if (auto *cell = qobject_cast<QLineEdit *>(control))
        cell->setText(c.prepared);
    if (c.control == "BitBtn3")
        form().messaging->Memo7->setPlainText(c.prepared);

    const int sequence = form().link()->sender().sequence();
    m_framesBefore = form().link()->sender().framesWritten();
    m_framesWhenDetailsOpened = 0;
    {
        ModalWatch watch([this, &c](QWidget *modal) { answer(modal, QString::fromLatin1(c.answer)); });
        give(control, c.event, c.prepared);
        QCOMPARE(watch.seen, c.modal.isEmpty() ? QStringList() : QStringList{QString::fromLatin1(c.modal)});
    }
    // The details window opens once the request has been handed to the link.
    if (c.modal == "TForm3")
        QCOMPARE(m_framesWhenDetailsOpened, m_framesBefore + 1);
    expectSent(c.payload.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{c.payload}, sequence);
    if (c.event == ControlEvent::TextChange || c.control == "BitBtn3")
        QCOMPARE(form().messaging->Memo7->toPlainText(), QString());
    if (c.control == "AbDBLED4" && c.answer != "code:TOX4")
        QCOMPARE(form().Form18->MaskEdit1->text(), QStringLiteral("8141"));
}

void CommandsTest::vhfClosingBoxIsAWarningOwnedByThePanel()
{
    m_boxOwner = nullptr;
    ModalWatch watch([this](QWidget *modal) { answer(modal, QStringLiteral("cancel")); });
    give(form().TabSheet1->AbColBitBtn6, ControlEvent::Click);
    QCOMPARE(watch.seen, QStringList{QStringLiteral("VhfClosingConfirmation")});
    QCOMPARE(m_boxTitle, QStringLiteral("Attention"));
    QCOMPARE(m_boxText, QStringLiteral("Es tu certain de fermer le relais ?"));
    QCOMPARE(m_boxIcon, QMessageBox::Warning);
    QCOMPARE(m_boxButtons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(m_boxOwner, &form());
}

void CommandsTest::outgoingMessage_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("left");
    QTest::newRow("Enter in the middle")
        << QStringList{"type:Bonjour", "left:3", "enter"} << QByteArray("301F4ABC  Bonj\r\nour") << "";
    QTest::newRow("pasted two lines go at once")
        << QStringList{"paste:ligne 1\nligne 2"} << QByteArray("301F4ABC  ligne 1\r\nligne 2") << "";
    QTest::newRow("Shift+Enter breaks the line too")
        << QStringList{"type:a", "shift-enter", "type:b"} << QByteArray("301F4ABC  a\r\n") << "b";
    QTest::newRow("150 pasted, 100 kept, nothing sent")
        << QStringList{"paste:" + QString(150, u'x')} << QByteArray() << QString(100, u'x');
    QTest::newRow("a full memo takes no Enter; Envoi sends its 100")
        << QStringList{"paste:" + QString(150, u'x'), "enter", "envoi"}
        << QByteArray("301F4ABC  ") + QByteArray(100, 'x') << "";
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
    QPlainTextEdit *memo = form().messaging->Memo7;
    form().messaging->Memo6->setPlainText(QStringLiteral("F1AAA-Salut"));
    const int sequence = form().link()->sender().sequence();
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
            QGuiApplication::clipboard()->setText(text);
            memo->paste();
        } else if (verb == u"envoi")
            QTest::mouseClick(form().messaging->BitBtn3, Qt::LeftButton);
        else if (verb == u"efface")
            QTest::mouseClick(form().messaging->BitBtn4, Qt::LeftButton);
    }
    QCOMPARE(memo->toPlainText(), left);
    expectSent(payload.isEmpty() ? QList<QByteArray>() : QList<QByteArray>{payload}, sequence);
    // The received messages are never touched.
    QCOMPARE(form().messaging->Memo6->toPlainText(), QStringLiteral("F1AAA-Salut"));
}

void CommandsTest::openersOpenTheirWindow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("window");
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
    row("Shape82", ControlEvent::Release, "TForm17");
    row("Image7", ControlEvent::Release, "TForm17");
    row("Shape100", ControlEvent::Press, "TForm16");
    row("Shape101", ControlEvent::Press, "TForm16");
    row("Shape103", ControlEvent::Press, "TForm16");
    row("Shape105", ControlEvent::Press, "TForm16");
    QTest::newRow("TForm17 lamp 4") << "TForm17/AbDBLED4" << int(ControlEvent::Click) << "TForm18";
    // Every opener of the table is tried here.
    QCOMPARE(int(openerTable().size()), 14);
}

void CommandsTest::openersOpenTheirWindow()
{
    QFETCH(QString, control);
    QFETCH(int, event);
    QFETCH(QString, window);
    form().settings().callSign = QStringLiteral("F5OPN");
    form().Form2->Edit1->clear();
    QObject *source = control.contains(u'/')
                          ? controlOf(form(), control.section(u'/', 0, 0), control.section(u'/', 1))
                          : controlOf(form(), QStringLiteral("TForm1"), control);
    QVERIFY(source);
    bool modal = false;
    QString title;
    QString callSignShown;
    {
        ModalWatch watch([&](QWidget *opened) {
            modal = opened->isModal() && QApplication::activeModalWidget() == opened;
            title = opened->windowTitle();
            callSignShown = form().Form2->Edit1->text();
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
    expectSent({}, form().link()->sender().sequence());
}

void CommandsTest::testCardWindowSendsOnDoubleClickAndCloses()
{
    form().settings().callSign = QStringLiteral("F6CARD");
    TForm14 *cards = form().Form14;
    const int sequence = form().link()->sender().sequence();
    QString cardShown;
    bool openAfterSingleClick = false;
    {
        ModalWatch watch([&](QWidget *) {
            cardShown = cards->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            QTest::mouseClick(cards->testCards[6], Qt::LeftButton);
            openAfterSingleClick = cards->isVisible();
            QTest::mouseDClick(cards->testCards[6], Qt::LeftButton);
        });
        give(form().TabSheet2->Image1, ControlEvent::Click);
        QCOMPARE(watch.seen, QStringList{QStringLiteral("TForm14")});
    }
    QCOMPARE(cardShown, QStringLiteral("F6CARD"));
    QVERIFY(openAfterSingleClick);
    QVERIFY(!cards->isVisible());
    expectSent({"MIRE_07"}, sequence);

    // The encoder address stays between showings.
    {
        ModalWatch watch([&](QWidget *) {
            cards->Edit1->setText(QStringLiteral("10.0.0.5:8080"));
            cards->quitButton->click();
        });
        give(form().TabSheet2->Image1, ControlEvent::Click);
    }
    QString addressShown;
    {
        ModalWatch watch([&](QWidget *) {
            addressShown = cards->Edit1->text();
            cards->quitButton->click();
        });
        give(form().TabSheet2->Image1, ControlEvent::Click);
    }
    QCOMPARE(addressShown, QStringLiteral("10.0.0.5:8080"));
}

void CommandsTest::accessCodeWindowKeepsAWrongCode()
{
    TForm18 *code = form().Form18;
    code->MaskEdit1->setText(QStringLiteral("MaskEdit1"));
    const int sequence = form().link()->sender().sequence();
    QStringList shown;
    QStringList toType{QStringLiteral("tox5"), QStringLiteral("tox4")};
    {
        ModalWatch watch([&](QWidget *) {
            shown << code->MaskEdit1->text();
            code->MaskEdit1->setText(toType.takeFirst());
            code->correctButton->click();
        });
        give(form().Form17->AbDBLED4, ControlEvent::Click);
        give(form().Form17->AbDBLED4, ControlEvent::Click);
        QCOMPARE(watch.seen.size(), 2);
    }
    // The first showing holds the window's initial text, the second the wrong code.
    QCOMPARE(shown, (QStringList{QStringLiteral("MaskEdit1"), QStringLiteral("tox5")}));
    QCOMPARE(code->MaskEdit1->text(), QStringLiteral("8141"));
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
    form().stations->callSigns[2]->setText(QStringLiteral("F4KEY"));
    auto *widget = qobject_cast<QWidget *>(controlOf(form(), control.section(u'/', 0, 0), control.section(u'/', 1)));
    QVERIFY(widget);
    QVERIFY(widget->focusPolicy() & Qt::TabFocus);
    const int sequence = form().link()->sender().sequence();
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
    const QMetaObject::Connection watching =
        connect(form().link(), &SiteLink::payloadReceived, this, [&received](const QByteArray &p) { received = p; });
    {
        ModalWatch watch([&](QWidget *opened) {
            m_panel->end->socket->write(frame(0, "6022"));
            (void)QTest::qWaitFor([&received] { return !received.isEmpty(); }, 10000);
            QMetaObject::invokeMethod(opened, "reject");
        });
        give(form().TabSheet2->Shape82, ControlEvent::Release);
    }
    disconnect(watching);
    QCOMPARE(received, QByteArray("6022"));
}

void CommandsTest::aPayloadTooLongToFrameIsRefusedAlone()
{
    // "ADRIPmms://" and 989 characters make 1000, one more than a frame carries.
    form().Form14->Edit1->setText(QString(989, u'a'));
    const quint64 refused = form().link()->sender().oversizeDropped();
    const int sequence = form().link()->sender().sequence();
    give(form().Form14->okButton, ControlEvent::Click);
    QCOMPARE(form().link()->sender().oversizeDropped(), refused + 1);
    QVERIFY(form().link()->isConnected());
    // Its number is used up; the next command goes out whole.
    expectSent({}, sequence + 1);

    m_panel->end->payloads.clear();
    m_panel->end->raw.clear();
    form().Form14->Edit1->setText(QString(988, u'a'));
    give(form().Form14->okButton, ControlEvent::Click);
    expectSent({"ADRIPmms://" + QByteArray(988, 'a')}, sequence + 2);
}

void CommandsTest::commandsWhileTheLinkIsDownSendAndShowNothing()
{
    TestPanel down;
    down.form->FormActivate();
    TForm1 &panel = *down.form;
    // No reconnection attempt either: the link stays down for the whole test.
    panel.Timer4->stop();
    QVERIFY(!panel.link()->isConnected());
    panel.stations->callSigns[8]->setText(QStringLiteral("F4XYZ"));
    panel.Form18->MaskEdit1->setText(QStringLiteral("tox4"));

    {
        ModalWatch watch;
        give(panel.TabSheet1->AbColBitBtn5, ControlEvent::Click);
        give(panel.TabSheet1->AbColBitBtn6, ControlEvent::Click);
        give(panel.TabSheet2->AbLED12, ControlEvent::Click);
        give(panel.Form17->AbDBLED4, ControlEvent::Click);
        give(panel.stations->callSigns[8], ControlEvent::DoubleClick);
        give(panel.messaging->Memo7, ControlEvent::TextChange, QStringLiteral("Bonjour"));
        QCOMPARE(watch.seen, QStringList());
    }
    // The payloads went to the link, which dropped them; the questions were never asked.
    QCOMPARE(panel.link()->sender().framesWritten(), quint64(0));
    QCOMPARE(panel.link()->sender().droppedWhileDown(), quint64(4));
    // What the operator was doing is kept.
    QCOMPARE(panel.messaging->Memo7->toPlainText(), QStringLiteral("Bonjour\n"));
    QCOMPARE(panel.Form18->MaskEdit1->text(), QStringLiteral("tox4"));
    QVERIFY(!panel.TabSheet1->AbColBitBtn5->isChecked());
    QVERIFY(!panel.TabSheet2->AbLED12->isChecked());

    // The test-card window stays open for another try.
    bool stillOpen = false;
    {
        ModalWatch watch([&](QWidget *opened) {
            QTest::mouseDClick(panel.Form14->testCards[6], Qt::LeftButton);
            stillOpen = opened->isVisible();
            QMetaObject::invokeMethod(opened, "reject");
        });
        give(panel.TabSheet2->Image1, ControlEvent::Click);
        QCOMPARE(watch.seen, QStringList{QStringLiteral("TForm14")});
    }
    QVERIFY(stillOpen);
    QCOMPARE(panel.link()->sender().framesWritten(), quint64(0));
}

void CommandsTest::beepMenuShowsTheSettingFromStartUp()
{
    TestPanel panel;
    QFile file(panel.settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Syst\xe8me]\r\nBip=0\r\n");
    file.close();
    panel.form->FormActivate();
    QVERIFY(!panel.form->settings().beepOnMessage);
    QVERIFY(panel.form->Non1->isChecked());
    QVERIFY(!panel.form->Oui1->isChecked());

    panel.form->Oui1->trigger();
    QVERIFY(panel.form->settings().beepOnMessage);
    QVERIFY(panel.form->Oui1->isChecked());
    QVERIFY(!panel.form->Non1->isChecked());
    panel.form->Non1->trigger();
    QVERIFY(!panel.form->settings().beepOnMessage);
    QVERIFY(panel.form->Non1->isChecked());
}

void CommandsTest::keyboardConventions()
{
    TestPanel fresh;
    TForm1 &form = *fresh.form;
    QStringList menus;
    for (QAction *action : form.menuBar()->actions())
        menus << action->text();
    QCOMPARE(menus, (QStringList{QStringLiteral("&Quitter"), QStringLiteral("&Configurations"), QStringLiteral("?")}));
    QCOMPARE(form.findChild<QMenu *>(QStringLiteral("Systeme1"))->title(), QStringLiteral("&Système"));

    // Each window's default button confirms; Escape is its cancel.
    const QList<QPair<const char *, const char *>> defaults = {
        {"TForm2", "Correct"}, {"TForm5", "Correct"}, {"TForm19", "Correct"}, {"TForm18", "Correct"},
        {"TForm3", "Ok"},      {"TForm7", "Ok"},      {"TForm14", "Ok"},
    };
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
