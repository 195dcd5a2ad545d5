#include "app/station_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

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

} // namespace

class StationSettingsTest : public QObject
{
    Q_OBJECT

private slots:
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

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void StationSettingsTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"ControleVemor.ini"_s);
}

void StationSettingsTest::missingFileGivesDefaultsAndFirstSaveWritesAllKeys()
{
    const SettingsFile file(m_dir->filePath(u"config/sous-dossier/ControleVemor.ini"_s));
    const StationSettings settings = file.LoadSettings();
    QCOMPARE(settings, StationSettings{});
    QCOMPARE(settings.callSign, u"Fxxxx"_s);
    QCOMPARE(settings.locator, u"......"_s);
    QVERIFY(settings.email.isEmpty());

    QVERIFY(file.SaveSettings(settings));
    QCOMPARE(readAll(file.path()), defaultFile);
    QCOMPARE(file.LoadSettings(), settings);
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
    changed.refreshMs = -250;
    changed.beepOnMessage = false;
    changed.audioInput = u"Micro USB"_s;

    const SettingsFile file(m_path);
    QVERIFY(file.SaveSettings(changed));
    QCOMPARE(file.LoadSettings(), changed);
    QVERIFY(readAll(m_path).contains("\r\nIndicatif=F1ABC \r\n"));
}

void StationSettingsTest::refreshReading_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("refreshMs");

    QTest::newRow("number") << QByteArray("Raffraichissement=250") << 250;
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

    QVERIFY(writeAll(m_path, "[Syst\xE8me]\r\n" + line + "\r\n"));
    const SettingsFile file(m_path);
    QCOMPARE(file.LoadSettings().refreshMs, refreshMs);
    // An unconvertible value is not kept: the file gets the value in use.
    QVERIFY(file.SaveSettings(file.LoadSettings()));
    QVERIFY(readAll(m_path).contains("\r\nRaffraichissement=" + QByteArray::number(refreshMs)
                                     + "\r\n"));
}

void StationSettingsTest::beepReading_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("beep");

    QTest::newRow("1") << QByteArray("Bip=1") << true;
    QTest::newRow("0") << QByteArray("Bip=0") << false;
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

    QVERIFY(writeAll(m_path, "[Syst\xE8me]\r\n" + line + "\r\n"));
    QCOMPARE(SettingsFile(m_path).LoadSettings().beepOnMessage, beep);
}

void StationSettingsTest::unknownSectionsKeysAndCommentsSurvive()
{
    QVERIFY(writeAll(m_path, "; Fichier de la station\r\n"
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
    StationSettings settings = file.LoadSettings();
    QCOMPARE(settings.callSign, u"F1ABC"_s);
    settings.callSign = u"F4XYZ"_s;
    QVERIFY(file.SaveSettings(settings));

    QCOMPARE(readAll(m_path), QByteArray("; Fichier de la station\r\n"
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
    QVERIFY(file.SaveSettings(settings));
    const QByteArray bytes = readAll(m_path);
    QVERIFY(bytes.startsWith("[G\xE9n\xE9ral]\r\nIndicatif=F1\xC9T\xE9\r\n"));
    QVERIFY(bytes.contains("\r\nLocalite=Besan\xE7on\r\n"));
    QVERIFY(bytes.contains("\r\n[Syst\xE8me]\r\n"));
    QVERIFY(bytes.endsWith("\r\nEntr\xE9" "e Audio=Entr\xE9" "e ligne\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(file.LoadSettings(), settings);
}

void StationSettingsTest::utf8FileStaysUtf8()
{
    QVERIFY(writeAll(m_path, u"[Général]\nIndicatif=F1ABC\nLocalite=Besançon\n"_s.toUtf8()));

    const SettingsFile file(m_path);
    StationSettings settings = file.LoadSettings();
    QCOMPARE(settings.callSign, u"F1ABC"_s);
    QCOMPARE(settings.locality, u"Besançon"_s);

    settings.callSign = u"F4ÉÉ"_s;
    QVERIFY(file.SaveSettings(settings));
    const QByteArray bytes = readAll(m_path);
    QVERIFY(bytes.isValidUtf8());
    QVERIFY(bytes.startsWith(u"[Général]\r\nIndicatif=F4ÉÉ\r\nLocalite=Besançon\r\n"_s.toUtf8()));
    QVERIFY(bytes.contains(u"\r\n[Système]\r\n"_s.toUtf8()));
    QCOMPARE(file.LoadSettings(), settings);
}

void StationSettingsTest::matchesNamesWithoutRegardToCase()
{
    QVERIFY(writeAll(m_path, "[G\xC9N\xC9RAL]\r\n"
                             "INDICATIF=F5XYZ\r\n"
                             "[syst\xE8me]\r\n"
                             "bip=0\r\n"
                             "ENTR\xC9" "E AUDIO=Carte 2\r\n"));

    const SettingsFile file(m_path);
    const StationSettings settings = file.LoadSettings();
    QCOMPARE(settings.callSign, u"F5XYZ"_s);
    QCOMPARE(settings.beepOnMessage, false);
    QCOMPARE(settings.audioInput, u"Carte 2"_s);

    // Written back in place, under the spelling the file already had.
    QVERIFY(file.SaveSettings(settings));
    const QByteArray bytes = readAll(m_path);
    QVERIFY(bytes.startsWith("[G\xC9N\xC9RAL]\r\nINDICATIF=F5XYZ\r\nLocator=......\r\n"));
    QVERIFY(bytes.contains("[syst\xE8me]\r\nbip=0\r\nENTR\xC9" "E AUDIO=Carte 2\r\n"));
    QCOMPARE(bytes.count('['), 2);
    QCOMPARE(bytes.count('='), 12);
}

void StationSettingsTest::unrepresentableCharacterIsWrittenAsQuestionMark()
{
    StationSettings settings;
    settings.firstName = u"Łukasz 日本"_s;

    const SettingsFile file(m_path);
    QVERIFY(file.SaveSettings(settings));
    QVERIFY(readAll(m_path).contains("\r\nPrenom=?ukasz ??\r\n"));
}

void StationSettingsTest::saveReportsFailureAndKeepsOldFile()
{
    // A directory where the file should be: nothing can replace it.
    QVERIFY(QDir(m_dir->path()).mkdir(u"ControleVemor.ini"_s));
    QVERIFY(!SettingsFile(m_path).SaveSettings(StationSettings{}));
    QVERIFY(QFileInfo(m_path).isDir());

    // A regular file where the directory should be.
    const QString blocked = m_dir->filePath(u"bloque"_s);
    QVERIFY(writeAll(blocked, "garde"));
    QVERIFY(!SettingsFile(blocked + u"/ControleVemor.ini"_s).SaveSettings(StationSettings{}));
    QCOMPARE(readAll(blocked), QByteArray("garde"));
}

QTEST_GUILESS_MAIN(StationSettingsTest)
#include "tst_station_settings.moc"
