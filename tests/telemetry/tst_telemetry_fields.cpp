/*
 * Checks the payload field readers and the table of incoming message codes, without an application
 * object. Fields are addressed by 1-based position, so in "5212-105" position 5 with length 4
 * gives "-105". Fields come back as raw bytes, with no decoding and no trimming. The number
 * readers return an empty optional on any text they do not fully accept. The table checks
 * establish what lookup by code relies on: digit-only codes of their declared match length, each
 * with a handler, and none beginning another.
 */
#include "telemetry/fields.h"
#include "telemetry/message_table.h"

#include <QTest>

#include <cstring>
#include <optional>

class TestTelemetryFields : public QObject
{
    Q_OBJECT

private slots:
    void fieldsByPosition_data();
    void fieldsByPosition();
    void flagsAndSelectors_data();
    void flagsAndSelectors();
    void integers_data();
    void integers();
    void decimals_data();
    void decimals();

    void codesAreDigitsOfTheirMatchLength();
    void noCodeIsAPrefixOfAnother();
    void payloadSelectsTheEntryOfItsCode_data();
    void payloadSelectsTheEntryOfItsCode();
};

void TestTelemetryFields::fieldsByPosition_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");   // -1: the rest from the position
    QTest::addColumn<QByteArray>("expected");

    // Positions count from 1: characters 1 to 4 are the code "5212", so position 5 is the '-'.
    QTest::newRow("field inside") << QByteArray("5212-105") << 5 << 4 << QByteArray("-105");
    // A field that the end of the payload cuts short yields what remains, here three characters
    // instead of four.
    QTest::newRow("field cut by the end") << QByteArray("5212-85") << 5 << 4 << QByteArray("-85");
    QTest::newRow("field beyond the end") << QByteArray("5212") << 5 << 4 << QByteArray();
    // A position far past the end yields an empty field rather than reading out of range.
    QTest::newRow("field far beyond the end") << QByteArray("182") << 399 << 10 << QByteArray();
    QTest::newRow("field of an empty payload") << QByteArray() << 1 << 3 << QByteArray();
    QTest::newRow("field keeps blanks") << QByteArray("301ABC   Bonjour") << 4 << 6 << QByteArray("ABC   ");
    QTest::newRow("rest") << QByteArray("102V1.2 ") << 4 << -1 << QByteArray("V1.2 ");
    QTest::newRow("rest of code alone") << QByteArray("102") << 4 << -1 << QByteArray();
    QTest::newRow("rest beyond the end") << QByteArray("30") << 10 << -1 << QByteArray();
    // The explicit length of 7 keeps the embedded zero byte, so the view must hold bytes exactly
    // as received, with no text conversion.
    QTest::newRow("bytes kept as they came") << QByteArray("207\x80\xE9\x00z", 7) << 4 << -1
                                             << QByteArray("\x80\xE9\x00z", 4);
}

void TestTelemetryFields::fieldsByPosition()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, position);
    QFETCH(int, length);
    QFETCH(QByteArray, expected);
    // The result is a view into `payload`, which stays alive until the comparison below.
    const QByteArrayView read = length < 0 ? PayloadFields::rest(payload, position)
                                           : PayloadFields::field(payload, position, length);
    QCOMPARE(read.toByteArray(), expected);
}

void TestTelemetryFields::flagsAndSelectors_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<char>("selector");

    // The flag is true only for the character '1'. The selector is the raw character at the
    // position, and '\0' when the payload is too short.
    QTest::newRow("one is on") << QByteArray("18211") << 4 << true << '1';
    QTest::newRow("zero is off") << QByteArray("18201") << 4 << false << '0';
    QTest::newRow("blank is off") << QByteArray("182 1") << 4 << false << ' ';
    QTest::newRow("letter is off") << QByteArray("182x1") << 4 << false << 'x';
    QTest::newRow("missing is off") << QByteArray("182") << 4 << false << '\0';
    // A selector may be the payload's last character; '7' is not '1', so the flag stays false.
    QTest::newRow("last character") << QByteArray("6017") << 4 << false << '7';
}

void TestTelemetryFields::flagsAndSelectors()
{
    QFETCH(QByteArray, payload);
    QFETCH(int, position);
    QFETCH(bool, flag);
    QFETCH(char, selector);
    QCOMPARE(PayloadFields::flag(payload, position), flag);
    QCOMPARE(PayloadFields::selector(payload, position), selector);
}

void TestTelemetryFields::integers_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<int>>("expected");

    QTest::newRow("four characters") << QByteArray("-105") << std::optional(-105);
    QTest::newRow("three characters") << QByteArray("-85") << std::optional(-85);
    // Leading blanks and a sign are accepted, but nothing may follow the digits, not even a blank.
    QTest::newRow("leading blank") << QByteArray(" -85") << std::optional(-85);
    QTest::newRow("leading zero") << QByteArray("-085") << std::optional(-85);
    QTest::newRow("leading blanks") << QByteArray("   7") << std::optional(7);
    QTest::newRow("plus sign") << QByteArray("+12") << std::optional(12);
    QTest::newRow("zero") << QByteArray("0") << std::optional(0);
    QTest::newRow("empty") << QByteArray() << std::optional<int>();
    QTest::newRow("blanks only") << QByteArray("    ") << std::optional<int>();
    QTest::newRow("blank after the digits") << QByteArray("-85 ") << std::optional<int>();
    QTest::newRow("blank after the sign") << QByteArray("- 85") << std::optional<int>();
    QTest::newRow("sign alone") << QByteArray("-") << std::optional<int>();
    QTest::newRow("letter") << QByteArray("-8x5") << std::optional<int>();
    QTest::newRow("decimal point") << QByteArray("-8.5") << std::optional<int>();
    QTest::newRow("no value") << QByteArray("N/A") << std::optional<int>();
    // Eleven digits exceed the range of int, so the result is empty rather than a wrapped value.
    QTest::newRow("too many digits") << QByteArray("12345678901") << std::optional<int>();
}

