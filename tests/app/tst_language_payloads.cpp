// The panel's language changes what a person reads, never what goes to the
// site: one session in French and one in English, each with the identity
// sequence and every command the operator can give, send the same bytes.
#include "link/site_link.h"
#include "tests/support/command_cases.h"
#include "tests/support/loopback_site.h"
#include "tests/support/modal_watch.h"
#include "tests/support/test_panel.h"
#include "translations/ui_language.h"
#include "views/access_code_window.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace CommandCases;

Q_DECLARE_METATYPE(UiLanguage)

namespace {

struct Session
{
    QByteArray sent = {};   // every byte the site received, frames and all
    QString firstMenu = {}; // proof of the language the windows spoke
    QString failure = {};   // empty when the session went through
};

// What the operator does in each window a command opens: accept it.
void accept(QWidget *modal, MainWindow &window)
{
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        box->button(QMessageBox::Ok)->click();
        return;
    }
    if (modal->objectName() == u"TForm18") {
        auto *code = qobject_cast<QLineEdit *>(controlOf(window, u"TForm18"_s, u"MaskEdit1"_s));
        code->selectAll();
        QTest::keyClicks(code, u"tox4"_s);
        qobject_cast<QPushButton *>(controlOf(window, u"TForm18"_s, u"BitBtn1"_s))->click();
        return;
    }
    QMetaObject::invokeMethod(modal, "reject");
}

Session runSession(UiLanguage language)
{
    Session session;
    const UiTranslation translation(language); // before the first window, as at start-up
    TestPanel panel(QStringLiteral("PC-ESSA"));   // where every command shows
    LoopbackSite site;
    if (!site.isListening())
        return {.failure = u"no loopback site"_s};
    panel->setLinkPort(site.port());
    panel->initialise();
    // An identity with the letters a French station's carries.
    StationSettings &settings = panel->settings();
    settings.callSign = u"F4ÉTÉ"_s;
    settings.firstName = u"Jérôme"_s;
    settings.locality = u"Saint-Étienne"_s;
    settings.locator = u"JN25DK"_s;
    settings.email = u"f4ete@exemple.fr"_s;
    panel->link().onReconnectTick();
    std::unique_ptr<SiteEnd> end = site.accept();
    if (!end)
        return {.failure = u"the panel did not connect"_s};

    MainWindow &window = panel.window();
    session.firstMenu = window.menuBar()->actions().value(0)->text();
    for (const Case &c : cases()) {
        if (!c.command)
            continue; // the listening: its payloads follow the audio server, not the operator
        settings.callSign = QString::fromLatin1(c.callSign);
        QObject *control = controlOf(window, QString::fromLatin1(c.window), QString::fromLatin1(c.control));
        if (!control)
            return {.failure = u"no control "_s + QString::fromLatin1(c.window + '/' + c.control)};
        prepare(window, c, control);
        ModalWatch watch([&window](QWidget *modal) { accept(modal, window); });
        give(control, c.event, c.prepared);
        QTest::qWait(1);
    }
    // A last message that no case sends: once it is in, everything before it is.
    settings.callSign = u"F4ABC"_s;
    qobject_cast<QPlainTextEdit *>(controlOf(window, u"TForm1"_s, u"Memo7"_s))->setPlainText(u"FIN"_s);
    give(controlOf(window, u"TForm1"_s, u"BitBtn3"_s), ControlEvent::Click);
    if (!QTest::qWaitFor([&end] { return end->raw.contains("301F4ABC  FIN"); }, 10000))
        return {.failure = u"the last message did not arrive"_s};
    QTest::qWait(50); // anything the panel would still send
    session.sent = end->raw;
    return session;
}

} // namespace

class LanguagePayloadsTest : public QObject
{
    Q_OBJECT

private slots:
    void sameBytesInFrenchAndEnglish();
};

void LanguagePayloadsTest::sameBytesInFrenchAndEnglish()
{
    const Session french = runSession(UiLanguage::French);
    QVERIFY2(french.failure.isEmpty(), qPrintable(french.failure));
    const Session english = runSession(UiLanguage::English);
    QVERIFY2(english.failure.isEmpty(), qPrintable(english.failure));

    QCOMPARE(french.firstMenu, u"&Quitter"_s);
    QVERIFY2(english.firstMenu != french.firstMenu, qPrintable(english.firstMenu));
    // The identity went out in the site's encoding, and every command after it.
    QVERIFY(french.sent.contains("J\xe9r\xf4me"));
    QVERIFY(french.sent.contains("Saint-\xc9tienne"));
    QVERIFY(french.sent.contains("Quad12"));
    QCOMPARE(english.sent, french.sent);
}

QTEST_MAIN(LanguagePayloadsTest)
#include "tst_language_payloads.moc"
