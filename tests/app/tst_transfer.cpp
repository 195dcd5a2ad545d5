// The group "Mise à Jour Programme " of a whole panel against a real vsftpd on
// loopback: the buttons and their states, the log lines, the byte counter,
// the save dialog, the error boxes, and what happens to the user's files.
#include "app/station_settings.h"
#include "site/site_state.h"
#include "telemetry/message_interpreter.h"
#include "tests/support/file_contents.h"
#include "tests/support/modal_watch.h"
#include "tests/support/test_panel.h"
#include "tests/transfer/vsftpd_server.h"
#include "views/main_window.h"
#include "views/system_tab.h"
#include "views/time_text.h"
#include "widgets/colour_button.h"

#include <QFileDialog>
#include <QLCDNumber>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Drives the program-update group of a whole panel through TestPanel, against a VsftpdServer
// started once for the run, plus slower per-test servers where a download must last long enough to
// be watched or interrupted. Each test writes a call sign and an FTP address to the settings, then
// initialises the fresh panel made in init(). An Operator built inside the test answers each modal
// window, so a click that opens a save dialog or an error box returns instead of blocking. Checks
// read named widgets: the enabled states of four buttons, the log in Memo2 and the byte counter in
// LMDLEDLabel1.
const QByteArray sheet = "Version serveur Z080301-1\r\nVersion client Z080301-1\r\n";
// At 2 MiB per second the 1 MiB application takes about half a second, long enough to sample the
// counter partway through. The 200 KiB one is not used by any test here.
const QByteArray application = VsftpdServer::patterned(200 * 1024);
const QByteArray bigApplication = VsftpdServer::patterned(1024 * 1024);
constexpr qint64 slowBytesPerSecond = 2 * 1024 * 1024;
// This content is placed at the save target beforehand, to prove the file is left untouched unless
// a download completes.
const QByteArray usersFile = "the user's own file";



bool serve(VsftpdServer &server)
{
    // The && chain stops at the first step that fails, and the caller then reports problem().
    return server.start() && server.putFile("Fiche de Versions.txt", sheet)
           && server.putFile("Z080301-1.zip", application) && server.putFile("Z080401-1.zip", bigApplication);
}

// The operator in front of the modal windows: saves where the test says (or
// cancels when it says nothing) and acknowledges error boxes, noting what
// each window showed.
struct Operator
{
    // An empty saveAs makes the Operator cancel the save dialog.
    QString saveAs;
    // These three record what the last file dialog showed.
    QStringList filters;
    QString suffix;
    QString proposedName;
    // The text and format of the last message box.
    QString error;
    Qt::TextFormat errorFormat = Qt::AutoText;
    // The lambda captures this, so a copied or moved Operator would still answer into the original
    // object.
    ModalWatch watch{[this](QWidget *modal) { answer(modal); }};

    void answer(QWidget *modal)
    {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            // If the dialog has no line edit of that name, proposedName keeps its earlier value.
            if (auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s))
                proposedName = name->text();
            if (saveAs.isEmpty()) {
                dialog->reject();
            } else {
                // The file is selected before accepting, so the dialog returns that path.
                dialog->selectFile(saveAs);
                static_cast<QDialog *>(dialog)->accept(); // QFileDialog makes its own accept() protected
            }
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            error = box->text();
            errorFormat = box->textFormat();
            box->accept();
        } else {
            // Any other modal is rejected by the slot's name, which needs no cast. invokeMethod
            // returns false if the object has no reject slot.
            QMetaObject::invokeMethod(modal, "reject");
        }
    }
};

} // namespace

class TestTransfer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void connexionLogsOnAndListsTheDirectory();
    void logonFailures_data();
    void logonFailures();
    void versionsSheetTwice();
    void applicationDownloadRunsWhileTheWindowWorks();
    void serverStoppedMidTransfer();
    void cancelledDialogDownloadsNothing();
    void noVersionAnnouncedYet();
    void refusedNames_data();
    void refusedNames();
    void closingDuringATransfer();
    void errorTextIsNeverMarkup();