void TestTelemetryFields::integers()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<int>, expected);
    QCOMPARE(PayloadFields::toInteger(text), expected);
}

void TestTelemetryFields::decimals_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<double>>("expected");

    // A point and a comma are both accepted as the decimal separator; at most one separator may
    // appear.
    QTest::newRow("point") << QByteArray("1.35") << std::optional(1.35);
    QTest::newRow("comma") << QByteArray("1,35") << std::optional(1.35);
    QTest::newRow("one decimal") << QByteArray("42.5") << std::optional(42.5);
    QTest::newRow("whole") << QByteArray("45") << std::optional(45.0);
    // Digits may be missing on one side of the separator, as in ".5" and "12.", but not on both
    // sides, as the "separator alone" row shows.
    QTest::newRow("separator first") << QByteArray(".5") << std::optional(0.5);
    QTest::newRow("separator last") << QByteArray("12.") << std::optional(12.0);
    QTest::newRow("negative") << QByteArray("-1.5") << std::optional(-1.5);
    QTest::newRow("leading blank") << QByteArray(" 1.3") << std::optional(1.3);
    QTest::newRow("empty") << QByteArray() << std::optional<double>();
    QTest::newRow("no value") << QByteArray("N/A") << std::optional<double>();
    QTest::newRow("two separators") << QByteArray("1.2.") << std::optional<double>();
    QTest::newRow("point and comma") << QByteArray("1,2.") << std::optional<double>();
    QTest::newRow("separator alone") << QByteArray(".") << std::optional<double>();
    // Exponent notation is refused even though general floating-point parsers accept it.
    QTest::newRow("exponent") << QByteArray("1e3") << std::optional<double>();
    QTest::newRow("blank after") << QByteArray("1.3 ") << std::optional<double>();
    QTest::newRow("letter") << QByteArray("4x.5") << std::optional<double>();
}

void TestTelemetryFields::decimals()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(PayloadFields::toDecimal(text), expected);
}

// Lookup compares the first matchLength characters of a payload with a code, so each code must be
// exactly that long, between 3 and 5 digits, and carry a handler to call.
void TestTelemetryFields::codesAreDigitsOfTheirMatchLength()
{
    for (const MessageEntry &entry : incomingMessages()) {
        const QByteArray code(entry.code);
        QVERIFY2(code.size() == entry.matchLength && entry.matchLength >= 3 && entry.matchLength <= 5, entry.code);
        for (const char c : code)
            QVERIFY2(c >= '0' && c <= '9', entry.code);
        QVERIFY2(entry.handler, entry.code);
    }
}

// Dispatch stops at the first entry that matches: that is the only one only
// while no code begins another.
void TestTelemetryFields::noCodeIsAPrefixOfAnother()
{
    // Entries are told apart by address, so two entries with equal codes still fail, since each
    // begins the other.
    for (const MessageEntry &a : incomingMessages()) {
        for (const MessageEntry &b : incomingMessages()) {
            if (&a != &b)
                QVERIFY2(!QByteArrayView(b.code).startsWith(QByteArrayView(a.code)),
                         qPrintable(QStringLiteral("%1 begins %2").arg(a.code, b.code)));
        }
    }
}

// For each entry: the code alone selects it, trailing data does not change the choice, and one
// character short selects nothing.
void TestTelemetryFields::payloadSelectsTheEntryOfItsCode_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("code");   // empty: no entry

    for (const MessageEntry &entry : incomingMessages()) {
        QTest::addRow("%s alone", entry.code) << QByteArray(entry.code) << QByteArray(entry.code);
        QTest::addRow("%s followed by more", entry.code) << QByteArray(entry.code) + "1x " << QByteArray(entry.code);
        QTest::addRow("%s cut short", entry.code) << QByteArray(entry.code).chopped(1) << QByteArray();
    }
    // No table code begins with "4011", so only the three characters "401" match, and the '1' is
    // left to the handler.
    QTest::newRow("only three characters select 401") << QByteArray("4011ABCDEF") << QByteArray("401");
    QTest::newRow("empty") << QByteArray() << QByteArray();
    QTest::newRow("99") << QByteArray("99") << QByteArray();
    QTest::newRow("999xyz") << QByteArray("999xyz") << QByteArray();
    // "402" alone is not a code: the 402 entries need five digits, such as "40211".
    QTest::newRow("402 alone") << QByteArray("402") << QByteArray();
    QTest::newRow("70251") << QByteArray("70251") << QByteArray();
}

void TestTelemetryFields::payloadSelectsTheEntryOfItsCode()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, code);
    // A null entry means that no code matched.
    const MessageEntry *entry = findMessage(payload);
    QCOMPARE(entry ? QByteArray(entry->code) : QByteArray(), code);
}

// The functions under test need no event loop or application object.
QTEST_APPLESS_MAIN(TestTelemetryFields)
#include "tst_telemetry_fields.moc"
