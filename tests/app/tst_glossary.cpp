// The glossary of controls (docs/controls.md) against the panel itself: every
// object name the panel gives, in the main window, its secondary windows and
// its parts, has its row, and no row names a control that no longer exists.
#include "app/journal_controller.h"
#include "tests/support/test_panel.h"

#include <QDialog>
#include <QMenu>
#include <QFile>
#include <QRegularExpression>
#include <QTabBar>
#include <QtTest>

namespace {

// The glossary's rows as "window/name": its first column holds `Name`, or
// `Name31` … `Name52` for a series, its second the window's name.
QSet<QString> glossaryNames()
{
    QFile file(QStringLiteral(VEMOR_GLOSSARY));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSet<QString> names;
    static const QRegularExpression row(
        QStringLiteral("^\\| `(\\w*[A-Za-z_])(\\d*)`(?: … `\\w*[A-Za-z_](\\d+)`)? \\| `(\\w+)` \\|"));
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QRegularExpressionMatch match = row.match(line);
        if (!match.hasMatch())
            continue;
        const QString stem = match.captured(4) + u'/' + match.captured(1);
        if (match.captured(3).isEmpty()) {
            names << stem + match.captured(2);
            continue;
        }
        for (int n = match.captured(2).toInt(); n <= match.captured(3).toInt(); ++n)
            names << stem + QString::number(n);
    }
    return names;
}

// Every object name the panel gives, as "window/name": the window a control
// shows in, or "Panel" for the panel's parts that show nowhere. Qt's own
// parts ("qt_…", "_…", a tab bar's scroll buttons) are not ours.
QSet<QString> panelNames(const TestPanel &panel)
{
    QSet<QString> names;
    const auto note = [&names](const QString &window, const QObject *object) {
        const QString name = object->objectName();
        const bool qtOwn = name.startsWith(u"qt_") || name.startsWith(u'_') || qobject_cast<QTabBar *>(object->parent());
        if (!name.isEmpty() && !qtOwn)
            names << window + u'/' + name;
    };
    for (const QObject *object : panel.window().findChildren<QObject *>()) {
        // The window a control shows in: menus and their entries belong to the
        // main window; a secondary window (a dialog, or the journal's windows)
        // is named among the main window's rows.
        const QObject *window = object->parent();
        const auto isWindow = [](const QObject *candidate) {
            const auto *widget = qobject_cast<const QWidget *>(candidate);
            return widget && widget->isWindow() && !qobject_cast<const QMenu *>(widget);
        };
        while (window != &panel.window() && !isWindow(window))
            window = window->parent();
        note(window->objectName(), object);
    }
    // The main window and the panel itself name their own rows.
    note(panel.window().objectName(), &panel.window());
    note(QStringLiteral("Panel"), panel.panel.get());
    for (const QObject *object : panel.panel->findChildren<QObject *>())
        note(QStringLiteral("Panel"), object);
    return names;
}

} // namespace

class GlossaryTest : public QObject
{
    Q_OBJECT

private slots:
    void everyObjectNameHasItsRow();
};

void GlossaryTest::everyObjectNameHasItsRow()
{
    const QSet<QString> glossary = glossaryNames();
    QVERIFY2(!glossary.isEmpty(), VEMOR_GLOSSARY);
    TestPanel panel;
    panel->initialise();
    // The journal's windows are made the first time they are asked for.
    panel->journal().showJournalWindow();
    panel->journal().showHistoryWindow();
    const QSet<QString> given = panelNames(panel);

    QStringList missing = (given - glossary).values();
    missing.sort();
    for (const QString &name : missing)
        qInfo("not in the glossary: %s", qPrintable(name));
    QStringList gone = (glossary - given).values();
    gone.sort();
    for (const QString &name : gone)
        qInfo("in the glossary, not in the panel: %s", qPrintable(name));
    QVERIFY(missing.isEmpty());
    QVERIFY(gone.isEmpty());
}

QTEST_MAIN(GlossaryTest)
#include "tst_glossary.moc"