private:
    void openPanel(const QString &ftpAddress, const QString &callSign = u"F4ABC"_s);
    bool logOn();
    ColourButton *button(const char *name) const { return m_panel->find<ColourButton>(name); }
    QStringList logLines() const;
    qint64 counter() const { return qint64(m_panel->find<QLCDNumber>("LMDLEDLabel1")->value()); }
    bool buttonsShow(bool loggedOn) const;
    bool allButtonsDisabled() const;
    bool idle() const { return button("AbColBitBtn9")->isEnabled() || button("AbColBitBtn10")->isEnabled(); }

    std::unique_ptr<VsftpdServer> m_server;
    std::unique_ptr<TestPanel> m_panel;
    std::unique_ptr<QTemporaryDir> m_local;
};

void TestTransfer::initTestCase()
{
    m_server = std::make_unique<VsftpdServer>();
    // Every test is skipped, with the server's problem text, when the shared server cannot serve
    // its files.
    if (!serve(*m_server))
        QSKIP(qPrintable(m_server->problem()));
}

void TestTransfer::init()
{
    // Each test gets an empty local directory and a new panel.
    m_local = std::make_unique<QTemporaryDir>();
    m_panel = std::make_unique<TestPanel>();
}

void TestTransfer::cleanup()
{
    // The panel is destroyed before the directory that may hold its downloads.
    m_panel.reset();
    m_local.reset();
}

void TestTransfer::openPanel(const QString &ftpAddress, const QString &callSign)
{
    StationSettings settings;
    settings.callSign = callSign;
    settings.ftpAddress = ftpAddress;
    // The settings must be saved before initialise() reads them. A failing QVERIFY here returns
    // only from this helper, and the test that called it goes on.
    QVERIFY(SettingsFile(m_panel->settingsPath()).save(settings));
    (*m_panel)->initialise();
}

bool TestTransfer::logOn()
{
    button("AbColBitBtn9")->click();
    // Returns false if the buttons have not reached the logged-on state within 10 s.
    return QTest::qWaitFor([this] { return buttonsShow(true); }, 10000);
}

QStringList TestTransfer::logLines() const
{
    const QString text = m_panel->find<QPlainTextEdit>("Memo2")->toPlainText();
    // Splitting an empty string would yield one empty line, so an empty log gives an empty list.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

bool TestTransfer::buttonsShow(bool loggedOn) const
{
    // AbColBitBtn9 is enabled exactly when logged off, and AbColBitBtn10 to 12 exactly when logged
    // on.
    return button("AbColBitBtn9")->isEnabled() == !loggedOn && button("AbColBitBtn10")->isEnabled() == loggedOn
           && button("AbColBitBtn11")->isEnabled() == loggedOn && button("AbColBitBtn12")->isEnabled() == loggedOn;
}

bool TestTransfer::allButtonsDisabled() const
{
    // All four are disabled while an operation is under way.
    return !button("AbColBitBtn9")->isEnabled() && !button("AbColBitBtn10")->isEnabled()
           && !button("AbColBitBtn11")->isEnabled() && !button("AbColBitBtn12")->isEnabled();
}

void TestTransfer::connexionLogsOnAndListsTheDirectory()
{
    openPanel(m_server->address());
    QVERIFY(buttonsShow(false));
    // A line written before the click must be gone once the click returns.
    m_panel->find<QPlainTextEdit>("Memo2")->setPlainText(u"a line from before"_s);
    Operator op;
    const QTime before = QTime::currentTime();

    button("AbColBitBtn9")->click();
    QVERIFY(allButtonsDisabled());
    QVERIFY(logLines().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(buttonsShow(true), 10000);
    const QTime after = QTime::currentTime();

    // The listing is a transfer of its own: its two lines and its bytes.
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].endsWith(u" - Début de Transfert"_s));
    QVERIFY(lines[1].endsWith(u" - Fin de Transfert"_s));
    // What is left after the suffix is removed is the time. The loop tries each whole second from
    // one second before the click to one second after it is done, formatted by longTimeText
    // without milliseconds.
    const QString time = lines[0].chopped(QStringLiteral(" - Début de Transfert").size());
    bool timeMatches = false;
    for (QTime t = before.addSecs(-1); !timeMatches && t <= after.addSecs(1); t = t.addSecs(1))
        timeMatches = time == longTimeText(QTime(t.hour(), t.minute(), t.second()));
    QVERIFY2(timeMatches, qPrintable(time));
    QVERIFY(counter() > 0);
    QVERIFY(op.watch.seen.isEmpty());
    // The anonymous password is the call sign followed by "@".
    QVERIFY(m_server->log().contains(u"anon password \"F4ABC@\""_s));

    button("AbColBitBtn10")->click();
    QVERIFY(allButtonsDisabled());
    QTRY_VERIFY_WITH_TIMEOUT(buttonsShow(false), 10000);
    // Logging off sends QUIT, and the log keeps the two lines of the listing.
    QTRY_VERIFY(m_server->log().contains(u"\"QUIT\""_s));
    QCOMPARE(logLines().size(), 2);
}

