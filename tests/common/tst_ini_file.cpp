/*
 * Checks IniFile against exact bytes. Lookups ignore case and surrounding blanks, and
 * serialization keeps unknown lines and spacing but writes CRLF breaks. New keys and sections must
 * land in the right place, and setValue must replace line breaks and control characters. Other
 * tests pin down whether a file is read as Windows-1252, UTF-8 or UTF-8 with a byte order mark,
 * even when its last character was cut off, and check that writes keep that encoding. The rest
 * cover saving through a gate callback that can abort before the file is replaced, and how load
 * and read treat missing, oversized, binary and non-regular files.
 */
#include "common/ini_file.h"
#include "common/windows1252.h"
#include "tests/support/file_contents.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class IniFileTest : public QObject
{
    Q_OBJECT

private slots:
    void findsValues_data();
    void findsValues();
    void readsEveryLineEnding_data();
    void readsEveryLineEnding();
    void keepsWhatItDoesNotKnow();
    void placesNewKeysAndSections();
    void lineBreaksCannotInjectLines();
    void keepsTheEncodingItRead_data();
    void keepsTheEncodingItRead();
    void windows1252RoundTripsEveryByte();
    void unrepresentableCharacterBecomesQuestionMark_data();
    void unrepresentableCharacterBecomesQuestionMark();
    void fileCutInItsLastCharacter_data();
    void fileCutInItsLastCharacter();
    void interruptedSaveLeavesOldFileWhole();
    void saveReportsFailure();
    void unusableFilesReadAsEmpty();
    void readTellsWholeFromUnreadable_data();
    void readTellsWholeFromUnreadable();
};

void IniFileTest::findsValues_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");

    // Section and key match regardless of case, accented capitals included, so "GÉNÉRAL" finds "[
    // Général ]".
    QTest::newRow("exact") << u"Général"_s << u"Indicatif"_s << true << u"F1ABC"_s;
    QTest::newRow("upper-case accents") << u"GÉNÉRAL"_s << u"INDICATIF"_s << true << u"F1ABC"_s;
    // Names are trimmed, so " Email " finds the line "  Email  =". The blanks inside the header's
    // brackets are ignored too.
    QTest::newRow("blanks around names") << u"Général"_s << u" Email "_s << true << u"a@b.fr"_s;
    // Values are neither trimmed nor unquoted: the text after '=' comes back exactly, quotes and
    // blanks included.
    QTest::newRow("value kept as written") << u"Général"_s << u"Locator"_s << true
                                           << u" \"JN03\"  "_s;
    // The key is found with an empty value, which value() must return instead of the default.
    QTest::newRow("empty value") << u"Général"_s << u"Prenom"_s << true << QString();
    // Of two keys differing only in case, the first one, "Bip=0", wins.
    QTest::newRow("first of two keys") << u"Système"_s << u"Bip"_s << true << u"0"_s;
    // "[SYSTÈME]" continues the section "[Système]", so its keys are found under that name.
    QTest::newRow("repeated section") << u"Système"_s << u"Autre"_s << true << u"2"_s;
    // A key before any header belongs to no section, not even to the empty name.
    QTest::newRow("key above every section") << QString() << u"Orphelin"_s << false << QString();
    QTest::newRow("comment is no key") << u"Général"_s << u";Note"_s << false << QString();
    // "[Cassé" lacks its closing bracket, so it opens no section and X=1 is never under "Cassé".
    QTest::newRow("unclosed header is no section") << u"Cassé"_s << u"X"_s << false << QString();
    QTest::newRow("key of another section") << u"Système"_s << u"Indicatif"_s << false
                                            << QString();
}

