// Every text a window shows fits its control, in French and in English: a
// translation longer than the French must not be cut off. Measured with the
// font metrics of each control, every window shown as the panel shows it.
#include "app/journal_controller.h"
#include "tests/support/test_panel.h"
#include "translations/ui_language.h"
#include "views/history_window.h"
#include "views/journal_window.h"
#include "widgets/colour_button.h"
#include "widgets/lamp.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QtTest>

#include <optional>

using namespace Qt::StringLiterals;

// Checks, for each interface language, that every control of the main window's tab pages, its
// direct child dialogs and the journal and history windows has room for its text, and that the
// English panel carries no French. FitCheck walks one top-level window, sends each visible widget
// to a measuring routine chosen by its type, and keeps one readable line per control that lacks
// room. The test collects these lines over every window it shows and fails once, listing them all.
// Q_DECLARE_METATYPE lets UiLanguage serve as a QTest data column.
Q_DECLARE_METATYPE(UiLanguage)

namespace {

// What a control draws: no mnemonic marks, the widest of its lines.
int textWidth(const QFontMetrics &metrics, const QString &text)
{
    // The pattern drops each ampersand and keeps the character after it, so "&Fichier" becomes
    // "Fichier" and a doubled "&&" becomes one "&". A lone trailing "&" stays, because "(.)" needs
    // a character to follow it.
    QString shown = text;
    shown.replace(QRegularExpression(u"&(.)"_s), u"\\1"_s);
    int widest = 0;
    // Each line is measured on its own and only the widest counts. An empty text yields one empty
    // line and a width of 0.
    for (const QString &line : shown.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Measures the controls of one top-level window and collects a message for each text that does not
// fit. Messages accumulate across calls to run() and are never cleared.
class FitCheck
{
public:
    explicit FitCheck(QWidget *window)
        : m_window(window)
    {
    }

    // Checks every control shown in the window now.
    void run()
    {
        QList<QWidget *> widgets = m_window->findChildren<QWidget *>();
        // The window itself is prepended because findChildren returns only descendants.
        widgets.prepend(m_window);
        for (QWidget *widget : widgets) {
            // isVisible() is false for a widget on a page that is not current, so only the current
            // tab page is measured. The window() test skips widgets that belong to child dialogs,
            // which findChildren also returns.
            if (widget->isVisible() && widget->window() == m_window)
                check(widget);
        }
    }

    QStringList misfits() const { return m_misfits; }

private:
    void check(QWidget *widget)
    {
        // The first matching type wins, and widgets of any other type are not checked.
        // ColourButton is tried before QPushButton so that, for a widget that is both, its own
        // size-hint rule applies instead of the style-based one.
        if (auto *label = qobject_cast<QLabel *>(widget))
            return checkLabel(label);
        if (auto *button = qobject_cast<ColourButton *>(widget))
            return require(button, button->text(), button->minimumSizeHint().width(), button->width());
        if (auto *button = qobject_cast<QPushButton *>(widget))
            return checkButton(button, QStyle::SE_PushButtonContents);
        if (auto *box = qobject_cast<QCheckBox *>(widget))
            return checkButton(box, QStyle::SE_CheckBoxContents);
        if (auto *radio = qobject_cast<QRadioButton *>(widget))
            return checkButton(radio, QStyle::SE_RadioButtonContents);
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            return checkGroup(group);
        if (auto *tabs = qobject_cast<QTabBar *>(widget))
            return checkTabs(tabs);
        if (auto *menus = qobject_cast<QMenuBar *>(widget))
            return checkMenuBar(menus);
        if (auto *combo = qobject_cast<QComboBox *>(widget))
            return checkCombo(combo);
        if (auto *header = qobject_cast<QHeaderView *>(widget))
            return checkHeader(header);
        if (auto *lamp = qobject_cast<Lamp *>(widget))
            return require(lamp, lamp->caption(), lamp->minimumSizeHint().width(), lamp->width());
    }

    void checkLabel(QLabel *label)
    {
        const QString text = label->text();
        // Rich text cannot be measured by textWidth. AutoText is treated the way QLabel treats it,
        // as rich only when Qt::mightBeRichText says so.
        if (text.isEmpty() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return;
        // A wrapped label keeps its width and grows downwards, so the check compares the height it
        // needs at its current width with the height it has.
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height())
                add(label, text, u"%1 px high, has %2"_s.arg(needed).arg(label->height()));
            return;
        }
        // The room mirrors QLabel's own layout. For example, a contents width of 200, a margin of
        // 2, a negative indent, a frame and an 'x' 8 px wide give 200 - 4 - 4 = 192.
        int room = label->contentsRect().width() - 2 * label->margin();
        if (label->indent() > 0)
            room -= label->indent();
        else if (label->indent() < 0 && label->frameWidth() > 0)
            room -= label->fontMetrics().horizontalAdvance(u'x') / 2;
        require(label, text, textWidth(label->fontMetrics(), text), room);
    }

    void checkButton(QAbstractButton *button, QStyle::SubElement contents)
    {
        // Buttons with no text, such as icon-only buttons, have nothing to measure.
        if (button->text().isEmpty())
            return;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        // The style decides where the contents go, so the room follows the current style rather
        // than a fixed inset.
        const QRect room = button->style()->subElementRect(contents, &option, button);
        int needed = textWidth(button->fontMetrics(), button->text());
        // An icon takes its width plus 4 px of spacing. A 60 px text with a 16 px icon needs 80
        // px.
        if (!button->icon().isNull())
            needed += button->iconSize().width() + 4;
        require(button, button->text(), needed, room.width());
    }

    void checkGroup(QGroupBox *group)
    {
        if (group->title().isEmpty())
            return;
        // The title sits inside the frame, a margin from each side.
        const int margin = group->isFlat() ? 0 : 8;
        // The 8 px margin is fixed and does not come from the style.
        require(group, group->title(), textWidth(group->fontMetrics(), group->title()), group->width() - 2 * margin);
    }

    void checkTabs(QTabBar *tabs)
    {
        // PM_TabBarTabHSpace is the style's horizontal padding for a tab, added to every tab's
        // text width.
        const int padding = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect shown = tabs->tabRect(i);
            const int needed = textWidth(tabs->fontMetrics(), tabs->tabText(i)) + padding;
            // A tab also counts as a misfit when it reaches past the bar, which happens when the
            // bar is too narrow for all its tabs. The message gives the tab's left edge and the
            // bar's width to show where it overflowed.
            if (!tabs->rect().contains(shown) || shown.width() < needed)
                add(tabs, tabs->tabText(i),
                    u"tab needs %1 px, has %2 at %3 of a %4 px bar"_s.arg(needed)
                        .arg(shown.width())
                        .arg(shown.left())
                        .arg(tabs->width()));
        }
    }

    void checkMenuBar(QMenuBar *menus)
    {
        for (QAction *action : menus->actions()) {
            // Hidden actions take no place in the bar and are skipped.
            if (!action->isVisible())
                continue;
            const QRect shown = menus->actionGeometry(action);
            // Only placement is checked: an action whose geometry is empty or lies partly outside
            // the bar counts as not fitting.
            if (shown.isEmpty() || !menus->rect().contains(shown))
                add(menus, action->text(), u"beyond the menu bar's %1 px"_s.arg(menus->width()));
        }
    }

    void checkCombo(QComboBox *combo)
    {
        if (combo->isEditable())
            return; // what the user types, not the panel's texts
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.frame = combo->hasFrame();
        // The edit field is the part that shows the current text, without the arrow. Every item is
        // measured, not only the current one, because any item may be chosen.
        const int room =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
        for (int i = 0; i < combo->count(); ++i)
            require(combo, combo->itemText(i), textWidth(combo->fontMetrics(), combo->itemText(i)), room);
    }

    void checkHeader(QHeaderView *header)
    {
        // Only horizontal headers with a model have column titles to measure.
        if (header->orientation() != Qt::Horizontal || !header->model())
            return;
        // PM_HeaderMargin applies on both sides of a title.
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; section < header->count(); ++section) {
            if (header->isSectionHidden(section))
                continue;
            const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
            int needed = textWidth(header->fontMetrics(), text) + margin;
            // The sort arrow takes room only in the section it marks.
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
                needed += header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
            require(header, text, needed, header->sectionSize(section));
        }
    }

