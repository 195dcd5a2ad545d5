/*
 * Lists every way the operator gives a command, each as a Case naming a window and control by
 * object name, the mouse or keyboard event, the bytes the site must receive and any dialog with
 * its answer. The quad keys and double-clicked test cards are added by loops after the fixed rows.
 * controlOf looks up a control within one window only; prepare types a case's text before the
 * command, finding its editor through controlOf or using the control it is handed; give then
 * performs the event on that control, or triggers it when it is an action.
 */
#pragma once

#include "control/command_table.h"
#include "views/control_events.h"
#include "views/main_window.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QtTest>

#include <optional>

// Every command the operator can give, each by the control and the mouse or
// keyboard event that gives it, with the bytes the site must receive.
namespace CommandCases {

// One way of giving one command, and the bytes the site must receive for it
// (nothing when the payload is empty).
struct Case
{
    // Label of the case; the quad and test-card entries build it from the key or card.
    QByteArray name;
    // The row of the command table it gives; none for the listening, whose
    // controller sends its payloads itself.
    std::optional<CommandId> command = {};
    // Object name of the window: TForm1 is the main window itself, any other a dialog directly
    // under it, as controlOf looks it up.
    QByteArray window;
    // Object name of the control inside that window; give accepts a widget or an action.
    QByteArray control;
    ControlEvent event;
    QByteArray payload;
    // Call sign the payload is built from: ATV payloads carry it padded or cut to six characters
    // (F4AB gives "F4AB  ", F4ABCDEF gives "F4ABCD"), messages pad it to seven ("F4ABC  ").
    QByteArray callSign = "F4ABC";
    QByteArray modal = {};      // the window that must open, if any
    // ok, cancel, escape or details, or an action, a colon and the text typed in the dialog, as in
    // code:tox4.
    QByteArray answer = {};     // what the operator does in it
    QString prepared = {};      // typed first into `preparedIn`
    QByteArray preparedIn = {}; // "window/control"; the control itself when empty and it is an edit
    QByteArray leftIn = {};     // "window/control" whose text afterwards must be `left`
    QString left = {};
};

inline QList<Case> cases()
{
    using E = ControlEvent;
    using Id = CommandId;
    // Paths in the window/control form that preparedIn and leftIn use.
    const QByteArray memo = "TForm1/Memo7";
    const QByteArray code = "TForm18/MaskEdit1";
    const QByteArray encoder = "TForm14/Edit1";
    // Rows that answer a dialog with cancel or escape, or fail its check, expect no bytes; the
    // code dialog's edit must then hold left, which equals the typed code only in the wrong-case
    // row. Station rows are Edit30 plus the row number and send 101 with the row in two digits,
    // but only when the cell holds more than blanks. A single click on a test card sends nothing;
    // cards want a double click. Accented text goes out as single Latin-1 bytes, and a message
    // sent by Return keeps its \r\n.
    QList<Case> list = {
        {.name = "VHF open", .command = Id::OpenVhfRelay, .window = "TForm1", .control = "AbColBitBtn5",
         .event = E::Click, .payload = "VHF_OUVRERELAIS"},
        {.name = "VHF close, OK", .command = Id::CloseVhfRelay, .window = "TForm1", .control = "AbColBitBtn6",
         .event = E::Click, .payload = "VHF_FERMERELAIS", .modal = "VhfClosingConfirmation", .answer = "ok"},
        {.name = "VHF close, Cancel", .command = Id::CloseVhfRelay, .window = "TForm1", .control = "AbColBitBtn6",
         .event = E::Click, .payload = "", .modal = "VhfClosingConfirmation", .answer = "cancel"},
        {.name = "VHF close, Escape", .command = Id::CloseVhfRelay, .window = "TForm1", .control = "AbColBitBtn6",
         .event = E::Click, .payload = "", .modal = "VhfClosingConfirmation", .answer = "escape"},
        {.name = "UHF TX", .command = Id::OpenUhfRelay, .window = "TForm1", .control = "AbColBitBtn3",
         .event = E::Click, .payload = "UHF_OUVRERELAIS"},
        {.name = "UHF RX closes without a question", .command = Id::CloseUhfRelay, .window = "TForm1",
         .control = "AbColBitBtn4", .event = E::Click, .payload = "UHF_FERMERELAIS"},
        {.name = "ATV TX", .command = Id::AtvToTransmission, .window = "TForm1", .control = "AbColBitBtn1",
         .event = E::Click, .payload = "4011F4ABC "},
        {.name = "ATV TX, four-character call sign", .command = Id::AtvToTransmission, .window = "TForm1",
         .control = "AbColBitBtn1", .event = E::Click, .payload = "4011F4AB  ", .callSign = "F4AB"},
        {.name = "ATV TX, eight-character call sign", .command = Id::AtvToTransmission, .window = "TForm1",
         .control = "AbColBitBtn1", .event = E::Click, .payload = "4011F4ABCD", .callSign = "F4ABCDEF"},
        {.name = "ATV RX", .command = Id::AtvToReception, .window = "TForm1", .control = "AbColBitBtn2",
         .event = E::Click, .payload = "4010F4AB  ", .callSign = "F4AB"},
        {.name = "matrix PC", .command = Id::RouteMatrixInput, .window = "TForm1", .control = "AbLED11",
         .event = E::Click, .payload = "Matric11"},
        {.name = "matrix 438.5", .command = Id::RouteMatrixInput, .window = "TForm1", .control = "AbLED12",
         .event = E::Click, .payload = "Matric12"},
        {.name = "matrix 2345", .command = Id::RouteMatrixInput, .window = "TForm1", .control = "AbLED13",
         .event = E::Click, .payload = "Matric13"},
        {.name = "matrix 10.450", .command = Id::RouteMatrixInput, .window = "TForm1", .control = "AbLED14",
         .event = E::Click, .payload = "Matric14"},
        {.name = "matrix cameras", .command = Id::RouteMatrixInput, .window = "TForm1", .control = "AbLED17",
         .event = E::Click, .payload = "Matric17"},
        {.name = "matrix quad", .command = Id::RouteMatrixInput, .window = "TForm1", .control = "AbLED18",
         .event = E::Click, .payload = "Matric18"},
        {.name = "camera Labo", .command = Id::ShowLocalCamera, .window = "TForm17", .control = "AbDBLED1",
         .event = E::Click, .payload = "Matric21"},
        {.name = "camera Pylone", .command = Id::ShowLocalCamera, .window = "TForm17", .control = "AbDBLED2",
         .event = E::Click, .payload = "Matric22"},
        {.name = "camera Local Radio", .command = Id::ShowLocalCamera, .window = "TForm17", .control = "AbDBLED3",
         .event = E::Click, .payload = "Matric23"},
        {.name = "exterior camera, the code", .command = Id::ShowRestrictedCamera, .window = "TForm17",
         .control = "AbDBLED4", .event = E::Click, .payload = "Matric24", .modal = "TForm18", .answer = "code:tox4",
         .leftIn = code, .left = "8141"},
        {.name = "exterior camera, wrong case", .command = Id::ShowRestrictedCamera, .window = "TForm17",
         .control = "AbDBLED4", .event = E::Click, .payload = "", .modal = "TForm18", .answer = "code:TOX4",
         .leftIn = code, .left = "TOX4"},
        {.name = "exterior camera, code then Annuler", .command = Id::ShowRestrictedCamera, .window = "TForm17",
         .control = "AbDBLED4", .event = E::Click, .payload = "", .modal = "TForm18", .answer = "cancel:tox4",
         .leftIn = code, .left = "8141"},
        {.name = "exterior camera, code then Escape", .command = Id::ShowRestrictedCamera, .window = "TForm17",
         .control = "AbDBLED4", .event = E::Click, .payload = "", .modal = "TForm18", .answer = "escape:tox4",
         .leftIn = code, .left = "8141"},
        {.name = "test card 7, single click", .command = Id::ShowTestCard, .window = "TForm14", .control = "Image7",
         .event = E::Click, .payload = ""},
        {.name = "call-sign card", .command = Id::ShowCallSignCard, .window = "TForm14", .control = "Label1",
         .event = E::DoubleClick, .payload = "MIRE_12"},
        {.name = "weather card", .command = Id::ShowWeatherCard, .window = "TForm14", .control = "Label2",
         .event = E::DoubleClick, .payload = "METEO"},
        {.name = "encoder on", .command = Id::StartEncoderReception, .window = "TForm14", .control = "Button2",
         .event = E::Click, .payload = "DVIDE"},
        {.name = "encoder off", .command = Id::StopEncoderReception, .window = "TForm14", .control = "Button3",
         .event = E::Click, .payload = "FVIDE"},
        {.name = "encoder address, empty", .command = Id::SetEncoderAddress, .window = "TForm14",
         .control = "Button1", .event = E::Click, .payload = "ADRIPmms://", .preparedIn = encoder},
        {.name = "encoder address", .command = Id::SetEncoderAddress, .window = "TForm14", .control = "Button1",
         .event = E::Click, .payload = "ADRIPmms://192.168.1.20:8080/vemor",
         .prepared = QStringLiteral("192.168.1.20:8080/vemor"), .preparedIn = encoder},
        {.name = "encoder address, accented", .command = Id::SetEncoderAddress, .window = "TForm14",
         .control = "Button1", .event = E::Click, .payload = "ADRIPmms://cam\xe9ra",
         .prepared = QStringLiteral("caméra"), .preparedIn = encoder},
        {.name = "Envoi", .command = Id::SendDirectMessage, .window = "TForm1", .control = "BitBtn3",
         .event = E::Click, .payload = "301F4ABC  R\xe9union \xe0 20h", .prepared = QStringLiteral("Réunion à 20h"),
         .preparedIn = memo, .leftIn = memo, .left = ""},
        {.name = "Envoi, empty memo", .command = Id::SendDirectMessage, .window = "TForm1", .control = "BitBtn3",
         .event = E::Click, .payload = "301F4AB   ", .callSign = "F4AB", .leftIn = memo, .left = ""},
        {.name = "Enter in the message", .command = Id::SendDirectMessage, .window = "TForm1", .control = "Memo7",
         .event = E::TextChange, .payload = "301F4ABC  Bonjour\r\n", .prepared = QStringLiteral("Bonjour"),
         .leftIn = memo, .left = ""},
        {.name = "details of row 1, blank", .command = Id::RequestStationDetails, .window = "TForm1",
         .control = "Edit31", .event = E::DoubleClick, .payload = ""},
        {.name = "details of row 9", .command = Id::RequestStationDetails, .window = "TForm1", .control = "Edit39",
         .event = E::DoubleClick, .payload = "10109", .modal = "TForm3", .answer = "details",
         .prepared = QStringLiteral("F4XYZ     ")},
        {.name = "details of row 10, only blanks", .command = Id::RequestStationDetails, .window = "TForm1",
         .control = "Edit40", .event = E::DoubleClick, .payload = "", .prepared = QStringLiteral("          ")},
        {.name = "details of row 22", .command = Id::RequestStationDetails, .window = "TForm1", .control = "Edit52",
         .event = E::DoubleClick, .payload = "10122", .modal = "TForm3", .answer = "details",
         .prepared = QStringLiteral(" F1Z")},
        {.name = "version update", .command = Id::AnnounceVersionUpdate, .window = "TForm1", .control = "Button1",
         .event = E::Click, .payload = "990Z080201-1"},
        {.name = "listening on", .window = "TForm1", .control = "AbColBitBtn7", .event = E::Click, .payload = "1081"},
        {.name = "listening off", .window = "TForm1", .control = "AbColBitBtn8", .event = E::Click, .payload = "1080"},
    };
    // Names of the quad keys, indexed by key number minus one.
    static const char *const quadKeys[] = {"Mon B", "MENU", "SELECT", "1", "2", "3",
                                           "4", "QUAD", "ZOOM", "VCR", "SEQ", "FREEZE"};
    // Button1 to Button12 of TForm16 send Quad plus the key in two digits: key 3 sends Quad03, key
    // 12 Quad12.
    for (int key = 1; key <= 12; ++key)
        list.append({.name = QByteArray("quad ") + quadKeys[key - 1], .command = Id::PressQuadKey,
                     .window = "TForm16", .control = "Button" + QByteArray::number(key), .event = E::Click,
                     .payload = "Quad" + QByteArray::number(key).rightJustified(2, '0')});
    // Double-clicking Image1 to Image11 sends MIRE_ and the card in two digits, card 7 giving
    // MIRE_07; card 12 is the call-sign card, given by Label1.
    for (int card = 1; card <= 11; ++card)
        list.append({.name = "test card " + QByteArray::number(card), .command = Id::ShowTestCard,
                     .window = "TForm14", .control = "Image" + QByteArray::number(card), .event = E::DoubleClick,
                     .payload = "MIRE_" + QByteArray::number(card).rightJustified(2, '0')});
    return list;
}

// A control of one window, not a same-named one of another window.
inline QObject *controlOf(MainWindow &form, const QString &window, const QString &control)
{
    // TForm1 is the main window; any other name must be a dialog directly under it, and when there
    // is no such dialog root is null, so nothing is found.
    QObject *root = window == u"TForm1" ? static_cast<QObject *>(&form)
                                        : form.findChild<QDialog *>(window, Qt::FindDirectChildrenOnly);
    // Breadth-first over every descendant, children appended after the ones already pending, so
    // the shallowest match wins.
    QList<QObject *> pending = root ? root->children() : QList<QObject *>();
    while (!pending.isEmpty()) {
        QObject *candidate = pending.takeFirst();
        // A nested dialog is another window: it is skipped along with its children, so a control
        // sharing a name there is never matched.
        if (qobject_cast<QDialog *>(candidate))
            continue;
        if (candidate->objectName() == control)
            return candidate;
        pending += candidate->children();
    }
    return nullptr;
}

// Types the case's prepared text where the case wants it before the command
// is given: its edit, or the control itself when that is a one-line edit.
// Text a case types by keyboard (a text change) is typed by give().
inline void prepare(MainWindow &form, const Case &c, QObject *control)
{
    if (!c.preparedIn.isEmpty()) {
        const QString where = QString::fromLatin1(c.preparedIn);
        // The path is split at the first slash: TForm14/Edit1 gives window TForm14 and control
        // Edit1.
        QObject *editor = controlOf(form, where.section(u'/', 0, 0), where.section(u'/', 1));
        // An editor of another type, or none found, gets no text.
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->setText(c.prepared);
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
            memo->setPlainText(c.prepared);
    } else if (auto *cell = qobject_cast<QLineEdit *>(control)) {
        // Set even when prepared is empty, so a station cell is blanked before a row that expects
        // nothing.
        cell->setText(c.prepared);
    }
}

// What the operator does with the mouse or the keyboard for each event.
inline void give(QObject *control, ControlEvent event, const QString &message = QString())
{
    // An action has no place to click: triggering it stands for every event.
    if (auto *action = qobject_cast<QAction *>(control)) {
        action->trigger();
        return;
    }
    auto *widget = qobject_cast<QWidget *>(control);
    // On failure QVERIFY records it and returns from give alone; the caller goes on unless it
    // checks for the failure.
    QVERIFY(widget);
    // The event lands at the middle of the widget, in its own coordinates.
    const QPoint centre = widget->rect().center();
    switch (event) {
    case ControlEvent::Click:
        QTest::mouseClick(widget, Qt::LeftButton, {}, centre);
        break;
    case ControlEvent::DoubleClick:
        QTest::mouseDClick(widget, Qt::LeftButton, {}, centre);
        break;
    // Press and Release each send a full press and release, told apart by the button: right for
    // Press, middle for Release.
    case ControlEvent::Press:
        QTest::mousePress(widget, Qt::RightButton, {}, centre);
        QTest::mouseRelease(widget, Qt::RightButton, {}, centre);
        break;
    case ControlEvent::Release:
        QTest::mousePress(widget, Qt::MiddleButton, {}, centre);
        QTest::mouseRelease(widget, Qt::MiddleButton, {}, centre);
        break;
    case ControlEvent::TextChange:
        // Types the message key by key, then Return; the Enter in the message row expects that
        // Return to send Bonjour followed by \r\n.
        QTest::keyClicks(widget, message);
        QTest::keyClick(widget, Qt::Key_Return);
        break;
    }
}

} // namespace CommandCases
