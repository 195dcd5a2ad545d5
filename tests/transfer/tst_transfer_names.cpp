// What the transfer accepts from outside before it talks to a server: the file
// name the site announces and the address written in the settings.
#include "transfer/ftp_endpoint.h"
#include "transfer/remote_name.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// The tests only parse strings, so they run without an application object.
class TestTransferNames : public QObject
{
    Q_OBJECT
private slots:
    void remoteName_data();
    void remoteName();
    void everyControlCharacterIsRefused();
    void endpoint_data();
    void endpoint();
};

void TestTransferNames::remoteName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<RemoteNameVerdict>("verdict");
    using V = RemoteNameVerdict;
    QTest::newRow("a version") << u"Z080301-1.zip"_s << V::Accepted;
    QTest::newRow("the versions sheet") << u"Fiche de Versions.txt"_s << V::Accepted;
    // Accented letters and the euro sign are accepted.
    QTest::newRow("accents of the code page") << u"Version été €.zip"_s << V::Accepted;
    QTest::newRow("dots inside a name") << u"Z08..03.zip"_s << V::Accepted;
    QTest::newRow("nothing announced yet") << QString() << V::Empty;
    QTest::newRow("climbs with ../") << u"../Z080301-1.zip"_s << V::PathSeparator;
    QTest::newRow("absolute path") << u"/etc/passwd.zip"_s << V::PathSeparator;
    QTest::newRow("backslash") << u"..\\..\\Windows\\x.zip"_s << V::PathSeparator;
    QTest::newRow("separator at the end") << u"Z080301-1/.zip"_s << V::PathSeparator;
    // A colon counts as a separator, whether it starts a resource path or follows a drive letter.
    QTest::newRow("resource path") << u":.zip"_s << V::PathSeparator;
    QTest::newRow("drive") << u"C:Z080301-1.zip"_s << V::PathSeparator;
    QTest::newRow("CR LF, a second command") << u"Z08\r\nDELE x.zip"_s << V::ControlCharacter;
    QTest::newRow("NUL") << QStringLiteral("Z08\0.zip") << V::ControlCharacter;
    // U+0081 counts as a control character.
    QTest::newRow("undefined code page byte 0x81") << u"Z08\u0081.zip"_s << V::ControlCharacter;
    QTest::newRow("DEL") << u"Z08\u007F.zip"_s << V::ControlCharacter;
    // With both a control character and a separator present, the verdict is ControlCharacter.
    QTest::newRow("control before separator") << u"\n../x"_s << V::ControlCharacter;
    // The suffix is stripped before the dot test, case-insensitively: "..zip" leaves ".", "...ZIP"
    // leaves "..".
    QTest::newRow("version '.'") << u"..zip"_s << V::DotName;
    QTest::newRow("version '..'") << u"...zip"_s << V::DotName;
    QTest::newRow("version '..', upper case suffix") << u"...ZIP"_s << V::DotName;
    QTest::newRow("dot") << u"."_s << V::DotName;
    QTest::newRow("dot dot") << u".."_s << V::DotName;
    QTest::newRow("only dots") << u"....."_s << V::DotName;
    // An empty stem in front of the suffix is accepted.
    QTest::newRow("the suffix alone") << u".zip"_s << V::Accepted;
    // 251 letters plus ".zip" make 255 characters, the longest accepted; one more gives TooLong.
    QTest::newRow("255 characters") << QString(251, u'a') + u".zip"_s << V::Accepted;
    QTest::newRow("256 characters") << QString(252, u'a') + u".zip"_s << V::TooLong;
}

void TestTransferNames::remoteName()
{
    QFETCH(QString, name);
    QFETCH(RemoteNameVerdict, verdict);
    QCOMPARE(checkRemoteName(name), verdict);
    // A refusal reason exists for every verdict but Accepted.
    QCOMPARE(refusalReason(verdict).isEmpty(), verdict == RemoteNameVerdict::Accepted);
}

void TestTransferNames::everyControlCharacterIsRefused()
{
    // Covers U+0000 to U+001F and U+007F to U+009F: at 0x20 the loop jumps to 0x7F, so 65
    // characters are checked.
    for (char16_t c = 0; c < 0xA0; ++c) {
        if (c == 0x20)
            c = 0x7F;
        QCOMPARE(checkRemoteName(u"Z08"_s + QChar(c) + u".zip"_s), RemoteNameVerdict::ControlCharacter);
    }
}

void TestTransferNames::endpoint_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("valid");
    // Without a port the endpoint gets 21.
    QTest::newRow("address alone: the standard port") << u"192.168.1.20"_s << u"192.168.1.20"_s << 21 << true;
    QTest::newRow("name alone") << u"ftp.example.org"_s << u"ftp.example.org"_s << 21 << true;
    QTest::newRow("blanks around") << u"  ftp.example.org "_s << u"ftp.example.org"_s << 21 << true;
    QTest::newRow("host:port") << u"127.0.0.1:2121"_s << u"127.0.0.1"_s << 2121 << true;
    // The brackets around an IPv6 address are left out of the host.
    QTest::newRow("[v6]:port") << u"[::1]:2121"_s << u"::1"_s << 2121 << true;
    QTest::newRow("[v6]") << u"[fe80::1]"_s << u"fe80::1"_s << 21 << true;
    // Unbracketed text with several colons is taken whole as an address, not as host and port.
    QTest::newRow("bare v6 is an address") << u"2001:db8::7"_s << u"2001:db8::7"_s << 21 << true;
    QTest::newRow("highest port") << u"h:65535"_s << u"h"_s << 65535 << true;
    // For invalid rows the host and port columns are not checked, only that a problem is given.
    QTest::newRow("empty") << QString() << QString() << 21 << false;
    QTest::newRow("port zero") << u"h:0"_s << QString() << 21 << false;
    QTest::newRow("port too high") << u"h:65536"_s << QString() << 21 << false;
    QTest::newRow("port not a number") << u"h:ftp"_s << QString() << 21 << false;
    // A sign in front of the port is refused even though the number is in range.
    QTest::newRow("signed port") << u"h:+21"_s << QString() << 21 << false;
    QTest::newRow("colon without port") << u"h:"_s << QString() << 21 << false;
    QTest::newRow("port without host") << u":2121"_s << QString() << 21 << false;
    QTest::newRow("unclosed bracket") << u"[::1:2121"_s << QString() << 21 << false;
    QTest::newRow("text after bracket") << u"[::1]2121"_s << QString() << 21 << false;
    QTest::newRow("CR LF and a command") << u"127.0.0.1\r\nDELE x"_s << QString() << 21 << false;
    QTest::newRow("NUL cutting the name") << QStringLiteral("127.0.0.1\0.evil") << QString() << 21 << false;
    QTest::newRow("blank inside") << u"ftp example.org"_s << QString() << 21 << false;
    QTest::newRow("tab before the port") << u"h\t:21"_s << QString() << 21 << false;
    // A control character inside the brackets is refused too.
    QTest::newRow("control inside brackets") << u"[::1\u0085]:21"_s << QString() << 21 << false;
}

void TestTransferNames::endpoint()
{
    QFETCH(QString, text);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(bool, valid);
    const FtpEndpoint endpoint = FtpEndpoint::parse(text);
    QCOMPARE(endpoint.isValid(), valid);
    if (valid) {
        QCOMPARE(endpoint.host, host);
        QCOMPARE(int(endpoint.port), port);
    } else {
        QVERIFY(!endpoint.problem.isEmpty());
    }
}

QTEST_APPLESS_MAIN(TestTransferNames)
#include "tst_transfer_names.moc"