void IniFileTest::findsValues()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(bool, found);
    QFETCH(QString, value);

    // The text is encoded to Windows-1252 bytes before parsing, so the accented names go through
    // that decoding.
    const IniFile file = IniFile::parse(toWindows1252(QString::fromUtf16(
        u"Orphelin=1\r\n"
        u"[ Général ]\r\n"
        u";Note=commentaire\r\n"
        u"Indicatif=F1ABC\r\n"
        u"  Email  =a@b.fr\r\n"
        u"Locator= \"JN03\"  \r\n"
        u"Prenom=\r\n"
        u"[Système]\r\n"
        u"Bip=0\r\n"
        u"bip=1\r\n"
        u"[Cassé\r\n"
        u"X=1\r\n"
        u"[SYSTÈME]\r\n"
        u"Autre=2\r\n")));

    // Starting wasFound at the opposite of the expected answer proves that value() writes it both
    // when the key is found and when it is not.
    bool wasFound = !found;
    // A missing key returns the default "défaut". A found key returns its value, even when that
    // value is empty.
    QCOMPARE(file.value(section, key, u"défaut"_s, &wasFound), found ? value : u"défaut"_s);
    QCOMPARE(wasFound, found);
    QCOMPARE(file.contains(section, key), found);
}

void IniFileTest::readsEveryLineEnding_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("CRLF") << QByteArray("[S]\r\na=1\r\n\r\nb=2\r\n");
    QTest::newRow("LF") << QByteArray("[S]\na=1\n\nb=2\n");
    QTest::newRow("CR") << QByteArray("[S]\ra=1\r\rb=2\r");
    // "\r\n" counts as one break and the lone "\r" after it as another, so this row gives the
    // lines "[S]", "a=1", "" and "b=2", like the other rows.
    QTest::newRow("mixed, no final break") << QByteArray("[S]\na=1\r\n\rb=2");
}

void IniFileTest::readsEveryLineEnding()
{
    QFETCH(QByteArray, bytes);

    const IniFile file = IniFile::parse(bytes);
    QCOMPARE(file.value(u"S"_s, u"a"_s), u"1"_s);
    QCOMPARE(file.value(u"S"_s, u"b"_s), u"2"_s);
    // Every ending is rewritten as CRLF, the blank line is kept, and a final break is added.
    QCOMPARE(file.serialize(), QByteArray("[S]\r\na=1\r\n\r\nb=2\r\n"));
}

void IniFileTest::keepsWhatItDoesNotKnow()
{
    const QByteArray original = "; en-tête\r\n"
                                "\r\n"
                                "[Inconnue]\r\n"
                                "  Clé Bizarre = valeur  \r\n"
                                "ligne sans signe égal\r\n"
                                "[Général]\r\n"
                                "  Indicatif = F1ABC\r\n"
                                "Autre=x\r\n";
    IniFile file = IniFile::parse(toWindows1252(QString::fromUtf8(original)));
    // An untouched file serializes byte for byte as it was read, including the comment, the blank
    // line, the unknown section and the line without '='.
    QCOMPARE(file.serialize(), toWindows1252(QString::fromUtf8(original)));

    // A new value goes in place and keeps the spacing before it.
    file.setValue(u"général"_s, u"indicatif"_s, u"F4XYZ "_s);
    QByteArray expected = original;
    // Only the text after '=' is replaced. The leading blanks and " =" stay, and the old value's
    // leading blank goes with the old value.
    expected.replace("  Indicatif = F1ABC", "  Indicatif =F4XYZ ");
    QCOMPARE(file.serialize(), toWindows1252(QString::fromUtf8(expected)));
}

void IniFileTest::placesNewKeysAndSections()
{
    IniFile file = IniFile::parse("[A]\r\n"
                                  "a1=1\r\n"
                                  "\r\n"
                                  "; about B\r\n"
                                  "[B]\r\n"
                                  "[A]\r\n"
                                  "a2=2\r\n");
    // "a" matches the first [A] block. The key goes right after a1=1, ahead of the blank line and
    // the comment before [B], and not into the repeated [A].
    file.setValue(u"a"_s, u"new"_s, u"x"_s);
    // A section without keys gets its first key straight after its header.
    file.setValue(u"B"_s, u"b1"_s, u"y"_s);
    // A section not yet in the file is appended at the end with its header. The empty value that
    // follows is still written, as "c2=".
    file.setValue(u"C"_s, u"c1"_s, u"z"_s);
    file.setValue(u"C"_s, u"c2"_s, QString());

    QCOMPARE(file.serialize(), QByteArray("[A]\r\n"
                                          "a1=1\r\n"
                                          "new=x\r\n"
                                          "\r\n"
                                          "; about B\r\n"
                                          "[B]\r\n"
                                          "b1=y\r\n"
                                          "[A]\r\n"
                                          "a2=2\r\n"
                                          "[C]\r\n"
                                          "c1=z\r\n"
                                          "c2=\r\n"));
    // An empty IniFile serializes to no bytes, not even a line break.
    QCOMPARE(IniFile().serialize(), QByteArray());
}

