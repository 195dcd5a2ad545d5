/*
 * Tests SettingsFile reading and writing StationSettings on disk: defaults when the file is
 * missing, the twelve keys written at the first save, and strict parsing of numbers, flags and
 * journal limits. Other checks cover unknown sections, keys and comments surviving a save,
 * Windows-1252 versus UTF-8 files, and names matched without regard to case. A file that cannot be
 * read is moved aside to a numbered .bak name before a new one is written, and a read-only folder
 * or a full set of backup names makes the save fail and leaves the file as it was. Each test gets
 * a fresh temporary folder from init. FileModesApply lowers root's file-permission overrides, so
 * that permission cases behave as they would for an ordinary user.
 */
#include "app/station_settings.h"
#include "tests/support/file_contents.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Needed so that StationSettings can be a QTest data column in
// panelOptionsAreWrittenOnlyAwayFromTheirDefault.
Q_DECLARE_METATYPE(StationSettings)

namespace {

// The file a fresh installation writes at its first close, in Windows-1252.
const QByteArray defaultFile = "[G\xE9n\xE9ral]\r\n"
                               "Indicatif=Fxxxx\r\n"
                               "Locator=......\r\n"
                               "Email=\r\n"
                               "Localite=\r\n"
                               "Prenom=\r\n"
                               "[Syst\xE8me]\r\n"
                               "Adresse Ip Relais=127.0.0.1\r\n"
                               "Adresse Serveur Video=mms://127.0.0.1:8080\r\n"
                               "Adresse Serveur Audio=127.0.0.1\r\n"
                               "Adresse Ip ftp=127.0.0.1\r\n"
                               "Raffraichissement=1000\r\n"
                               "Bip=1\r\n"
                               "Entr\xE9" "e Audio=[WAVE_MAPPER]\r\n";

// Size and digest: the same bytes, without holding a 100 MB file in memory.
QByteArray fingerprint(const QString &path)
{
    // The hash reads the file from the device in pieces, so even the sparse 100 MB file is never
    // held in memory whole.
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return "<unreadable>";
    // The size goes in front of the digest, so "<unreadable>" cannot be mistaken for the
    // fingerprint of a real file.
    return QByteArray::number(file.size()) + ' ' + hash.result().toHex();
}

QFileDevice::Permissions ownerOnly()
{
    // Read and write for the owner only, used to make the mode-000 backup readable again.
    return QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

// The mode bits as the system keeps them (Qt's "user" bits follow who asks).
int modeOf(const QString &path)
{
    // lstat looks at a link itself, not at its target.
    struct stat entry {};
    // The 07777 mask drops the file-type bits and keeps permissions with setuid, setgid and
    // sticky; a regular file with 0100600 gives 0600, and a failed lstat gives -1.
    return ::lstat(QFile::encodeName(path).constData(), &entry) == 0 ? int(entry.st_mode & 07777) : -1;
}

// The tests run as root, who passes every permission check: while this lives,
// the calling thread obeys file modes as the panel's user does.
class FileModesApply
{
public:
    FileModesApply()
    {
        // If capget fails, nothing is lowered and the destructor has nothing to restore.
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        // Version 3 capabilities span two 32-bit words; both DAC capabilities are below 32, so
        // only word 0 changes.
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // Only the effective set is lowered; the permitted set still holds these capabilities, so
        // the destructor can raise them again.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        // Records whether the capabilities were really lowered, so the destructor restores only
        // what was changed.
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~FileModesApply()
    {
        // Restores the saved sets when leaving the block, even if a QVERIFY inside it returned
        // early.
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    // Copying is forbidden, since each copy would restore the capabilities again in its
    // destructor.
    FileModesApply(const FileModesApply &) = delete;
    FileModesApply &operator=(const FileModesApply &) = delete;

private:
    // A pid of 0 in the header means the calling thread, which is the only thread whose
    // capabilities change.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_lowered = false;
};

// A settings file a user could have: keys, comments, an accent, no final break.
const QByteArray userFile = "; r\xE9glages\r\n[G\xE9n\xE9ral]\r\nIndicatif=F1ABC\r\nEmail=f1abc@example.org\r\n";

// The warning load gives for a file it will not read; tests register it with ignoreMessage before
// the call that prints it.
const QRegularExpression notReadWarning(u"ControleVemor\\.ini: not read"_s);

} // namespace

class StationSettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so each gets a new folder and a path
    // where no file exists yet.
    void init();

    void missingFileGivesDefaultsAndFirstSaveWritesAllKeys();
    void readsEveryValue();
    void refreshReading_data();
    void refreshReading();
    void beepReading_data();
    void beepReading();
    void unknownSectionsKeysAndCommentsSurvive();
    void accentsAreWrittenAsWindows1252();
    void utf8FileStaysUtf8();
    void matchesNamesWithoutRegardToCase();
    void unrepresentableCharacterIsWrittenAsQuestionMark();
    void saveReportsFailureAndKeepsOldFile();
    void unreadableFileIsMovedAsideBeforeSaving_data();
    void unreadableFileIsMovedAsideBeforeSaving();
    void fileCutInItsLastLineIsReadWhole_data();
    void fileCutInItsLastLineIsReadWhole();
    void olderBackupsAreNeverReplaced();
    void readOnlyFolderKeepsTheFile_data();
    void readOnlyFolderKeepsTheFile();
    void savedFileIsPrivate();
    void panelOptionsAreWrittenOnlyAwayFromTheirDefault_data();
    void panelOptionsAreWrittenOnlyAwayFromTheirDefault();
    void journalLimitsOutOfBoundsReadAsTheirDefault_data();
    void journalLimitsOutOfBoundsReadAsTheirDefault();

private:
    // Held by pointer so that each init replaces the folder and deletes the previous one with its
    // contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void StationSettingsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"ControleVemor.ini"_s);
}

void StationSettingsTest::panelOptionsAreWrittenOnlyAwayFromTheirDefault_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<StationSettings>("settings");
    QTest::addColumn<QByteArray>("after");
    // Key prefix only; each row appends its value and line break.
    const QByteArray stale = "[Affichage]\r\nValeurs non actualis\xE9" "es=";
    // Builds default settings and applies one change, so each row differs from the defaults in
    // just the fields it sets.
    const auto with = [](auto change) {
        StationSettings settings;
        change(settings);
        return settings;
    };
    // With every option at its default, neither an [Affichage] nor a [Journal] section is written.
    QTest::newRow("defaults: the twelve keys alone") << QByteArray() << StationSettings{} << defaultFile;
    QTest::newRow("veil turned off: written")
        << QByteArray() << with([](StationSettings &s) { s.markStaleValues = false; }) << defaultFile + stale + "0\r\n";
    // Once the key is in the file, it is updated to the default value 1 instead of being removed.
    QTest::newRow("back on, already in the file: kept up to date")
        << defaultFile + stale + "0\r\n" << StationSettings{} << defaultFile + stale + "1\r\n";
    QTest::newRow("notifications off")
        << QByteArray() << with([](StationSettings &s) { s.desktopNotifications = false; })
        << defaultFile + "[Affichage]\r\nNotifications=0\r\n";
    QTest::newRow("journal: only the limit that changed")
        << QByteArray() << with([](StationSettings &s) { s.journalRetentionDays = 30; })
        << defaultFile + "[Journal]\r\nConservation en jours=30\r\n";
    QTest::newRow("journal: both limits")
        << QByteArray() << with([](StationSettings &s) {
               s.journalRetentionDays = 3650;
               s.journalMaxMiB = 16;
           })
        << defaultFile + "[Journal]\r\nConservation en jours=3650\r\nTaille maximale en Mio=16\r\n";
}

// The panel's own options never change a file that holds the twelve keys
// alone, as long as they keep their defaults.
void StationSettingsTest::panelOptionsAreWrittenOnlyAwayFromTheirDefault()
{
    QFETCH(QByteArray, before);
    QFETCH(StationSettings, settings);
    QFETCH(QByteArray, after);
    const SettingsFile file(m_path);
    if (!before.isEmpty())
        QVERIFY(writeFile(m_path, before));
    QVERIFY(file.save(settings));
    QCOMPARE(readFile(m_path), after);
    // Loading gives back exactly what was saved, including the options written only away from
    // their defaults.
    QCOMPARE(file.load(), settings);
}

void StationSettingsTest::journalLimitsOutOfBoundsReadAsTheirDefault_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<int>("retentionDays");
    QTest::addColumn<int>("maxMiB");
    QTest::newRow("within bounds") << QByteArray("Conservation en jours=1\r\nTaille maximale en Mio=1048576\r\n") << 1
                                   << 1048576;
    // The rows show the limits: 1 day and 1048576 MiB are accepted, 16 MiB and 3650 days are
    // accepted in the row above, while 0 days, 3651 days and 15 MiB fall back to 365 days and 1024
    // MiB.
    QTest::newRow("zero days, too small a cap")
        << QByteArray("Conservation en jours=0\r\nTaille maximale en Mio=15\r\n") << 365 << 1024;
    QTest::newRow("too many days, not a number")
        << QByteArray("Conservation en jours=3651\r\nTaille maximale en Mio=1 Gio\r\n") << 365 << 1024;
    // A negative number of days and a size beyond the int range also read as the defaults.
    QTest::newRow("negative, beyond an int")
        << QByteArray("Conservation en jours=-5\r\nTaille maximale en Mio=99999999999\r\n") << 365 << 1024;
}