    void require(QWidget *widget, const QString &text, int needed, int available)
    {
        // A text that needs exactly the room available fits.
        if (needed > available)
            add(widget, text, u"needs %1 px, has %2"_s.arg(needed).arg(available));
    }

    void add(QWidget *widget, const QString &text, const QString &how)
    {
        QStringList path;
        // The path lists named ancestors from the widget up to, but not including, the window.
        // Unnamed ones are left out, so a message reads for example "win page/box (QLabel) "x":
        // needs 80 px, has 72".
        for (QWidget *w = widget; w && w != m_window; w = w->parentWidget()) {
            if (!w->objectName().isEmpty())
                path.prepend(w->objectName());
        }
        m_misfits << u"%1 %2 (%3) \"%4\": %5"_s.arg(m_window->objectName(), path.join(u'/'),
                                                    QString::fromLatin1(widget->metaObject()->className()), text, how);
    }

    QWidget *m_window;
    QStringList m_misfits;
};

} // namespace

// QTest runs each private slot as a test. everyTextFitsItsControl runs once for each row of its
// _data function.
class TextFitTest : public QObject
{
    Q_OBJECT

private slots:
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void theEnglishPanelSpeaksNoFrench();
};

// Each row builds its own panel, so French and English are measured on separate windows.
void TextFitTest::everyTextFitsItsControl_data()
{
    QTest::addColumn<UiLanguage>("language");
    QTest::newRow("French") << UiLanguage::French;
    QTest::newRow("English") << UiLanguage::English;
}