void IniFileTest::lineBreaksCannotInjectLines()
{
    IniFile file;
    // Each line-break character becomes a space, so "a\r\n[Evil]\nx=1" reads back as "a  [Evil]
    // x=1", with two spaces for the CRLF. Section and key names get the same treatment.
    file.setValue(u"S"_s, u"k"_s, u"a\r\n[Evil]\nx=1"_s);
    file.setValue(u"S\n[T]"_s, u"k\r"_s, u"b"_s);

    const IniFile reread = IniFile::parse(file.serialize());
    QCOMPARE(reread.value(u"S"_s, u"k"_s), u"a  [Evil] x=1"_s);
    QVERIFY(!reread.contains(u"Evil"_s, u"x"_s));
    // The key "k\r" became "k ", which still finds "k" because names are trimmed.
    QCOMPARE(reread.value(u"S [T]"_s, u"k"_s), u"b"_s);
    // The four lines are "[S]", "k=a  [Evil] x=1", "[S [T]]" and "k =b".
    QCOMPARE(file.serialize().count("\r\n"), 4);

    // Nor can any other control character make a file that reads as not text.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"ControleVemor.ini"_s);
    // QStringLiteral takes its length from the literal, so the NUL stays in the value. ESC and NUL
    // each become a space, and the tab is kept.
    file.setValue(u"S"_s, u"k"_s, QStringLiteral("a\x1B[31m\0b\tc"));
    QVERIFY(file.save(path));
    const IniFile::ReadResult read = IniFile::read(path);
    QCOMPARE(read.outcome, IniFile::ReadOutcome::Whole);
    QCOMPARE(read.file.value(u"S"_s, u"k"_s), QStringLiteral("a [31m b\tc"));
}

void IniFileTest::keepsTheEncodingItRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<IniFile::Encoding>("encoding");

    QTest::newRow("Windows-1252 accents")
        << QByteArray("[G\xE9n\xE9ral]\r\nk=\x80\r\n") << IniFile::Encoding::Windows1252;
    // Pure ASCII shows no sign of UTF-8, so it counts as Windows-1252.
    QTest::newRow("plain ASCII") << QByteArray("[G]\r\nk=v\r\n") << IniFile::Encoding::Windows1252;
    QTest::newRow("UTF-8 accents")
        << QByteArray("[G\xC3\xA9n\xC3\xA9ral]\r\nk=\xE2\x82\xAC\r\n") << IniFile::Encoding::Utf8;
    // One byte that breaks UTF-8 makes the whole file Windows-1252, even though its other
    // sequences are valid UTF-8.
    QTest::newRow("invalid UTF-8 is Windows-1252")
        << QByteArray("[G\xC3\xA9n\xE9ral]\r\nk=\xE2\x82\xAC\r\n") << IniFile::Encoding::Windows1252;
    QTest::newRow("UTF-8 with byte order mark")
        << QByteArray("\xEF\xBB\xBF[G\xC3\xA9n\xC3\xA9ral]\r\nk=\xE2\x82\xAC\r\n")
        << IniFile::Encoding::Utf8WithBom;
    // A byte order mark alone decides the encoding, even with no byte above 0x7F.
    QTest::newRow("byte order mark, ASCII only")
        << QByteArray("\xEF\xBB\xBF[G]\r\nk=v\r\n") << IniFile::Encoding::Utf8WithBom;
    // Both marks survive: the round trip below must write them back unchanged.
    QTest::newRow("two byte order marks")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF; note\r\n[G]\r\nk=v\r\n") << IniFile::Encoding::Utf8WithBom;
}