void StationSettingsTest::journalLimitsOutOfBoundsReadAsTheirDefault()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, retentionDays);
    QFETCH(int, maxMiB);
    QVERIFY(writeFile(m_path, defaultFile + "[Journal]\r\n" + lines));
    const StationSettings settings = SettingsFile(m_path).load();
    QCOMPARE(settings.journalRetentionDays, retentionDays);
    QCOMPARE(settings.journalMaxMiB, maxMiB);
}

void StationSettingsTest::missingFileGivesDefaultsAndFirstSaveWritesAllKeys()
{
    // Two folders that do not exist yet; save creates them, since the file is read back from
    // there.
    const SettingsFile file(m_dir->filePath(u"config/sous-dossier/ControleVemor.ini"_s));
    const StationSettings settings = file.load();
    QCOMPARE(settings, StationSettings{});
    QCOMPARE(settings.callSign, u"Fxxxx"_s);
    QCOMPARE(settings.locator, u"......"_s);
    QVERIFY(settings.email.isEmpty());

    QVERIFY(file.save(settings));
    QCOMPARE(readFile(file.path()), defaultFile);
    QCOMPARE(file.load(), settings);
}

void StationSettingsTest::readsEveryValue()
{
    StationSettings changed;
    changed.callSign = u"F1ABC "_s;
    changed.locator = u"JN03AA"_s;
    changed.email = u"f1abc@example.org"_s;
    changed.locality = u"Valbrune"_s;
    changed.firstName = u"Jean"_s;
    changed.relayAddress = u"relais.example.org"_s;
    changed.videoServerAddress = u"mms://video.example.org:8080"_s;
    changed.audioServerAddress = u"::1"_s;
    changed.ftpAddress = u"ftp.example.org"_s;
    // A negative refresh survives the round trip, so no range is applied to this value.
    changed.refreshMs = -250;
    changed.beepOnMessage = false;
    changed.audioInput = u"Micro USB"_s;

    const SettingsFile file(m_path);
    QVERIFY(file.save(changed));
    QCOMPARE(file.load(), changed);
    QVERIFY(readFile(m_path).contains("\r\nIndicatif=F1ABC \r\n"));
}

