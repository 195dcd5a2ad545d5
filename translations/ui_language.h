#pragma once

#include <QStringList>
#include <QTranslator>

// The panel speaks French, its source language, or English.
enum class UiLanguage { French, English };

// The first English or French entry of the desktop's language list decides
// (QLocale::uiLanguages(): LANGUAGE, then LC_ALL, LC_MESSAGES, LANG);
// French when the list names neither.
UiLanguage uiLanguageFrom(const QStringList &desktopLanguages);
// The language this desktop's list chooses.
UiLanguage desktopUiLanguage();

// The panel's catalogue and Qt's own for one language, installed on the
// application for as long as this object lives. French needs no catalogue
// of the panel's: its texts are written in French.
class UiTranslation
{
public:
    explicit UiTranslation(UiLanguage language);
    ~UiTranslation();
    UiTranslation(const UiTranslation &) = delete;
    UiTranslation &operator=(const UiTranslation &) = delete;

    UiLanguage language() const { return m_language; }
    bool panelCatalogueLoaded() const { return !m_panel.isEmpty(); }

private:
    UiLanguage m_language;
    QTranslator m_panel;
    QTranslator m_qt;
};