void IniFileTest::keepsTheEncodingItRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(IniFile::Encoding, encoding);

    IniFile file = IniFile::parse(bytes);
    QCOMPARE(file.encoding(), encoding);
    // Unchanged content serializes to the input bytes exactly.
    QCOMPARE(file.serialize(), bytes);

    // Whatever it was read as, a new accented value is written the same way.
    file.setValue(u"G"_s, u"ajout"_s, u"Entrée"_s);
    const QByteArray saved = file.serialize();
    // "é" is 0xE9 in Windows-1252 and 0xC3 0xA9 in UTF-8. The literal is split after \xE9 because
    // "\xE9e" would read as a single hex escape.
    const QByteArray accented = encoding == IniFile::Encoding::Windows1252
                                    ? QByteArray("ajout=Entr\xE9" "e\r\n")
                                    : QByteArray("ajout=Entr\xC3\xA9" "e\r\n");
    QVERIFY2(saved.contains(accented), saved.constData());
    // The saved bytes must be detected the same way again. In the ASCII row, the new lone 0xE9 is
    // not valid UTF-8, so the file stays Windows-1252.
    QCOMPARE(IniFile::parse(saved).encoding(), encoding);
}

void IniFileTest::windows1252RoundTripsEveryByte()
{
    QByteArray everyByte;
    for (int value = 0; value < 256; ++value)
        everyByte.append(static_cast<char>(value));

    const QString text = fromWindows1252(everyByte);
    // Each byte maps to one character and back, so even the bytes the code page leaves unassigned
    // must decode to characters that encode to the same byte.
    QCOMPARE(text.size(), 256);
    // Bytes 0x80 to 0x9F differ from Latin-1: 0x80 is the euro sign and 0x9F is U+0178. 0xE9 is é,
    // as in Latin-1.
    QCOMPARE(text[0x80], QChar(0x20AC));
    QCOMPARE(text[0x9F], QChar(0x0178));
    QCOMPARE(text[0xE9], QChar(0x00E9));
    QCOMPARE(toWindows1252(text), everyByte);
}

void IniFileTest::unrepresentableCharacterBecomesQuestionMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("Latin-1 letter") << u"é"_s << QByteArray("\xE9");
    QTest::newRow("euro sign") << u"€"_s << QByteArray("\x80");
    QTest::newRow("ligature") << u"Œ"_s << QByteArray("\x8C");
    // A character the code page lacks becomes a single '?', and its neighbours are kept.
    QTest::newRow("CJK") << u"F日1"_s << QByteArray("F?1");
    // A surrogate pair is one character and gives one '?', not two.
    QTest::newRow("outside the BMP, one character") << u"a😀b"_s << QByteArray("a?b");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
    // U+0100 is outside Windows-1252 and must come out as '?'.
    QTest::newRow("Qt's substitute byte is never written") << u"\u0100"_s << QByteArray("?");
}

void IniFileTest::unrepresentableCharacterBecomesQuestionMark()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    IniFile file;
    file.setValue(u"S"_s, u"k"_s, text);
    // A new file holds only the new section: the header and the key line, each followed by CRLF.
    QCOMPARE(file.serialize(), "[S]\r\nk=" + bytes + "\r\n");
}

void IniFileTest::fileCutInItsLastCharacter_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<IniFile::Encoding>("encoding");
    QTest::addColumn<QString>("note");

    const QByteArray utf8 = "[G\xC3\xA9n\xC3\xA9ral]\r\nNote=";
    // The trailing lead byte 0xC3 is dropped, and the rest still reads as UTF-8, giving "ét".
    QTest::newRow("two-byte character, first byte") << utf8 + "\xC3\xA9t\xC3" << IniFile::Encoding::Utf8 << u"ét"_s;
    QTest::newRow("three-byte character, one byte") << utf8 + "x\xE2" << IniFile::Encoding::Utf8 << u"x"_s;
    QTest::newRow("three-byte character, two bytes") << utf8 + "x\xE2\x82" << IniFile::Encoding::Utf8 << u"x"_s;
    // All three bytes of the cut four-byte sequence are dropped together, leaving "x".
    QTest::newRow("four-byte character, three bytes")
        << utf8 + "x\xF0\x9F\x98" << IniFile::Encoding::Utf8 << u"x"_s;
    QTest::newRow("with byte order mark") << "\xEF\xBB\xBF" + utf8 + "x\xE2\x82"
                                          << IniFile::Encoding::Utf8WithBom << u"x"_s;
    QTest::newRow("whole last character") << utf8 + "x\xE2\x82\xAC" << IniFile::Encoding::Utf8 << u"x€"_s;
    // A lone lead byte is a Windows-1252 letter when nothing else is UTF-8.
    QTest::newRow("Windows-1252 ending in a letter")
        << QByteArray("[G]\r\nNote=Andr\xE9") << IniFile::Encoding::Windows1252 << u"André"_s;
    // Two 0xE9 bytes in a row are not valid UTF-8 either, so both read as é.
    QTest::newRow("Windows-1252 ending in two letters")
        << QByteArray("[G]\r\nNote=\xE9\xE9") << IniFile::Encoding::Windows1252 << u"éé"_s;
}