void StationSettingsTest::refreshReading_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("refreshMs");

    QTest::newRow("number") << QByteArray("Raffraichissement=250") << 250;
    // Blanks around the number are allowed; the rows below show that anything other than a whole
    // decimal number that fits an int gives the default of 1000.
    QTest::newRow("blanks around") << QByteArray("Raffraichissement= 42 ") << 42;
    QTest::newRow("not a number") << QByteArray("Raffraichissement=rapide") << 1000;
    QTest::newRow("trailing letters") << QByteArray("Raffraichissement=500ms") << 1000;
    QTest::newRow("hexadecimal") << QByteArray("Raffraichissement=0x10") << 1000;
    QTest::newRow("too large") << QByteArray("Raffraichissement=99999999999") << 1000;
    QTest::newRow("empty") << QByteArray("Raffraichissement=") << 1000;
    QTest::newRow("missing") << QByteArray() << 1000;
}

void StationSettingsTest::refreshReading()
{
    QFETCH(QByteArray, line);
    QFETCH(int, refreshMs);

    QVERIFY(writeFile(m_path, "[Syst\xE8me]\r\n" + line + "\r\n"));
    const SettingsFile file(m_path);
    QCOMPARE(file.load().refreshMs, refreshMs);
    // An unconvertible value is not kept: the file gets the value in use.
    QVERIFY(file.save(file.load()));
    QVERIFY(readFile(m_path).contains("\r\nRaffraichissement=" + QByteArray::number(refreshMs)
                                     + "\r\n"));
}

