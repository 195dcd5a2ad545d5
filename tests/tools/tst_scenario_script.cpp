#include "tools/site_simulator/scenario_script.h"

#include <QDir>
#include <QFile>
#include <QTest>

using Kind = ScenarioStep::Kind;

// Lets ScenarioStep be used as a QTest data column type.
Q_DECLARE_METATYPE(ScenarioStep)

namespace QTest {
// QTest calls this to print a step when a comparison fails; bytes are shown as blank-separated hex
// so control bytes stay readable, and QTest frees the qstrdup copy.
template <>
char *toString(const ScenarioStep &step)
{
    return qstrdup(QStringLiteral("{kind %1, ms %2, bytes %3, line %4}")
                       .arg(int(step.kind))
                       .arg(step.milliseconds)
                       .arg(QString::fromLatin1(step.bytes.toHex(' ')))
                       .arg(step.line)
                       .toUtf8()
                       .constData());
}
} // namespace QTest

namespace {

// Builds an expected step; line counts from 1 as the parser does, and arguments the kind does not
// use stay empty or zero.
ScenarioStep step(Kind kind, int line, QByteArray bytes = {}, int milliseconds = 0)
{
    return ScenarioStep{kind, milliseconds, std::move(bytes), line};
}

} // namespace

class ScenarioScriptTest : public QObject
{
    Q_OBJECT

private slots:
    void readsEachStep_data();
    void readsEachStep();
    void refusesBadLines_data();
    void refusesBadLines();
    void refusesAnOversizedScript();
    void shippedScenariosAreValid();
};

void ScenarioScriptTest::readsEachStep_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<ScenarioStep>>("steps");

    // Each step records its own line; raw 0203 gives the two bytes 02 and 03.
    QTest::newRow("every kind") << QByteArray("wait 250\nsend 40221\nraw 0203\nexpect 1051\nclose\nreset\n")
                                << QList<ScenarioStep>{step(Kind::Wait, 1, {}, 250), step(Kind::Send, 2, "40221"),
                                                       step(Kind::Raw, 3, "\x02\x03"),
                                                       step(Kind::Expect, 4, "1051"), step(Kind::Close, 5),
                                                       step(Kind::Reset, 6)};
    // Only the one blank after the keyword is dropped; everything after it, trailing blanks
    // included, is payload.
    QTest::newRow("send keeps trailing and inner blanks")
        << QByteArray("send 301F1ABC   Bonjour  \nexpect 103F1ABC  ")
        << QList<ScenarioStep>{step(Kind::Send, 1, "301F1ABC   Bonjour  "), step(Kind::Expect, 2, "103F1ABC  ")};
    // A bare keyword and a keyword followed by one blank both give an empty payload.
    QTest::newRow("send of an empty payload") << QByteArray("send\nsend ")
                                              << QList<ScenarioStep>{step(Kind::Send, 1), step(Kind::Send, 2)};
    // The script is read as UTF-8 and payloads are re-encoded as Windows-1252, so é becomes the
    // single byte E9 and € becomes 80.
    QTest::newRow("UTF-8 text goes out as Windows-1252")
        << QByteArray("send 301F1ABC Réception €")
        << QList<ScenarioStep>{step(Kind::Send, 1, "301F1ABC R\xE9" "ception \x80")};
    // Blanks or tabs may separate hex pairs, and hex digits may be in either case.
    QTest::newRow("hex with blanks between pairs, either case")
        << QByteArray("raw 02 30 31\t32 ff FE\n")
        << QList<ScenarioStep>{step(Kind::Raw, 1, "\x02" "012\xFF\xFE")};
    QTest::newRow("comments, blank lines, indentation and CRLF count as lines")
        << QByteArray("# a scenario\r\n\r\n   \n  wait 0\r\n\t# indented comment\nclose  \n")
        << QList<ScenarioStep>{step(Kind::Wait, 4), step(Kind::Close, 6)};
    // A leading UTF-8 byte order mark is skipped, not read as part of the keyword.
    QTest::newRow("byte order mark")
        << QByteArray("\xEF\xBB\xBFwait 1") << QList<ScenarioStep>{step(Kind::Wait, 1, {}, 1)};
    // 3600000 ms is one hour, the largest wait accepted.
    QTest::newRow("one hour is the longest wait")
        << QByteArray("wait 3600000") << QList<ScenarioStep>{step(Kind::Wait, 1, {}, 3600000)};
    // 999 bytes is accepted; the refused rows show that 1000 is not.
    QTest::newRow("the longest payload a frame takes")
        << (QByteArray("send ") + QByteArray(999, 'x'))
        << QList<ScenarioStep>{step(Kind::Send, 1, QByteArray(999, 'x'))};
    // Empty text is a success with no steps.
    QTest::newRow("empty script") << QByteArray() << QList<ScenarioStep>{};
}