// A crash while the file was written leaves it cut anywhere; the encoding it
// was in must survive, or every accent of the file would be rewritten wrong.
void IniFileTest::fileCutInItsLastCharacter()
{
    QFETCH(QByteArray, bytes);
    QFETCH(IniFile::Encoding, encoding);
    QFETCH(QString, note);

    const IniFile file = IniFile::parse(bytes);
    QCOMPARE(file.encoding(), encoding);
    // The Windows-1252 rows use [G], while the UTF-8 rows decode their header to "Général".
    const QString section = encoding == IniFile::Encoding::Windows1252 ? u"G"_s : u"Général"_s;
    QCOMPARE(file.value(section, u"Note"_s), note);
}

void IniFileTest::interruptedSaveLeavesOldFileWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"ControleVemor.ini"_s);
    // The 0xE9 bytes make the old file read as Windows-1252.
    const QByteArray old = "[G\xE9n\xE9ral]\r\nIndicatif=F1ABC\r\n; fin\r\n";
    QVERIFY(writeFile(path, old));

    IniFile file = IniFile::load(path);
    file.setValue(u"Général"_s, u"Indicatif"_s, u"F4XYZ"_s);

    // The new content is complete when the gate is reached, yet the file still
    // holds the old one: it was written somewhere else.
    QByteArray atGate;
    // The gate runs once the new content is fully written. Returning false aborts the save before
    // the file at path is replaced.
    const bool saved = file.save(path, [&] {
        atGate = readFile(path);
        return false;
    });
    QVERIFY(!saved);
    // At the gate the path still holds the old bytes.
    QCOMPARE(atGate, old);
    QCOMPARE(readFile(path), old);
    // The aborted save leaves no extra file in the directory.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"ControleVemor.ini"_s});

    QVERIFY(file.save(path));
    // Without a gate, save replaces the file with exactly what serialize() returns.
    QCOMPARE(readFile(path), file.serialize());
}

void IniFileTest::saveReportsFailure()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString notADirectory = dir.filePath(u"fichier"_s);
    QVERIFY(writeFile(notADirectory, "x"));

    IniFile file;
    file.setValue(u"S"_s, u"k"_s, u"v"_s);
    // A path under a regular file cannot be created, and a path naming a directory cannot be
    // replaced, so save returns false for both.
    QVERIFY(!file.save(notADirectory + u"/ControleVemor.ini"_s));
    QVERIFY(!file.save(dir.path()));
    // The failed saves leave the regular file in the way unchanged.
    QCOMPARE(readFile(notADirectory), QByteArray("x"));
}

