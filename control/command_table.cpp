#include "control/command_table.h"

#include "control/callsign_field.h"

#include <QRegularExpression>

namespace {

const QString mainWindow = QStringLiteral("TForm1");
const QString testCards = QStringLiteral("TForm14");
const QString quad = QStringLiteral("TForm16");
const QString localCameras = QStringLiteral("TForm17");

constexpr int stationRows = 22;
constexpr int firstStationCell = 31;  // Edit31 is row 1
constexpr int quadKeys = 12;
constexpr int testCardPictures = 11;

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

Command click(const QString &text, const QString &window, const QString &control,
              PayloadParameter parameter = PayloadParameter::None)
{
    return {text, parameter, window, control, ControlEvent::Click, Precondition::None, LocalEffect::None};
}

Command chooseCard(const QString &text, const QString &control)
{
    return {text, PayloadParameter::None, testCards, control, ControlEvent::DoubleClick, Precondition::None,
            LocalEffect::CloseWindow};
}

std::vector<Command> buildTable()
{
    using P = PayloadParameter;
    std::vector<Command> table = {
        click(QStringLiteral("VHF_OUVRERELAIS"), mainWindow, QStringLiteral("AbColBitBtn5")),
        {QStringLiteral("VHF_FERMERELAIS"), P::None, mainWindow, QStringLiteral("AbColBitBtn6"), ControlEvent::Click,
         Precondition::OperatorConfirmsVhfClosing, LocalEffect::None},
        click(QStringLiteral("UHF_OUVRERELAIS"), mainWindow, QStringLiteral("AbColBitBtn3")),
        click(QStringLiteral("UHF_FERMERELAIS"), mainWindow, QStringLiteral("AbColBitBtn4")),
        click(QStringLiteral("4011"), mainWindow, QStringLiteral("AbColBitBtn1"), P::CallSignField),
        click(QStringLiteral("4010"), mainWindow, QStringLiteral("AbColBitBtn2"), P::CallSignField),
        click(QStringLiteral("Matric11"), mainWindow, QStringLiteral("AbLED11")),
        click(QStringLiteral("Matric12"), mainWindow, QStringLiteral("AbLED12")),
        click(QStringLiteral("Matric13"), mainWindow, QStringLiteral("AbLED13")),
        click(QStringLiteral("Matric14"), mainWindow, QStringLiteral("AbLED14")),
        click(QStringLiteral("Matric17"), mainWindow, QStringLiteral("AbLED17")),
        click(QStringLiteral("Matric18"), mainWindow, QStringLiteral("AbLED18")),
        click(QStringLiteral("Matric21"), localCameras, QStringLiteral("AbDBLED1")),
        click(QStringLiteral("Matric22"), localCameras, QStringLiteral("AbDBLED2")),
        click(QStringLiteral("Matric23"), localCameras, QStringLiteral("AbDBLED3")),
        {QStringLiteral("Matric24"), P::None, localCameras, QStringLiteral("AbDBLED4"), ControlEvent::Click,
         Precondition::AccessCodeGiven, LocalEffect::ResetAccessCode},
    };
    for (int k = 1; k <= quadKeys; ++k)
        table.push_back(click(QStringLiteral("Quad") + twoDigits(k), quad, QStringLiteral("Button%1").arg(k)));
    for (int n = 1; n <= testCardPictures; ++n)
        table.push_back(chooseCard(QStringLiteral("MIRE_") + twoDigits(n), QStringLiteral("Image%1").arg(n)));
    table.push_back(chooseCard(QStringLiteral("MIRE_12"), QStringLiteral("Label1")));  // the call-sign card
    table.push_back(chooseCard(QStringLiteral("METEO"), QStringLiteral("Label2")));
    table.push_back(click(QStringLiteral("DVIDE"), testCards, QStringLiteral("Button2")));
    table.push_back(click(QStringLiteral("FVIDE"), testCards, QStringLiteral("Button3")));
    table.push_back(click(QStringLiteral("ADRIPmms://"), testCards, QStringLiteral("Button1"), P::EncoderAddress));
    table.push_back({QStringLiteral("301"), P::OutgoingMessage, mainWindow, QStringLiteral("BitBtn3"),
                     ControlEvent::Click, Precondition::None, LocalEffect::EmptyOutgoingMessage});
    table.push_back({QStringLiteral("301"), P::OutgoingMessage, mainWindow, QStringLiteral("Memo7"),
                     ControlEvent::TextChange, Precondition::MessageHoldsLineBreak,
                     LocalEffect::EmptyOutgoingMessage});
    for (int row = 1; row <= stationRows; ++row)
        table.push_back({QStringLiteral("101") + twoDigits(row), P::None, mainWindow,
                         QStringLiteral("Edit%1").arg(firstStationCell + row - 1), ControlEvent::DoubleClick,
                         Precondition::CallSignCellFilled, LocalEffect::OpenStationDetails});
    table.push_back(click(QStringLiteral("990"), mainWindow, QStringLiteral("Button1"), P::PanelVersion));
    // "1081" and "1080" ("Marche" and "Arrêt" of the audio listening) are sent by the
    // listening controller itself, between its own steps, so they are not wired here.
    return table;
}

} // namespace

const std::vector<Command> &commandTable()
{
    static const std::vector<Command> table = buildTable();
    return table;
}

QString buildPayload(const Command &command, const CommandInputs &inputs)
{
    switch (command.parameter) {
    case PayloadParameter::None:
        return command.text;
    case PayloadParameter::CallSignField:
        return command.text + callSignField(inputs.callSign);
    case PayloadParameter::PanelVersion:
        return command.text + inputs.panelVersion;
    case PayloadParameter::OutgoingMessage:
        return command.text + callSignField(inputs.callSign) + u' ' + withCrLfLineBreaks(inputs.outgoingMessage);
    case PayloadParameter::EncoderAddress:
        return command.text + inputs.encoderAddress;
    }
    return command.text;
}

namespace {
// CR LF first, so that it counts as one break; then lone CR or LF, and the
// paragraph and line separators a rich editor holds for Enter and Shift+Enter.
const QRegularExpression lineBreak(QStringLiteral("\r\n|[\r\n\u2028\u2029]"));
} // namespace

QString withCrLfLineBreaks(const QString &text)
{
    QString result = text;
    result.replace(lineBreak, QStringLiteral("\r\n"));
    return result;
}

bool holdsLineBreak(const QString &text)
{
    return text.contains(lineBreak);
}

bool asksTheOperator(Precondition precondition)
{
    return precondition == Precondition::OperatorConfirmsVhfClosing || precondition == Precondition::AccessCodeGiven;
}
