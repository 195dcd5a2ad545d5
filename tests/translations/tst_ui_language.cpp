// The panel's language: which one a desktop gets, and the catalogues it brings.
#include "translations/ui_language.h"

#include <QCoreApplication>
#include <QtTest>

using namespace Qt::StringLiterals;

// Q_DECLARE_METATYPE lets UiLanguage be a QTest data column and pass through QFETCH; without it,
// addColumn<UiLanguage> and QFETCH(UiLanguage, ...) below would not compile.
Q_DECLARE_METATYPE(UiLanguage)

class UiLanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void firstEnglishOrFrenchEntryDecides_data();
    void firstEnglishOrFrenchEntryDecides();
    void englishBringsThePanelsCatalogueAndQtsOwn();
    void frenchKeepsTheSourceTextsAndQtsOwnIsFrench();
};

// Each row lists a desktop's preferred languages in order. The expected choice is the first entry
// whose language is English or French, and French when there is none. For example, "de, de-DE, en,
// fr" passes over both German entries and stops at "en", giving English.
void UiLanguageTest::firstEnglishOrFrenchEntryDecides_data()
{
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<UiLanguage>("chosen");
    using L = UiLanguage;
    QTest::newRow("French desktop") << QStringList{u"fr-FR"_s, u"fr-Latn-FR"_s, u"fr"_s} << L::French;
    QTest::newRow("Belgian French") << QStringList{u"fr-BE"_s} << L::French;
    QTest::newRow("American English") << QStringList{u"en-US"_s, u"en-Latn-US"_s, u"en"_s} << L::English;
    QTest::newRow("British English, then French") << QStringList{u"en-GB"_s, u"fr"_s} << L::English;
    QTest::newRow("French, then English") << QStringList{u"fr"_s, u"en"_s} << L::French;
    QTest::newRow("German, then English") << QStringList{u"de"_s, u"de-DE"_s, u"en"_s, u"fr"_s} << L::English;
    QTest::newRow("German, then French") << QStringList{u"de-DE"_s, u"fr-FR"_s, u"en"_s} << L::French;
    QTest::newRow("neither: French") << QStringList{u"de-DE"_s, u"es"_s} << L::French;
    // The C locale names no language, so it falls to French like any unknown entry.
    QTest::newRow("the C locale: French") << QStringList{u"C"_s} << L::French;
    QTest::newRow("nothing: French") << QStringList{} << L::French;
    // The environment's spelling, with an underscore and an encoding suffix, must still be read as
    // English.
    QTest::newRow("environment spelling") << QStringList{u"en_GB.UTF-8"_s} << L::English;
    QTest::newRow("upper case") << QStringList{u"EN"_s} << L::English;
    // "eng" shares its first letters with "en" but must not match it, so the later "fr" decides.
    QTest::newRow("a longer code starting alike is not English") << QStringList{u"eng"_s, u"fr"_s} << L::French;
}

void UiLanguageTest::firstEnglishOrFrenchEntryDecides()
{
    QFETCH(QStringList, desktop);
    QFETCH(UiLanguage, chosen);
    QCOMPARE(uiLanguageFrom(desktop), chosen);
}

void UiLanguageTest::englishBringsThePanelsCatalogueAndQtsOwn()
{
    const QString french = u"Journal du site"_s;
    {
        // The translation lives only inside this block, so the check after the block shows that
        // its catalogues are removed when the object is destroyed.
        const UiTranslation translation(UiLanguage::English);
        QVERIFY(translation.panelCatalogueLoaded());
        QCOMPARE(QCoreApplication::translate("JournalWindow", "Journal du site"), u"Site journal"_s);
        // The QPlatformTheme context belongs to Qt's own catalogue, so English must also reach
        // Qt's standard button texts.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_s);
    }
    // Gone with the object: the source texts again.
    QCOMPARE(QCoreApplication::translate("JournalWindow", "Journal du site"), french);
}

void UiLanguageTest::frenchKeepsTheSourceTextsAndQtsOwnIsFrench()
{
    // With French, the panel needs no catalogue: the source texts are already French and come back
    // untranslated.
    const UiTranslation translation(UiLanguage::French);
    QVERIFY(!translation.panelCatalogueLoaded());
    QCOMPARE(QCoreApplication::translate("JournalWindow", "Journal du site"), u"Journal du site"_s);
    // Qt's own buttons speak French: the catalogue comes with the desktop's Qt translations.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Annuler"_s);
}

// QTEST_GUILESS_MAIN builds only a QCoreApplication, which is enough for translate() and the
// translators.
QTEST_GUILESS_MAIN(UiLanguageTest)
#include "tst_ui_language.moc"