void ScenarioScriptTest::readsEachStep()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<ScenarioStep>, steps);

    const ScenarioParse parsed = ScenarioScript::parse(text);
    QVERIFY2(parsed.ok(), qPrintable(parsed.error));
    QCOMPARE(parsed.steps, steps);
}

void ScenarioScriptTest::refusesBadLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");

    // Errors report the line of the first bad line, counting blank lines too.
    QTest::newRow("unknown keyword") << QByteArray("wait 1\n\nsleep 5\n") << 3;
    QTest::newRow("keywords are case-sensitive") << QByteArray("Send 40221") << 1;
    // Without a blank after it, "send40221" is read as an unknown keyword.
    QTest::newRow("keyword glued to its argument") << QByteArray("# x\nsend40221") << 2;
    QTest::newRow("wait without a number") << QByteArray("wait") << 1;
    QTest::newRow("wait with a word") << QByteArray("wait soon") << 1;
    QTest::newRow("negative wait") << QByteArray("wait -5") << 1;
    QTest::newRow("wait over one hour") << QByteArray("close\nwait 3600001") << 2;
    // A number too large for an int must be refused, not wrapped.
    QTest::newRow("wait with a huge number") << QByteArray("wait 99999999999999999999999") << 1;
    QTest::newRow("raw without bytes") << QByteArray("raw  ") << 1;
    QTest::newRow("raw with an odd digit") << QByteArray("raw 020") << 1;
    // Blanks may stand between hex pairs but never inside one.
    QTest::newRow("raw with a pair split by a blank") << QByteArray("raw 0 2") << 1;
    QTest::newRow("raw with a non-hex digit") << QByteArray("raw 0G") << 1;
    QTest::newRow("close with an argument") << QByteArray("close now") << 1;
    QTest::newRow("reset with an argument") << QByteArray("\r\nreset 1") << 2;
    QTest::newRow("character outside Windows-1252") << QByteArray("send 301F1ABC \xE2\x98\x83") << 1;
    QTest::newRow("payload too long for a frame") << (QByteArray("expect ") + QByteArray(1000, 'x')) << 1;
    QTest::newRow("not UTF-8") << QByteArray("wait 1\nwait 2\nsend \xFF\xFE") << 3;
}

void ScenarioScriptTest::refusesBadLines()
{
    QFETCH(QByteArray, text);
    QFETCH(int, line);

    const ScenarioParse parsed = ScenarioScript::parse(text);
    QVERIFY(!parsed.ok());
    QCOMPARE(parsed.errorLine, line);
    // A failed parse also drops the steps read before the bad line.
    QVERIFY(parsed.steps.isEmpty());
}

void ScenarioScriptTest::refusesAnOversizedScript()
{
    QByteArray text;
    // Pads past MaxSize with comment lines, which would be valid if the text were shorter, so only
    // the size can cause the refusal.
    while (text.size() <= ScenarioScript::MaxSize)
        text += "# padding padding padding padding padding padding\n";
    const ScenarioParse parsed = ScenarioScript::parse(text);
    QVERIFY(!parsed.ok());
    // A size error belongs to no line and reports 0.
    QCOMPARE(parsed.errorLine, 0);

    // Cutting to MaxSize - 10 may split a comment line, which is still a comment; adding "\nclose"
    // gives MaxSize - 4 bytes, which is under the limit and parses.
    text.truncate(ScenarioScript::MaxSize - 10);
    text += "\nclose";
    QVERIFY(ScenarioScript::parse(text).ok());
}

void ScenarioScriptTest::shippedScenariosAreValid()
{
    // SCENARIO_DIRECTORY must expand to a string literal, as QStringLiteral requires.
    const QDir directory(QStringLiteral(SCENARIO_DIRECTORY));
    const QStringList names = directory.entryList({QStringLiteral("*.scenario")}, QDir::Files);
    // An empty directory would pass the loop without checking anything, so at least one file is
    // required.
    QVERIFY(!names.isEmpty());
    for (const QString &name : names) {
        QFile file(directory.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const ScenarioParse parsed = ScenarioScript::parse(file.readAll());
        // The message names the file, the line and the parser's error, so a broken scenario can be
        // found at once.
        const QString where = QStringLiteral("%1:%2: %3").arg(name).arg(parsed.errorLine).arg(parsed.error);
        QVERIFY2(parsed.ok(), qPrintable(where));
        // A file holding only comments would parse but play nothing, so it is refused here.
        QVERIFY(!parsed.steps.isEmpty());
    }
}

QTEST_APPLESS_MAIN(ScenarioScriptTest)
#include "tst_scenario_script.moc"
