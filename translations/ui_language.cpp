/*
 * Picks French or English from the desktop's language list, and installs the matching translators
 * on the application for as long as a UiTranslation lives.
 */
#include "translations/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

UiLanguage uiLanguageFrom(const QStringList &desktopLanguages)
{
    for (const QString &entry : desktopLanguages) {
        // "en", "en-GB", "en_GB.UTF-8", "fr-Latn-BE": the language is the first part.
        const QString language = entry.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (language == QLatin1String("en"))
            return UiLanguage::English;
        if (language == QLatin1String("fr"))
            return UiLanguage::French;
    }
    return UiLanguage::French;
}

UiLanguage desktopUiLanguage()
{
    return uiLanguageFrom(QLocale::system().uiLanguages());
}

UiTranslation::UiTranslation(UiLanguage language)
    : m_language(language)
{
    const QString code = language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("fr");
    // Only English has a panel catalogue, loaded from the program's resources, and it is installed
    // only if it loads.
    if (language == UiLanguage::English && m_panel.load(QStringLiteral(":/i18n/controle-vemor_en.qm")))
        QCoreApplication::installTranslator(&m_panel);
    // Qt's own texts (the buttons of its dialogs, socket errors) in the same language.
    if (m_qt.load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
}

UiTranslation::~UiTranslation()
{
    // Both are removed before the members are destroyed; removing one that was never installed
    // does nothing.
    QCoreApplication::removeTranslator(&m_qt);
    QCoreApplication::removeTranslator(&m_panel);
}