void StationSettingsTest::beepReading_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("beep");

    QTest::newRow("1") << QByteArray("Bip=1") << true;
    QTest::newRow("0") << QByteArray("Bip=0") << false;
    // Of these rows only "Bip=0" turns the beep off; 2, -1, text, an empty value and a missing key
    // all leave it on.
    QTest::newRow("2") << QByteArray("Bip=2") << true;
    QTest::newRow("-1") << QByteArray("Bip=-1") << true;
    QTest::newRow("abc") << QByteArray("Bip=abc") << true;
    QTest::newRow("empty") << QByteArray("Bip=") << true;
    QTest::newRow("missing") << QByteArray() << true;
}

void StationSettingsTest::beepReading()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, beep);

    QVERIFY(writeFile(m_path, "[Syst\xE8me]\r\n" + line + "\r\n"));
    QCOMPARE(SettingsFile(m_path).load().beepOnMessage, beep);
}

void StationSettingsTest::unknownSectionsKeysAndCommentsSurvive()
{
    QVERIFY(writeFile(m_path, "; Fichier de la station\r\n"
                             "[Fen\xEAtres]\r\n"
                             "Gauche=10\r\n"
                             "\r\n"
                             "[G\xE9n\xE9ral]\r\n"
                             "Avant=1\r\n"
                             "Indicatif=F1ABC\r\n"
                             "; la suite\r\n"
                             "Apr\xE8s=2\r\n"
                             "[DTMF]\r\n"
                             "Code=1234\r\n"));

    const SettingsFile file(m_path);
    StationSettings settings = file.load();
    QCOMPARE(settings.callSign, u"F1ABC"_s);
    settings.callSign = u"F4XYZ"_s;
    QVERIFY(file.save(settings));

    // Indicatif changes in place; the missing [Général] keys are added at the end of that section,
    // before [DTMF], and the missing [Système] section goes at the end of the file; the unknown
    // sections, the blank line and the comments keep their order.
    QCOMPARE(readFile(m_path), QByteArray("; Fichier de la station\r\n"
                                         "[Fen\xEAtres]\r\n"
                                         "Gauche=10\r\n"
                                         "\r\n"
                                         "[G\xE9n\xE9ral]\r\n"
                                         "Avant=1\r\n"
                                         "Indicatif=F4XYZ\r\n"
                                         "; la suite\r\n"
                                         "Apr\xE8s=2\r\n"
                                         "Locator=......\r\n"
                                         "Email=\r\n"
                                         "Localite=\r\n"
                                         "Prenom=\r\n"
                                         "[DTMF]\r\n"
                                         "Code=1234\r\n"
                                         "[Syst\xE8me]\r\n"
                                         "Adresse Ip Relais=127.0.0.1\r\n"
                                         "Adresse Serveur Video=mms://127.0.0.1:8080\r\n"
                                         "Adresse Serveur Audio=127.0.0.1\r\n"
                                         "Adresse Ip ftp=127.0.0.1\r\n"
                                         "Raffraichissement=1000\r\n"
                                         "Bip=1\r\n"
                                         "Entr\xE9" "e Audio=[WAVE_MAPPER]\r\n"));
}