void TestTransfer::logonFailures_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("callSign");
    QTest::addColumn<QString>("message");
    // Listening on port 0 picks a free port. Once it is closed, nothing listens there, so
    // connecting to it is refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const QString unreachable = u"127.0.0.1:%1"_s.arg(closed.serverPort());
    closed.close();
    // The address stays empty when no shared server exists. 530 is the FTP reply for a refused
    // logon.
    QTest::newRow("logon refused") << (m_server ? m_server->address() : QString()) << u"F0BAD"_s << u"530"_s;
    QTest::newRow("host unreachable") << unreachable << u"F4ABC"_s << u"Couldn't connect"_s;
}

void TestTransfer::logonFailures()
{
    QFETCH(QString, address);
    QFETCH(QString, callSign);
    QFETCH(QString, message);
    openPanel(address, callSign);
    Operator op;
    button("AbColBitBtn9")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!op.error.isEmpty(), 20000);
    QVERIFY2(op.error.contains(message), qPrintable(op.error));
    // Only the error box appeared, and no save dialog.
    QCOMPARE(op.watch.seen, QStringList{u"TransferError"_s});
    QVERIFY(buttonsShow(false));
    QVERIFY(logLines().isEmpty());

    // "Connexion" is there for another try.
    op.error.clear();
    button("AbColBitBtn9")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!op.error.isEmpty(), 20000);
}

void TestTransfer::versionsSheetTwice()
{
    openPanel(m_server->address());
    QVERIFY(logOn());
    Operator op;
    op.saveAs = m_local->filePath(u"fiche.txt"_s);
    for (int round = 0; round < 2; ++round) {
        // The same target is written twice. The counter equals the sheet's size each time, so it
        // counts only the latest transfer and not a running total.
        button("AbColBitBtn12")->click();
        QTRY_VERIFY_WITH_TIMEOUT(idle(), 10000);
        QVERIFY2(op.error.isEmpty(), qPrintable(op.error));
        QCOMPARE(op.filters, QStringList{u"TXT (*.txt)"_s});
        QCOMPARE(op.suffix, u"txt"_s);
        QCOMPARE(op.proposedName, u"Fiche de Versions"_s);
        QCOMPARE(readFile(op.saveAs), sheet);
        QCOMPARE(counter(), qint64(sheet.size()));
        // Each download clears the log of the one before.
        const QStringList lines = logLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].endsWith(u" - Début de Transfert"_s));
        QVERIFY(lines[1].endsWith(u" - Fin de Transfert"_s));
        QVERIFY(buttonsShow(true));
    }
}