void IniFileTest::unusableFilesReadAsEmpty()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // load turns a missing file or a directory into an empty IniFile, not an error.
    QCOMPARE(IniFile::load(dir.filePath(u"absent.ini"_s)).serialize(), QByteArray());
    QCOMPARE(IniFile::load(dir.path()).serialize(), QByteArray());
    // /dev/zero is tried only where it exists, and it never reaches an end of file.
    if (QFile::exists(u"/dev/zero"_s))
        QCOMPARE(IniFile::load(u"/dev/zero"_s).serialize(), QByteArray());

    const QByteArray section = "[S]\r\nk=v\r\n";
    const QString atLimit = dir.filePath(u"limite.ini"_s);
    // This file is exactly maxFileSize bytes, section included, and it still loads.
    QVERIFY(writeFile(atLimit, section + QByteArray(IniFile::maxFileSize - section.size(), ';')));
    QCOMPARE(IniFile::load(atLimit).value(u"S"_s, u"k"_s), u"v"_s);

    const QString tooLarge = dir.filePath(u"enorme.ini"_s);
    // This file is the 10-byte section plus maxFileSize, which is over the limit, and the whole
    // file is dropped rather than read up to the limit.
    QVERIFY(writeFile(tooLarge, section + QByteArray(IniFile::maxFileSize, ';')));
    QVERIFY(!IniFile::load(tooLarge).contains(u"S"_s, u"k"_s));

    // Binary junk parses to something, without a crash, and lookups still work.
    QByteArray junk;
    // The bytes follow a fixed formula, so every run parses the same junk.
    for (int i = 0; i < 64 * 1024; ++i)
        junk.append(static_cast<char>((i * 7919) ^ (i >> 3)));
    IniFile parsed = IniFile::parse(junk);
    parsed.setValue(u"S"_s, u"k"_s, u"v"_s);
    // After parsing junk, a newly set value still survives a serialize and reparse.
    QCOMPARE(IniFile::parse(parsed.serialize()).value(u"S"_s, u"k"_s), u"v"_s);
}

void IniFileTest::readTellsWholeFromUnreadable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<IniFile::ReadOutcome>("outcome");
    QTest::addColumn<QString>("problem");

    using O = IniFile::ReadOutcome;
    // A missing file and a path under a regular file both count as Missing, with no problem text.
    QTest::newRow("absent") << u"absent"_s << O::Missing << QString();
    QTest::newRow("under a file") << u"under a file"_s << O::Missing << QString();
    QTest::newRow("text") << u"text"_s << O::Whole << QString();
    // Tab, form feed and vertical tab count as layout, not as binary.
    QTest::newRow("tab, form feed, vertical tab") << u"layout"_s << O::Whole << QString();
    QTest::newRow("last line cut") << u"cut"_s << O::Whole << QString();
    QTest::newRow("empty") << u"empty"_s << O::Whole << QString();
    QTest::newRow("at the size limit") << u"at limit"_s << O::Whole << QString();
    // One byte past maxFileSize is enough to make the file Unreadable.
    QTest::newRow("one byte over the limit") << u"over limit"_s << O::Unreadable << u"larger than"_s;
    QTest::newRow("100 MB") << u"huge"_s << O::Unreadable << u"larger than"_s;
    QTest::newRow("NUL byte") << u"nul"_s << O::Unreadable << u"not a text file"_s;
    QTest::newRow("escape byte") << u"escape"_s << O::Unreadable << u"not a text file"_s;
    QTest::newRow("random bytes") << u"random"_s << O::Unreadable << u"not a text file"_s;
    // UTF-16 stores each ASCII character with a zero byte, so the file does not read as text.
    QTest::newRow("UTF-16") << u"utf16"_s << O::Unreadable << u"not a text file"_s;
    // Behind a byte order mark, bytes that break UTF-8 make the file Unreadable, where an unmarked
    // file falls back to Windows-1252.
    QTest::newRow("marked UTF-8, not UTF-8") << u"bad utf8"_s << O::Unreadable << u"not UTF-8"_s;
    QTest::newRow("marked UTF-8, last character cut") << u"cut utf8"_s << O::Whole << QString();
    QTest::newRow("directory") << u"directory"_s << O::Unreadable << u"not a regular file"_s;
    // Under POSIX, a plain open for reading of a FIFO with no writer blocks until a writer
    // appears; this row expects Unreadable instead.
    QTest::newRow("named pipe, no writer") << u"fifo"_s << O::Unreadable << u"not a regular file"_s;
    // An empty expected problem matches any text, since contains() of an empty string is true.
    // Only a non-empty message is required.
    QTest::newRow("dangling link") << u"dangling"_s << O::Unreadable << QString();
    // The link is followed to a regular text file.
    QTest::newRow("link to a text file") << u"link"_s << O::Whole << QString();
}

