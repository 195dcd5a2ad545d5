/*
 * Checks the mapping from a machine name to processor text, and that LinuxSystemInfo answers for
 * the running machine with the user name taken from the account database.
 */
#include "common/linux_system_info.h"

#include <QTest>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

class SystemInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void processorText_data();
    void processorText();
    void answersForThisMachine();
};

void SystemInfoTest::processorText_data()
{
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("text");

    // Both spellings of the 64-bit x86 name give the same text.
    QTest::newRow("x86_64") << u"x86_64"_s << u"8664"_s;
    QTest::newRow("amd64") << u"amd64"_s << u"8664"_s;
    QTest::newRow("i386") << u"i386"_s << u"Intel 386"_s;
    QTest::newRow("i486") << u"i486"_s << u"Intel 486"_s;
    QTest::newRow("i586") << u"i586"_s << u"Intel Pentium"_s;
    QTest::newRow("i686") << u"i686"_s << u"Intel Pentium"_s;
    QTest::newRow("aarch64") << u"aarch64"_s << u"aarch64"_s;
    QTest::newRow("riscv64") << u"riscv64"_s << u"riscv64"_s;
    // Matching is exact: an upper-case name matches no row and passes through unchanged, as other
    // unknown names do.
    QTest::newRow("case matters") << u"X86_64"_s << u"X86_64"_s;
    // An empty name gives empty text.
    QTest::newRow("empty") << QString() << QString();
}

void SystemInfoTest::processorText()
{
    QFETCH(QString, machine);
    QFETCH(QString, text);

    QCOMPARE(processorTextForMachine(machine), text);
}

void SystemInfoTest::answersForThisMachine()
{
    // The account database decides, whatever the environment claims.
    qputenv("USER", "quelqu-un-d-autre");
    qputenv("LOGNAME", "quelqu-un-d-autre");

    const LinuxSystemInfo info;
    QVERIFY(!info.computerName().isEmpty());
    QVERIFY(!info.registeredOwner().isEmpty());
    QVERIFY(!info.processorText().isEmpty());

    const passwd *account = getpwuid(geteuid());
    QVERIFY(account != nullptr);
    QCOMPARE(info.userName(), QString::fromLocal8Bit(account->pw_name));
    QVERIFY(!info.registeredOwner().contains(u','));
}

QTEST_GUILESS_MAIN(SystemInfoTest)
#include "tst_system_info.moc"