void TestTransfer::applicationDownloadRunsWhileTheWindowWorks()
{
    // A server of its own, capped at the slow rate, so the download can be caught halfway.
    VsftpdServer slow({.maxBytesPerSecond = slowBytesPerSecond});
    QVERIFY2(serve(slow), qPrintable(slow.problem()));
    openPanel(slow.address());
    QVERIFY(logOn());
    (*m_panel)->interpreter().interpret("101Z080401-1");
    Operator op;
    op.saveAs = m_local->filePath(u"Z080401-1.zip"_s);
    // The target already holds the user's file, to show when it gets replaced.
    QVERIFY(writeFile(op.saveAs, usersFile));

    // Counter values as the event loop shows them, and proof that it turns.
    QSet<qint64> shown;
    QTimer watch;
    // The timer fires only while the event loop runs, so distinct sampled values prove the window
    // kept working during the download.
    connect(&watch, &QTimer::timeout, this, [&] { shown.insert(counter()); });
    watch.start(5);

    button("AbColBitBtn11")->click();
    // The click has returned; the transfer goes on behind it.
    QVERIFY(allButtonsDisabled());
    QVERIFY(!logLines().contains(u" - Fin de Transfert"_s));
    // The save dialog was answered inside the click, so its values can be read already.
    QCOMPARE(op.filters, QStringList{u"ZIP (*.zip)"_s});
    QCOMPARE(op.suffix, u"zip"_s);
    QCOMPARE(op.proposedName, u"Z080401-1.zip"_s);

    QTRY_VERIFY_WITH_TIMEOUT(counter() > 0 && counter() < bigApplication.size(), 10000);
    // Halfway through, the target still holds the user's file, so the download goes elsewhere
    // until it is complete.
    QCOMPARE(readFile(op.saveAs), usersFile); // replaced only when whole
    QTRY_VERIFY_WITH_TIMEOUT(idle(), 20000);
    QVERIFY2(op.error.isEmpty(), qPrintable(op.error));
    QCOMPARE(readFile(op.saveAs), bigApplication);
    QCOMPARE(counter(), qint64(bigApplication.size()));
    QCOMPARE(logLines().size(), 2);
    QVERIFY(buttonsShow(true));
    const qsizetype between = std::count_if(shown.cbegin(), shown.cend(),
                                            [](qint64 value) { return value > 0 && value < bigApplication.size(); });
    // At least two distinct values strictly between 0 and the full size must have been seen.
    QVERIFY2(between >= 2, "the counter moves during the transfer");
}

