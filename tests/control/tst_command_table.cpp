// The command table on its own: the call-sign field, line breaks, and the
// payload every request makes.
#include "common/line_breaks.h"
#include "control/callsign_field.h"
#include "control/command_table.h"

#include <QtTest>

class CommandTableTest : public QObject
{
    Q_OBJECT

private slots:
    void callSignFieldIsSixCharacters_data();
    void callSignFieldIsSixCharacters();
    void lineBreaksTravelAsCrLf_data();
    void lineBreaksTravelAsCrLf();
    void everyRequestMakesItsPayload_data();
    void everyRequestMakesItsPayload();
    void onlyTheQuestionsWaitForTheOperator();
};

void CommandTableTest::callSignFieldIsSixCharacters_data()
{
    QTest::addColumn<QString>("callSign");
    QTest::addColumn<QString>("field");
    // The field is always six characters: shorter call signs are padded with blanks, longer ones
    // cut, so eight characters keep their first six.
    QTest::newRow("four characters") << "F4AB" << "F4AB  ";
    QTest::newRow("six characters") << "F4ABCD" << "F4ABCD";
    QTest::newRow("eight characters") << "F4ABCDEF" << "F4ABCD";
    QTest::newRow("empty") << "" << "      ";
    // A trailing blank counts as a character and is kept before padding.
    QTest::newRow("trailing blanks kept") << "F5X " << "F5X   ";
    // É counts as one character, so three characters get three blanks.
    QTest::newRow("accented") << "F5É" << "F5É   ";
}

void CommandTableTest::callSignFieldIsSixCharacters()
{
    QFETCH(QString, callSign);
    QFETCH(QString, field);
    QCOMPARE(callSignField(callSign), field);
}

void CommandTableTest::lineBreaksTravelAsCrLf_data()
{
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("breaks");
    QTest::newRow("none") << "Bonjour" << "Bonjour" << false;
    QTest::newRow("line feed") << "a\nb" << "a\r\nb" << true;
    // Each kind of break becomes one CR LF; a CR LF already present is not doubled.
    QTest::newRow("CR LF stays one break") << "a\r\nb" << "a\r\nb" << true;
    QTest::newRow("lone CR") << "a\rb" << "a\r\nb" << true;
    // U+2029 and U+2028 are breaks too and are sent as CR LF.
    QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b") << "a\r\nb" << true;
    QTest::newRow("line separator (Shift+Enter)") << QStringLiteral("a\u2028b") << "a\r\nb" << true;
    QTest::newRow("two breaks") << "a\n\nb\n" << "a\r\n\r\nb\r\n" << true;
}

void CommandTableTest::lineBreaksTravelAsCrLf()
{
    QFETCH(QString, held);
    QFETCH(QString, sent);
    QFETCH(bool, breaks);
    QCOMPARE(withCrLfLineBreaks(held), sent);
    QCOMPARE(holdsLineBreak(held), breaks);
}

void CommandTableTest::everyRequestMakesItsPayload_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("payload");
    using Id = CommandId;
    // The id travels as int through the data table and is cast back to CommandId in the test.
    const auto row = [](const char *name, Id id, int number, const QString &text, const QString &payload) {
        QTest::newRow(name) << int(id) << number << text << payload;
    };
    row("open VHF", Id::OpenVhfRelay, 0, {}, "VHF_OUVRERELAIS");
    row("close VHF", Id::CloseVhfRelay, 0, {}, "VHF_FERMERELAIS");
    row("open UHF", Id::OpenUhfRelay, 0, {}, "UHF_OUVRERELAIS");
    row("close UHF", Id::CloseUhfRelay, 0, {}, "UHF_FERMERELAIS");
    // The call sign F4ABCDEF from the inputs is cut to F4ABCD after the 4011 head; going off the
    // air uses 4010.
    row("ATV on the air, call sign cut", Id::AtvToTransmission, 0, {}, "4011F4ABCD");
    row("ATV off the air", Id::AtvToReception, 0, {}, "4010F4ABCD");
    // The number follows the head as one digit; the local camera uses the head Matric2, so camera
    // 3 gives Matric23.
    row("matrix input 7", Id::RouteMatrixInput, 7, {}, "Matric17");
    row("local camera 3", Id::ShowLocalCamera, 3, {}, "Matric23");
    row("restricted camera", Id::ShowRestrictedCamera, 0, {}, "Matric24");
    // Quad keys are two digits: 8 gives Quad08 and 12 gives Quad12.
    row("quad key 8", Id::PressQuadKey, 8, {}, "Quad08");
    row("quad key 12", Id::PressQuadKey, 12, {}, "Quad12");
    row("test card 1", Id::ShowTestCard, 1, {}, "MIRE_01");
    row("call-sign card", Id::ShowCallSignCard, 0, {}, "MIRE_12");
    row("weather card", Id::ShowWeatherCard, 0, {}, "METEO");
    row("encoder on", Id::StartEncoderReception, 0, {}, "DVIDE");
    row("encoder off", Id::StopEncoderReception, 0, {}, "FVIDE");
    row("encoder address as typed", Id::SetEncoderAddress, 0, QStringLiteral("caméra:8080/ "),
        QStringLiteral("ADRIPmms://caméra:8080/ "));
    // The message follows the head 301, the six-character call sign and a blank, with its line
    // break sent as CR LF.
    row("message with its line break", Id::SendDirectMessage, 0, QStringLiteral("Salut\nà tous"),
        QStringLiteral("301F4ABCD Salut\r\nà tous"));
    // The row number is two digits after 101: 9 gives 10109, 22 gives 10122.
    row("details of row 9", Id::RequestStationDetails, 9, {}, "10109");
    row("details of row 22", Id::RequestStationDetails, 22, {}, "10122");
    row("version update", Id::AnnounceVersionUpdate, 0, {}, "990Z080201-1");
}

void CommandTableTest::everyRequestMakesItsPayload()
{
    QFETCH(int, id);
    QFETCH(int, number);
    QFETCH(QString, text);
    QFETCH(QString, payload);
    // The call sign and the version string that payloads draw on; the version update appends the
    // latter to 990.
    const CommandInputs inputs{QStringLiteral("F4ABCDEF"), QStringLiteral("Z080201-1")};
    QCOMPARE(buildPayload({CommandId(id), number, text}, inputs), payload);
}

// The questions (closing the VHF relay, the restricted camera's code) are
// the only preconditions, and only those two commands have one.
void CommandTableTest::onlyTheQuestionsWaitForTheOperator()
{
    QStringList asking;
    // The list keeps the table's order, so the comparison also fixes that closing the VHF relay
    // comes before the restricted camera.
    for (const Command &command : commandTable())
        if (asksTheOperator(command.precondition))
            asking << QString::fromLatin1(command.head);
    QCOMPARE(asking, (QStringList{QStringLiteral("VHF_FERMERELAIS"), QStringLiteral("Matric24")}));
    QVERIFY(!asksTheOperator(Precondition::None));
}

QTEST_MAIN(CommandTableTest)
#include "tst_command_table.moc"