void StationSettingsTest::accentsAreWrittenAsWindows1252()
{
    StationSettings settings;
    settings.callSign = u"F1ÉTé"_s;
    settings.locality = u"Besançon"_s;
    settings.audioInput = u"Entrée ligne"_s;

    const SettingsFile file(m_path);
    QVERIFY(file.save(settings));
    const QByteArray bytes = readFile(m_path);
    // Each accented letter is a single byte, and section names are written with the accents too.
    QVERIFY(bytes.startsWith("[G\xE9n\xE9ral]\r\nIndicatif=F1\xC9T\xE9\r\n"));
    QVERIFY(bytes.contains("\r\nLocalite=Besan\xE7on\r\n"));
    QVERIFY(bytes.contains("\r\n[Syst\xE8me]\r\n"));
    QVERIFY(bytes.endsWith("\r\nEntr\xE9" "e Audio=Entr\xE9" "e ligne\r\n"));
    // Every line break in the file is CRLF.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(file.load(), settings);
}

void StationSettingsTest::utf8FileStaysUtf8()
{
    QVERIFY(writeFile(m_path, u"[Général]\nIndicatif=F1ABC\nLocalite=Besançon\n"_s.toUtf8()));

    const SettingsFile file(m_path);
    StationSettings settings = file.load();
    QCOMPARE(settings.callSign, u"F1ABC"_s);
    QCOMPARE(settings.locality, u"Besançon"_s);

    settings.callSign = u"F4ÉÉ"_s;
    QVERIFY(file.save(settings));
    const QByteArray bytes = readFile(m_path);
    QVERIFY(bytes.isValidUtf8());
    QVERIFY(bytes.startsWith(u"[Général]\r\nIndicatif=F4ÉÉ\r\nLocalite=Besançon\r\n"_s.toUtf8()));
    QVERIFY(bytes.contains(u"\r\n[Système]\r\n"_s.toUtf8()));
    QCOMPARE(file.load(), settings);
}

void StationSettingsTest::matchesNamesWithoutRegardToCase()
{
    // Upper- and lowercase spellings, including an uppercase accented letter, must match the
    // expected names.
    QVERIFY(writeFile(m_path, "[G\xC9N\xC9RAL]\r\n"
                             "INDICATIF=F5XYZ\r\n"
                             "[syst\xE8me]\r\n"
                             "bip=0\r\n"
                             "ENTR\xC9" "E AUDIO=Carte 2\r\n"));

    const SettingsFile file(m_path);
    const StationSettings settings = file.load();
    QCOMPARE(settings.callSign, u"F5XYZ"_s);
    QCOMPARE(settings.beepOnMessage, false);
    QCOMPARE(settings.audioInput, u"Carte 2"_s);

    // Written back in place, under the spelling the file already had.
    QVERIFY(file.save(settings));
    const QByteArray bytes = readFile(m_path);
    QVERIFY(bytes.startsWith("[G\xC9N\xC9RAL]\r\nINDICATIF=F5XYZ\r\nLocator=......\r\n"));
    QVERIFY(bytes.contains("[syst\xE8me]\r\nbip=0\r\nENTR\xC9" "E AUDIO=Carte 2\r\n"));
    // No second section was added under the default spelling.
    QCOMPARE(bytes.count('['), 2);
    // Twelve '=' means each key appears once, so none was added a second time under its usual
    // spelling.
    QCOMPARE(bytes.count('='), 12);
}

void StationSettingsTest::unrepresentableCharacterIsWrittenAsQuestionMark()
{
    StationSettings settings;
    settings.firstName = u"Łukasz 日本"_s;

    const SettingsFile file(m_path);
    QVERIFY(file.save(settings));
    // Each character outside Windows-1252 becomes one '?': Ł gives one, and the two other
    // characters give two.
    QVERIFY(readFile(m_path).contains("\r\nPrenom=?ukasz ??\r\n"));
}

void StationSettingsTest::saveReportsFailureAndKeepsOldFile()
{
    // A regular file where the directory should be.
    const QString blocked = m_dir->filePath(u"bloque"_s);
    // A regular file where the folder should be makes creating the folder fail; the save fails and
    // the file is left as it was.
    QVERIFY(writeFile(blocked, "garde"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"settings not saved: its folder cannot be made"_s));
    QVERIFY(!SettingsFile(blocked + u"/ControleVemor.ini"_s).save(StationSettings{}));
    QCOMPARE(readFile(blocked), QByteArray("garde"));
}