void TestTransfer::serverStoppedMidTransfer()
{
    VsftpdServer slow({.maxBytesPerSecond = slowBytesPerSecond});
    QVERIFY2(serve(slow), qPrintable(slow.problem()));
    openPanel(slow.address());
    QVERIFY(logOn());
    (*m_panel)->interpreter().interpret("101Z080401-1");
    Operator op;
    op.saveAs = m_local->filePath(u"Z080401-1.zip"_s);
    QVERIFY(writeFile(op.saveAs, usersFile));

    button("AbColBitBtn11")->click();
    QTRY_VERIFY_WITH_TIMEOUT(counter() > 0, 10000);
    // Stopping the server cuts the connection while the data is still flowing.
    slow.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!op.error.isEmpty(), 20000);
    QCOMPARE(readFile(op.saveAs), usersFile);
    // Hidden files are listed too, so no leftover partial file can escape the check.
    QCOMPARE(QDir(m_local->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Z080401-1.zip"_s});
    QVERIFY(!logLines().contains(u" - Fin de Transfert"_s));
    QVERIFY(buttonsShow(true));
}

void TestTransfer::cancelledDialogDownloadsNothing()
{
    openPanel(m_server->address());
    QVERIFY(logOn());
    const QStringList lines = logLines();
    const QString serverLog = m_server->log();
    Operator op; // no file chosen: Cancel
    button("AbColBitBtn12")->click();
    // Only the save dialog appeared, and it was cancelled.
    QCOMPARE(op.watch.seen, QStringList{u"SaveDialog1"_s});
    QCOMPARE(logLines(), lines);
    QVERIFY(buttonsShow(true));
    // The pause gives any stray command time to reach the server before its log is compared.
    QTest::qWait(100);
    QCOMPARE(m_server->log(), serverLog);
}

void TestTransfer::noVersionAnnouncedYet()
{
    openPanel(m_server->address());
    QVERIFY(logOn());
    // No 101 message has been interpreted, so no client file is known.
    QVERIFY((*m_panel)->siteState().latestClientFile().isEmpty());
    Operator op;
    op.saveAs = m_local->filePath(u"latest.zip"_s);
    QVERIFY(writeFile(op.saveAs, usersFile));
    button("AbColBitBtn11")->click();
    QCOMPARE(op.proposedName, QString());
    QTRY_VERIFY_WITH_TIMEOUT(!op.error.isEmpty(), 10000);
    QVERIFY2(op.error.contains(u"Nom du fichier distant vide"_s), qPrintable(op.error));
    // The save dialog is still shown, with an empty proposed name, and the error box follows it.
    QCOMPARE(op.watch.seen, (QStringList{u"SaveDialog1"_s, u"TransferError"_s}));
    QVERIFY(logLines().isEmpty());
    QCOMPARE(readFile(op.saveAs), usersFile);
    QVERIFY(buttonsShow(true));
}

void TestTransfer::refusedNames_data()
{
    QTest::addColumn<QByteArray>("payload");
    // Each payload is a 101 message whose name holds a parent reference, a path separator or a
    // line break followed by another command.
    QTest::newRow("climbs out with ../") << QByteArray("101../../Fiche de Versions");
    QTest::newRow("CR LF and a second command") << QByteArray("101Z08\r\nDELE Fiche de Versions.txt");
    QTest::newRow("version '..'") << QByteArray("101..");
    QTest::newRow("backslash") << QByteArray("101..\\..\\Z080301-1");
}

void TestTransfer::refusedNames()
{
    QFETCH(QByteArray, payload);
    openPanel(m_server->address());
    QVERIFY(logOn());
    (*m_panel)->interpreter().interpret(payload);
    const QStringList lines = logLines();
    const QString serverLog = m_server->log();
    Operator op;
    op.saveAs = m_local->filePath(u"anything.zip"_s);
    button("AbColBitBtn11")->click();
    QTRY_VERIFY(!op.error.isEmpty());
    // The name is refused before any dialog opens, so only the error box appears.
    QVERIFY2(op.error.contains(u"refusé"_s), qPrintable(op.error));
    // No dialog proposed the name, nothing reached the server.
    QCOMPARE(op.watch.seen, QStringList{u"TransferError"_s});
    QCOMPARE(logLines(), lines);
    QVERIFY(buttonsShow(true));
    QTest::qWait(100);
    QCOMPARE(m_server->log(), serverLog);
    // The local directory stays empty: not even a partial file was created.
    QVERIFY(QDir(m_local->path()).isEmpty(QDir::Files | QDir::Hidden));
}

void TestTransfer::closingDuringATransfer()
{
    VsftpdServer slow({.maxBytesPerSecond = slowBytesPerSecond});
    QVERIFY2(serve(slow), qPrintable(slow.problem()));
    openPanel(slow.address());
    QVERIFY(logOn());
    (*m_panel)->interpreter().interpret("101Z080401-1");
    Operator op;
    op.saveAs = m_local->filePath(u"Z080401-1.zip"_s);
    QVERIFY(writeFile(op.saveAs, usersFile));
    button("AbColBitBtn11")->click();
    QTRY_VERIFY_WITH_TIMEOUT(counter() > 0, 10000);

    QElapsedTimer clock;
    clock.start();
    (*m_panel)->window().close();
    // The duration is only logged, and no limit is asserted.
    qInfo("closing during a download took %lld ms", clock.elapsed());

    QTest::qWait(100);
    // Closing shows no error box, leaves the user's file whole, leaves no partial file behind and
    // sends no QUIT.
    QVERIFY(op.error.isEmpty());
    QCOMPARE(readFile(op.saveAs), usersFile);
    QCOMPARE(QDir(m_local->path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Z080401-1.zip"_s});
    QVERIFY(!slow.log().contains(u"\"QUIT\""_s));
}

// The error quotes whatever went wrong, a setting here: shown as it is
// written, never interpreted as markup.
void TestTransfer::errorTextIsNeverMarkup()
{
    // The FTP address itself holds the markup, and the logon error quotes it.
    openPanel(u"<i>relais</i><b>x</b>"_s);
    Operator op;
    button("AbColBitBtn9")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!op.error.isEmpty(), 20000);
    QVERIFY2(op.error.contains(u"<i>relais</i><b>x</b>"_s), qPrintable(op.error));
    // PlainText makes the box show the tags literally instead of rendering them.
    QCOMPARE(op.errorFormat, Qt::PlainText);
    QVERIFY(buttonsShow(false));
}

QTEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