void TextFitTest::everyTextFitsItsControl()
{
    QFETCH(UiLanguage, language);
    // Before the first window: each control takes its text when it is made.
    const UiTranslation translation(language);
    // Only English loads a panel catalogue. This comparison makes the English row fail when the
    // catalogue is missing, instead of silently measuring French a second time.
    QCOMPARE(translation.panelCatalogueLoaded(), language == UiLanguage::English);
    TestPanel panel(QStringLiteral("PC-ESSA")); // the maintainers' workstation: every control shows
    MainWindow &window = panel.window();
    window.show();
    // Waiting for exposure lets the layout settle before any size is read.
    panel->initialise();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The panel opens at this size: no text may need a larger window.
    const QSize opening = window.size();
    // boundedTo equals the hint only if the hint fits in both directions. A 900 x 700 hint in a
    // 1024 x 600 window gives 900 x 600 and fails.
    QVERIFY2(window.minimumSizeHint().boundedTo(opening) == window.minimumSizeHint(),
             qPrintable(u"the window needs %1 x %2"_s.arg(window.minimumSizeHint().width())
                            .arg(window.minimumSizeHint().height())));

    QStringList misfits;
    auto checkWindow = [&misfits](QWidget *shown) {
        // Pending events are processed first so that the layout after a tab change or a dialog
        // show is in place before measuring.
        QApplication::processEvents();
        FitCheck check(shown);
        check.run();
        misfits << check.misfits();
    };
    auto *tabs = window.findChild<QTabWidget *>(u"PageControl1"_s);
    QVERIFY(tabs);
    // Each page is made current in turn, because FitCheck skips widgets on hidden pages.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        checkWindow(&window);
    }
    tabs->setCurrentIndex(0);

    const QList<QDialog *> secondary = window.findChildren<QDialog *>(Qt::FindDirectChildrenOnly);
    // The lower bound makes the test fail when the dialogs stop being found as direct children,
    // instead of passing with little checked.
    QVERIFY(secondary.size() >= 10);
    for (QDialog *dialog : secondary) {
        // Each dialog is shown without being run modally, measured, and hidden again.
        dialog->show();
        checkWindow(dialog);
        dialog->hide();
    }
    // These windows are checked only after the calls that show them.
    panel->journal().showJournalWindow();
    checkWindow(panel->journal().journalWindow());
    panel->journal().showHistoryWindow();
    checkWindow(panel->journal().historyWindow());

    QVERIFY2(misfits.isEmpty(), qPrintable(u"\n"_s + misfits.join(u'\n')));
}

namespace {

// Letters English never writes: a text that holds one did not go through the translation.
bool looksFrench(const QString &text)
{
    // Matches any accented letter from the set, or one of the short words as a whole word. "une?"
    // covers "un" and "une", and "reçue?" covers "reçu" and "reçue".
    static const QRegularExpression french(u"[éèêëàâçôûùîïœÉÈÊÀÇ]|\\b(le|la|les|du|des|une?|et|ou|pas|reçue?)\\b"_s);
    return french.match(text).hasMatch();
}

// Every text of a window a person sees or hears: captions, tooltips, names
// and descriptions for screen readers, menu entries, titles.
QStringList textsOf(QWidget *window)
{
    // Empty strings are collected too, and looksFrench never matches them.
    QStringList texts{window->windowTitle()};
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        texts << widget->toolTip() << widget->accessibleName() << widget->accessibleDescription()
              << widget->whatsThis();
        // Only one type branch applies to each widget. QAbstractButton covers push, check and
        // radio buttons alike, and headers are read in their own orientation, vertical ones
        // included.
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            texts << group->title();
        else if (auto *tabs = qobject_cast<QTabBar *>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i) << tabs->tabToolTip(i);
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto *header = qobject_cast<QHeaderView *>(widget); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                texts << header->model()->headerData(i, header->orientation()).toString();
        // The actions of every widget are read too, which includes the entries of menus.
        for (QAction *action : widget->actions())
            texts << action->text() << action->toolTip();
    }
    return texts;
}

} // namespace

// An English desktop hears and reads no French but what the site itself sends
// (none here: no site is connected).
void TextFitTest::theEnglishPanelSpeaksNoFrench()
{
    // English only, and unlike the fit test this one does not check that the catalogue loaded.
    const UiTranslation translation(UiLanguage::English);
    TestPanel panel(QStringLiteral("PC-ESSA"));
    MainWindow &window = panel.window();
    window.show();
    panel->initialise();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();

    // Dialogs are read without being shown, since textsOf does not look at visibility.
    QList<QWidget *> windows{&window};
    for (QDialog *dialog : window.findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
        windows << dialog;
    panel->journal().showJournalWindow();
    windows << panel->journal().journalWindow();
    panel->journal().showHistoryWindow();
    windows << panel->journal().historyWindow();
    QApplication::processEvents();

    QStringList french;
    for (QWidget *shown : windows) {
        for (const QString &text : textsOf(shown)) {
            if (looksFrench(text))
                french << shown->objectName() + u": "_s + text;
        }
    }
    // The same text can come from several properties or widgets, and each one is reported once.
    french.removeDuplicates();
    QVERIFY2(french.isEmpty(), qPrintable(u"\n"_s + french.join(u'\n')));
}

QTEST_MAIN(TextFitTest)
#include "tst_text_fit.moc"