void StationSettingsTest::unreadableFileIsMovedAsideBeforeSaving_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("100 MB") << u"huge"_s;
    QTest::newRow("one byte over 1 MiB") << u"over limit"_s;
    QTest::newRow("NUL bytes after good keys") << u"nul"_s;
    QTest::newRow("random bytes") << u"random"_s;
    QTest::newRow("UTF-16") << u"utf16"_s;
    QTest::newRow("permissions 000") << u"no permissions"_s;
    QTest::newRow("directory in its place") << u"directory"_s;
    QTest::newRow("dangling link") << u"dangling"_s;
}

// Whatever is in the way, the panel starts with the defaults, keeps the thing
// byte for byte beside the new file, and saves the keys.
void StationSettingsTest::unreadableFileIsMovedAsideBeforeSaving()
{
    QFETCH(QString, kind);

    const QString backup = m_path + u".bak"_s;
    if (kind == u"huge") {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(userFile) == userFile.size());
        QVERIFY(file.resize(100'000'000)); // sparse: costs no disk
    } else if (kind == u"over limit") {
        // userFile padded with ';' up to 1048577 bytes in all, one byte over 1 MiB.
        QVERIFY(writeFile(m_path, userFile + QByteArray(1024 * 1024 + 1 - userFile.size(), ';')));
    } else if (kind == u"nul") {
        // NUL bytes after valid keys make the whole file unreadable: load gives the defaults, not
        // F1ABC.
        QVERIFY(writeFile(m_path, userFile + QByteArray(16, '\0') + "Locator=JN03\r\n"));
    } else if (kind == u"random") {
        QByteArray random(4096, Qt::Uninitialized);
        // A fixed seed gives the same bytes on every run.
        QRandomGenerator generator(3);
        // size/4 = 1024 words fill the 4096 bytes.
        generator.fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
        QVERIFY(writeFile(m_path, userFile + random));
    } else if (kind == u"utf16") {
        const QString text = u"\uFEFF[Général]\r\nIndicatif=F1ABC\r\n"_s;
        // The raw UTF-16 code units in host byte order, starting with a byte order mark.
        QVERIFY(writeFile(m_path, QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)));
    } else if (kind == u"no permissions") {
        QVERIFY(writeFile(m_path, userFile));
        // Mode 000, which root would still read; FileModesApply below makes it unreadable.
        QVERIFY(QFile::setPermissions(m_path, {}));
    } else if (kind == u"directory") {
        QVERIFY(QDir(m_dir->path()).mkpath(u"ControleVemor.ini/dedans"_s));
        QVERIFY(writeFile(m_path + u"/dedans/notes.txt"_s, userFile));
    } else if (kind == u"dangling") {
        // A link to a file that does not exist.
        QVERIFY(QFile::link(m_dir->filePath(u"ailleurs.ini"_s), m_path));
    }
    const bool isFile = QFileInfo(m_path).isFile();
    // Only a regular file readable now gets a fingerprint; for the mode-000 file, the backup is
    // compared with userFile once it is readable again, and the directory and link cases are
    // checked on their own below.
    const QByteArray before = isFile && kind != u"no permissions" ? fingerprint(m_path) : QByteArray();
    const QByteArray beforeAsBytes = kind == u"no permissions" ? userFile : QByteArray();

    const SettingsFile file(m_path);
    StationSettings settings;
    {
        const FileModesApply asTheUser;
        // Shows that lowering the capabilities works, before relying on it.
        if (kind == u"no permissions")
            QVERIFY(!QFile(m_path).open(QIODevice::ReadOnly));
        // ignoreMessage must come before the call that prints the warning, or the test fails on an
        // unexpected message.
        QTest::ignoreMessage(QtWarningMsg, notReadWarning);
        settings = file.load();
        QCOMPARE(settings, StationSettings{});

        settings.callSign = u"F4XYZ"_s;
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"not read .*; kept as .*ControleVemor\\.ini\\.bak before saving$"_s));
        // save moves the unreadable thing aside to the .bak name, then writes the new file.
        QVERIFY(file.save(settings));
    }

    // The original, untouched, under the backup name.
    if (!before.isEmpty())
        QCOMPARE(fingerprint(backup), before);
    if (kind == u"no permissions") {
        // The backup keeps mode 0, so it is made readable before its bytes are compared.
        QCOMPARE(modeOf(backup), 0);
        QVERIFY(QFile::setPermissions(backup, ownerOnly()));
        QCOMPARE(readFile(backup), beforeAsBytes);
    } else if (kind == u"directory") {
        QVERIFY(QFileInfo(backup).isDir());
        QCOMPARE(readFile(backup + u"/dedans/notes.txt"_s), userFile);
    } else if (kind == u"dangling") {
        QCOMPARE(QFileInfo(backup).symLinkTarget(), m_dir->filePath(u"ailleurs.ini"_s));
        // The link was kept as a link, and its missing target was neither followed nor created.
        QVERIFY(!QFile::exists(m_dir->filePath(u"ailleurs.ini"_s)));
    }

    // A fresh file with every key, read back as saved.
    QVERIFY(QFileInfo(m_path).isFile());
    QCOMPARE(file.load(), settings);
    QCOMPARE(readFile(m_path).count('='), 12);
    // Exactly two entries remain, the new file and its backup; nothing else is left in the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 2);
}