void IniFileTest::readTellsWholeFromUnreadable()
{
    QFETCH(QString, kind);
    QFETCH(IniFile::ReadOutcome, outcome);
    QFETCH(QString, problem);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString path = dir.filePath(u"ControleVemor.ini"_s);
    const QByteArray text = "[S]\r\nk=v\r\n";
    if (kind == u"under a file") {
        QVERIFY(writeFile(dir.filePath(u"fichier"_s), "x"));
        path = dir.filePath(u"fichier/ControleVemor.ini"_s);
    } else if (kind == u"text") {
        QVERIFY(writeFile(path, text));
    } else if (kind == u"layout") {
        QVERIFY(writeFile(path, "[S]\r\nk=v\r\n\t; note\f\v\r\n"));
    } else if (kind == u"cut") {
        QVERIFY(writeFile(path, text + "note=mi-chem"));
    } else if (kind == u"empty") {
        QVERIFY(writeFile(path, {}));
    } else if (kind == u"at limit") {
        // The text plus padding totals exactly maxFileSize bytes.
        QVERIFY(writeFile(path, text + QByteArray(IniFile::maxFileSize - text.size(), ';')));
    } else if (kind == u"over limit") {
        QVERIFY(writeFile(path, text + QByteArray(IniFile::maxFileSize - text.size() + 1, ';')));
    } else if (kind == u"huge") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        QVERIFY(file.resize(100'000'000)); // sparse: costs no disk
    } else if (kind == u"nul") {
        QVERIFY(writeFile(path, text + QByteArray(1, '\0') + text));
    } else if (kind == u"escape") {
        QVERIFY(writeFile(path, text + "\x1B[31m\r\n"));
    } else if (kind == u"random") {
        QByteArray random(4096, Qt::Uninitialized);
        // A fixed seed makes the random bytes the same on every run, and fillRange writes 4096 / 4
        // = 1024 words.
        QRandomGenerator generator(8);
        generator.fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
        QVERIFY(writeFile(path, random));
    } else if (kind == u"utf16") {
        const QString utf16 = u"\uFEFF[S]\r\nk=v\r\n"_s;
        // These are raw UTF-16 code units in host byte order, behind the U+FEFF mark.
        QVERIFY(writeFile(path, QByteArray(reinterpret_cast<const char *>(utf16.utf16()), utf16.size() * 2)));
    } else if (kind == u"bad utf8") {
        // The bare 0xE9 bytes after the UTF-8 mark are not valid UTF-8.
        QVERIFY(writeFile(path, "\xEF\xBB\xBF" + text + "note=\xE9t\xE9\r\n"));
    } else if (kind == u"cut utf8") {
        // Only the last character is cut: 0xC3 appears without its second byte.
        QVERIFY(writeFile(path, "\xEF\xBB\xBF" + text + "note=\xC3\xA9t\xC3"));
    } else if (kind == u"directory") {
        QVERIFY(QDir(dir.path()).mkdir(u"ControleVemor.ini"_s));
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"dangling") {
        QVERIFY(QFile::link(dir.filePath(u"ailleurs.ini"_s), path));
    } else if (kind == u"link") {
        QVERIFY(writeFile(dir.filePath(u"ailleurs.ini"_s), text));
        QVERIFY(QFile::link(dir.filePath(u"ailleurs.ini"_s), path));
    } else if (kind != u"absent") {
        QFAIL("unknown kind");
    }

    const IniFile::ReadResult read = IniFile::read(path);
    QCOMPARE(read.outcome, outcome);
    // Only a Whole file with content yields k = v. Missing and Unreadable results carry an empty
    // file.
    QCOMPARE(read.file.value(u"S"_s, u"k"_s), outcome == IniFile::ReadOutcome::Whole && kind != u"empty" ? u"v"_s
                                                                                                     : QString());
    if (outcome == IniFile::ReadOutcome::Unreadable)
        QVERIFY2(!read.problem.isEmpty() && read.problem.contains(problem), qPrintable(read.problem));
    else
        QVERIFY(read.problem.isEmpty());
    // The cut last line is kept and written back with a CRLF added.
    if (kind == u"cut")
        QVERIFY(read.file.serialize().endsWith("\r\nnote=mi-chem\r\n"));
}

QTEST_GUILESS_MAIN(IniFileTest)
#include "tst_ini_file.moc"