void StationSettingsTest::fileCutInItsLastLineIsReadWhole_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QByteArray>("keptLine");
    QTest::addColumn<QString>("locality");

    QTest::newRow("cut inside a value")
        << QByteArray(userFile + "Localite=Besan\xE7on\r\nNote=\xE0 mi-chem") << QByteArray("\r\nNote=\xE0 mi-chem\r\n")
        << u"Besançon"_s;
    QTest::newRow("cut inside a key") << QByteArray(userFile + "Localite=Valbrune\r\nNo")
                                      << QByteArray("\r\nNo\r\n") << u"Valbrune"_s;
    QTest::newRow("UTF-8 cut inside its last character")
        << u"[Général]\r\nIndicatif=F1ABC\r\nLocalite=Besançon\r\nNote=été"_s.toUtf8().chopped(1)
        << u"\r\nNote=ét\r\n"_s.toUtf8() << u"Besançon"_s;
}

// A crash while another program wrote the file cuts it anywhere: that is
// still a settings file, read and saved in place, its last line as it is.
void StationSettingsTest::fileCutInItsLastLineIsReadWhole()
{
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, keptLine);
    QFETCH(QString, locality);

    QVERIFY(writeFile(m_path, original));
    const SettingsFile file(m_path);
    StationSettings settings = file.load();
    QCOMPARE(settings.callSign, u"F1ABC"_s);
    QCOMPARE(settings.locality, locality);

    settings.callSign = u"F4XYZ"_s;
    QVERIFY(file.save(settings));
    const QByteArray saved = readFile(m_path);
    QVERIFY2(saved.contains(keptLine), saved.constData());
    QVERIFY(saved.contains("Indicatif=F4XYZ\r\n"));
    // Twelve keys plus whatever '=' the kept last line holds.
    QCOMPARE(saved.count('='), 12 + keptLine.count('='));
    // A cut file is still readable, so nothing is moved aside.
    QVERIFY(!QFile::exists(m_path + u".bak"_s));
}

void StationSettingsTest::olderBackupsAreNeverReplaced()
{
    const SettingsFile file(m_path);
    // Index 0 is the plain .bak name; later indexes add .1, .2 and so on.
    QCOMPARE(file.backupPath(0), m_path + u".bak"_s);
    QCOMPARE(file.backupPath(1), m_path + u".bak.1"_s);
    QVERIFY(writeFile(file.backupPath(0), "sauvegarde 0"));

    // The length is given so that the NUL byte, which makes the file unreadable, is included.
    const QByteArray binary("binaire\0", 8);
    QVERIFY(writeFile(m_path, binary));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"kept as .*ControleVemor\\.ini\\.bak\\.1 before saving$"_s));
    QVERIFY(file.save(StationSettings{}));
    QCOMPARE(readFile(file.backupPath(0)), QByteArray("sauvegarde 0"));
    QCOMPARE(readFile(file.backupPath(1)), binary);

    // Every name taken: the file stays, unsaved over, and the backups too.
    for (int index = 2; index < SettingsFile::MaxBackups; ++index)
        QVERIFY(writeFile(file.backupPath(index), "sauvegarde " + QByteArray::number(index)));
    const QByteArray stillBinary("encore\0", 7);
    QVERIFY(writeFile(m_path, stillBinary));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"not moved aside \\(every backup name .* is taken\\); "
                                                          u"settings not saved"_s));
    // With every backup name taken, save fails rather than overwrite a backup or the file.
    QVERIFY(!file.save(StationSettings{}));
    QCOMPARE(readFile(m_path), stillBinary);
    QCOMPARE(readFile(file.backupPath(SettingsFile::MaxBackups - 1)),
             "sauvegarde " + QByteArray::number(SettingsFile::MaxBackups - 1));
    QVERIFY(!QFile::exists(file.backupPath(SettingsFile::MaxBackups)));
    // MaxBackups backups plus the settings file itself.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files).size(), SettingsFile::MaxBackups + 1);
}

void StationSettingsTest::readOnlyFolderKeepsTheFile_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QString>("warning");

    // A binary file has to be moved aside, which the folder forbids; a good file gets as far as
    // writing, which fails too.
    QTest::newRow("binary file") << QByteArray(userFile + '\0') << u"not moved aside .*settings not saved"_s;
    QTest::newRow("good file") << userFile << u"settings not saved: the file cannot be written"_s;
}

// Nothing can be moved aside nor written: the file stays as it is, and the
// panel says so once.
void StationSettingsTest::readOnlyFolderKeepsTheFile()
{
    QFETCH(QByteArray, original);
    QFETCH(QString, warning);

    const QString folder = m_dir->filePath(u"lecture-seule"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + u"/ControleVemor.ini"_s;
    QVERIFY(writeFile(path, original));
    // Read and search only: no file can be created, renamed or removed in the folder.
    QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    bool saved = true;
    {
        const FileModesApply asTheUser;
        // Shows the folder really refuses writes for this thread.
        QVERIFY(!QFile(folder + u"/essai"_s).open(QIODevice::WriteOnly));
        const SettingsFile file(path);
        if (original.contains('\0'))
            QTest::ignoreMessage(QtWarningMsg, notReadWarning);
        StationSettings settings = file.load();
        settings.callSign = u"F4XYZ"_s;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
        saved = file.save(settings);
    }
    // The write bit comes back before any check that could end the test early.
    QVERIFY(QFile::setPermissions(folder, ownerOnly() | QFileDevice::ExeOwner));
    QVERIFY(!saved);
    QCOMPARE(readFile(path), original);
    // No temporary file or backup was left beside the original.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{u"ControleVemor.ini"_s});
}

// The file holds the user's e-mail address: 0600, whatever the umask, and
// also when it replaces a file anyone could read and write.
void StationSettingsTest::savedFileIsPrivate()
{
    // A zero umask masks nothing out, so the mode checked below must come from SettingsFile
    // itself.
    const mode_t previousMask = ::umask(0);
    const SettingsFile file(m_path);
    StationSettings settings;
    settings.email = u"f1abc@example.org"_s;
    const bool created = file.save(settings);
    const int createdMode = modeOf(m_path);

    QVERIFY(writeFile(m_path, userFile));
    // 0x6666 in Qt's flags is read and write for the owner, the user, the group and others, so the
    // file starts at 0666.
    QVERIFY(QFile::setPermissions(m_path, QFileDevice::Permissions(0x6666)));
    const bool replaced = file.save(settings);
    ::umask(previousMask);

    QVERIFY(created);
    QCOMPARE(createdMode, 0600);
    QVERIFY(replaced);
    QCOMPARE(modeOf(m_path), 0600);
    // The existing file was rewritten, its comment kept, and yet its mode tightened to 0600.
    QVERIFY(readFile(m_path).startsWith("; r\xE9glages\r\n"));
}

// No window is needed, so no QApplication is created.
QTEST_GUILESS_MAIN(StationSettingsTest)
#include "tst_station_settings.moc"
