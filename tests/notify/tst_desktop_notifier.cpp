// The desktop notifier against a notification service of the test's own, on
// a private session bus (run_on_private_bus.sh): what it notifies and when,
// the replacement per sender, the operator's clicks and closes, a desktop
// without the service, and the 30 s rule of the link on a clock the test moves.
#include "notify/desktop_notifier.h"
#include "notify/notification_board.h"
#include "notify/notification_service_client.h"
#include "notify/pending_messages.h"
#include "recording_notification_service.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// The notifier as the application holds it, with the panel's activity and the
// clock in the test's hands.
struct NotifierUnderTest
{
    // The lambdas read panelActive and nowMs at each call, so the test steers the notifier by
    // assigning them. They are declared before notifier and so are set up first. The struct must
    // stay put, as this is captured.
    explicit NotifierUnderTest(const QDBusConnection &bus = QDBusConnection::sessionBus())
        : notifier([this] { return panelActive; }, bus, [this] { return nowMs; })
    {
    }

    // Counts requests made to the bus, so a zero proves the notifier filtered an event before
    // reaching the service.
    quint64 requested() const { return notifier.serviceClient().counters().requested; }
    const NotificationServiceClient *client() const { return &notifier.serviceClient(); }

    bool panelActive = false;
    qint64 nowMs = 1'000'000;
    DesktopNotifier notifier;
};

// What must be notified only while no window of the panel is active.
enum class Event { DirectMessage, LongOutage, NewerVersion };

// Causes one event of each kind that the notifier may notify.
void happen(Event event, NotifierUnderTest &under)
{
    switch (event) {
    case Event::DirectMessage:
        // Trailing space in the sender: the summary shows it trimmed.
        under.notifier.onDirectMessage(QStringLiteral("F1ABC "), QStringLiteral("Bonjour"));
        break;
    case Event::LongOutage:
        under.notifier.onLinkConnected();
        under.notifier.onLinkDisconnected();
        // 31 s, past the 30 s that theLinkIsNotifiedOnlyWhenLostForLongerThanThirtySeconds shows
        // is not enough.
        under.nowMs += 31'000;
        under.notifier.linkOutageWatch().checkOutage();
        break;
    case Event::NewerVersion:
        under.notifier.onLatestClientVersion(QStringLiteral("Z090101-1"), true);
        break;
    }
}

// How a desktop may lack the notification service.
enum class Absence { NoOwner, Refusing, NoSessionBus };

// The one warning expected when no notification can be shown.
const QRegularExpression unavailableLine(QStringLiteral("^desktop notifications: not shown, .+; not said again$"));

} // namespace

class DesktopNotifierTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void notifiesOnlyWhileNoPanelWindowIsActive_data();
    void notifiesOnlyWhileNoPanelWindowIsActive();
    void aMessageSaysItsSenderAndTextWithTheProgramsIcon();
    void bodyIsEscapedOnlyForAServerThatReadsMarkup_data();
    void bodyIsEscapedOnlyForAServerThatReadsMarkup();
    void eachSenderHasOneNotificationReplacedByItsNextMessage();
    void messagesInQuickSuccessionEndInOneNotificationOfThemAll();
    void aSeriesKeepsItsLatestTextsAndCountsTheRest();
    void activatingAMessageNotificationAsksForThePanel();
    void closingOrActivatingStartsTheCountAfresh_data();
    void closingOrActivatingStartsTheCountAfresh();
    void sendersAndNotificationsFollowedStayBounded();
    void withoutTheServiceOneLineOnStandardErrorAndNothingElse_data();
    void withoutTheServiceOneLineOnStandardErrorAndNothingElse();
    void theLinkIsNotifiedOnlyWhenLostForLongerThanThirtySeconds_data();
    void theLinkIsNotifiedOnlyWhenLostForLongerThanThirtySeconds();
    void aNewerVersionIsNotifiedOncePerNameAndTheOwnNever();

private:
    std::unique_ptr<RecordingNotificationService> m_service;
};

void DesktopNotifierTest::initTestCase()
{
    // Registering the desktop's notification service on the desktop's own bus would be rude.
    if (qEnvironmentVariableIsEmpty("VEMOR_PRIVATE_SESSION_BUS"))
        QFAIL("run through tests/notify/run_on_private_bus.sh, which gives the test a session bus of its own");
    // Fails at once if the bus set up by the script is not reachable, before any test tries to
    // take a name on it.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
}

void DesktopNotifierTest::init()
{
    // A fresh service per test, so recorded calls are empty and ids start again from 1.
    m_service = std::make_unique<RecordingNotificationService>();
    QVERIFY(m_service->start());
}

void DesktopNotifierTest::cleanup()
{
    // Destroying the service releases its name and connection before the next init takes them.
    m_service.reset();
}

void DesktopNotifierTest::notifiesOnlyWhileNoPanelWindowIsActive_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<bool>("panelActive");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("notified");
    const QList<std::pair<const char *, Event>> events = {
        {"message", Event::DirectMessage}, {"outage", Event::LongOutage}, {"version", Event::NewerVersion}};
    for (const auto &[name, event] : events) {
        // Notified only with the notifier enabled and the panel inactive; either condition alone
        // suppresses it.
        QTest::addRow("%s, panel behind", name) << event << false << true << true;
        QTest::addRow("%s, panel in front", name) << event << true << true << false;
        QTest::addRow("%s, switched off", name) << event << false << false << false;
    }
}

void DesktopNotifierTest::notifiesOnlyWhileNoPanelWindowIsActive()
{
    QFETCH(Event, event);
    QFETCH(bool, panelActive);
    QFETCH(bool, enabled);
    QFETCH(bool, notified);
    NotifierUnderTest under;
    under.panelActive = panelActive;
    under.notifier.setEnabled(enabled);
    QVERIFY(under.notifier.isEnabled() == enabled);

    happen(event, under);

    if (notified) {
        // QTRY, because Notify travels the bus and is recorded asynchronously.
        QTRY_COMPARE(m_service->calls().size(), 1);
    } else {
        // Nothing was even asked of the bus.
        QCOMPARE(under.requested(), 0u);
        QVERIFY(m_service->calls().isEmpty());
    }
}

void DesktopNotifierTest::aMessageSaysItsSenderAndTextWithTheProgramsIcon()
{
    NotifierUnderTest under;
    // Leading space in the sender is trimmed too.
    under.notifier.onDirectMessage(QStringLiteral(" F1ABC"), QStringLiteral("Bonjour, tu m'entends ?"));
    QTRY_COMPARE(m_service->calls().size(), 1);

    const RecordingNotificationService::Call &call = m_service->lastCall();
    QCOMPARE(call.summary, QStringLiteral("F1ABC"));
    QCOMPARE(call.body, QStringLiteral("Bonjour, tu m'entends ?"));
    QCOMPARE(call.appName, QStringLiteral("Récepteur Déporté Relais de Valbrune"));
    QCOMPARE(call.icon, QStringLiteral("controle-vemor"));
    // A first notification replaces nothing.
    QCOMPARE(call.replacesId, 0u);
    QCOMPARE(call.actions, QStringList({QStringLiteral("default"), QStringLiteral("Répondre")}));
    QCOMPARE(call.expireTimeout, -1);
    QCOMPARE(call.hints.value(QStringLiteral("desktop-entry")).toString(),
             QStringLiteral("org.valbrune.ControleVemor"));
    QCOMPARE(call.hints.value(QStringLiteral("category")).toString(), QStringLiteral("im.received"));
    QCOMPARE(call.hints.value(QStringLiteral("urgency")).toInt(), 1);
    // Hints the notifier sets on every direct message, checked by value.
    QCOMPARE(call.hints.value(QStringLiteral("suppress-sound")).toBool(), true);
}

void DesktopNotifierTest::bodyIsEscapedOnlyForAServerThatReadsMarkup_data()
{
    QTest::addColumn<QStringList>("capabilities");
    QTest::addColumn<QString>("body");
    const QString text = QStringLiteral("<b>QSB</b> & 73");
    QTest::newRow("markup read") << QStringList{QStringLiteral("body"), QStringLiteral("body-markup")}
                                 << QStringLiteral("&lt;b&gt;QSB&lt;/b&gt; &amp; 73");
    // Without body-markup the text goes out unchanged.
    QTest::newRow("plain text only") << QStringList{QStringLiteral("body")} << text;
}

void DesktopNotifierTest::bodyIsEscapedOnlyForAServerThatReadsMarkup()
{
    QFETCH(QStringList, capabilities);
    QFETCH(QString, body);
    // Set before the notifier is built, so any capability query it makes sees them.
    m_service->setCapabilities(capabilities);
    NotifierUnderTest under;
    under.notifier.onDirectMessage(QStringLiteral("F1ABC "), QStringLiteral("<b>QSB</b> & 73"));
    QTRY_COMPARE(m_service->calls().size(), 1);
    QCOMPARE(m_service->lastCall().body, body);
    QCOMPARE(m_service->lastCall().summary, QStringLiteral("F1ABC"));
}

void DesktopNotifierTest::eachSenderHasOneNotificationReplacedByItsNextMessage()
{
    NotifierUnderTest under;
    under.notifier.onDirectMessage(QStringLiteral("F1ABC "), QStringLiteral("Bonjour"));
    QTRY_COMPARE(m_service->calls().size(), 1);
    const uint firstId = m_service->lastCall().id;

    under.notifier.onDirectMessage(QStringLiteral("F1ABC "), QStringLiteral("Tu m'entends ?"));
    QTRY_COMPARE(m_service->calls().size(), 2);
    // Same sender: the new notification replaces the first id and counts the series, newest text
    // first.
    QCOMPARE(m_service->lastCall().replacesId, firstId);
    QCOMPARE(m_service->lastCall().summary, QStringLiteral("2 messages de F1ABC"));
    QCOMPARE(m_service->lastCall().body, QStringLiteral("Tu m'entends ?\nBonjour"));

    under.notifier.onDirectMessage(QStringLiteral("F4XYZ "), QStringLiteral("Salut"));
    QTRY_COMPARE(m_service->calls().size(), 3);
    // Another sender gets its own notification: replacesId 0.
    QCOMPARE(m_service->lastCall().replacesId, 0u);
    QCOMPARE(m_service->lastCall().summary, QStringLiteral("F4XYZ"));
    QVERIFY(m_service->lastCall().id != firstId);

    under.notifier.onDirectMessage(QStringLiteral("F1ABC "), QStringLiteral("73"));
    QTRY_COMPARE(m_service->calls().size(), 4);
    QCOMPARE(m_service->lastCall().replacesId, firstId);
    QCOMPARE(m_service->lastCall().summary, QStringLiteral("3 messages de F1ABC"));
    // F1ABC's series kept its id and count across F4XYZ's message.
    QCOMPARE(m_service->lastCall().body, QStringLiteral("73\nTu m'entends ?\nBonjour"));
}

// The second message comes before the service has given the first one's id:
// it must still replace the first, not make a second notification.
void DesktopNotifierTest::messagesInQuickSuccessionEndInOneNotificationOfThemAll()
{
    NotifierUnderTest under;
    // All three are asked for before the bus answers the first Notify.
    for (const QString &text : {QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")})
        under.notifier.onDirectMessage(QStringLiteral("F1ABC "), text);

    QTRY_COMPARE(m_service->calls().size(), 2);
    // Two requests: the first, and one sent after its id came back, which carries all three texts
    // and replaces it.
    QCOMPARE(under.requested(), 2u);
    QCOMPARE(m_service->lastCall().replacesId, m_service->calls().first().id);
    QCOMPARE(m_service->lastCall().summary, QStringLiteral("3 messages de F1ABC"));
    QCOMPARE(m_service->lastCall().body, QStringLiteral("trois\ndeux\nun"));
}

void DesktopNotifierTest::aSeriesKeepsItsLatestTextsAndCountsTheRest()
{
    NotifierUnderTest under;
    for (int i = 1; i <= 7; ++i)
        under.notifier.onDirectMessage(QStringLiteral("F1ABC "), QStringLiteral("message %1").arg(i));
    // Seven messages still make two calls, as in the quick-succession test.
    QTRY_COMPARE(m_service->calls().size(), 2);
    QCOMPARE(m_service->lastCall().summary, QStringLiteral("7 messages de F1ABC"));
    // Five newest texts, then a line counting the other two: 5 + 2 = 7.
    QCOMPARE(m_service->lastCall().body, QStringLiteral("message 7\nmessage 6\nmessage 5\nmessage 4\nmessage 3\n"
                                                        "(et 2 messages plus anciens, dans le panneau)"));

    // A text beyond any message's length is cut; control characters do not reach the desktop.
    under.notifier.onDirectMessage(QStringLiteral("F4XYZ\t"), QString(5000, u'x'));
    QTRY_COMPARE(m_service->calls().size(), 3);
    QCOMPARE(m_service->lastCall().summary, QStringLiteral("F4XYZ"));
    QCOMPARE(m_service->lastCall().body.size(), PendingMessages::MaxTextLength);
    QVERIFY(m_service->lastCall().body.endsWith(QChar(0x2026)));

    under.notifier.onDirectMessage(QStringLiteral("F5AAA "), QStringLiteral("ligne 1\r\nligne 2\a\x1b[31m"));
    QTRY_COMPARE(m_service->calls().size(), 4);
    QCOMPARE(m_service->lastCall().summary, QStringLiteral("F5AAA"));
    // CR LF becomes one newline, and BEL and ESC each become a space, hence two spaces before
    // "[31m".
    QCOMPARE(m_service->lastCall().body, QStringLiteral("ligne 1\nligne 2  [31m"));
}

void DesktopNotifierTest::activatingAMessageNotificationAsksForThePanel()
{
    NotifierUnderTest under;
    QSignalSpy activated(&under.notifier, &DesktopNotifier::messageNotificationActivated);
    // Sees every ActionInvoked the client accepts, including those not for a message notification.
    QSignalSpy actionsSeen(under.client(), &NotificationServiceClient::actionInvoked);
    under.notifier.onDirectMessage(QStringLiteral("F1ABC "), QStringLiteral("Bonjour"));
    QTRY_COMPARE(m_service->calls().size(), 1);
    const uint id = m_service->lastCall().id;

    // Another program on the bus than the service, another program's
    // notification, another action than the default: not ours to answer.
    RecordingNotificationService impostor(QStringLiteral("impostor"));
    impostor.invokeAction(id, QStringLiteral("default"));
    // Makes sure the impostor's signal went through before the two checked below.
    impostor.flush();
    m_service->invokeAction(id + 100, QStringLiteral("default"));
    m_service->invokeAction(id, QStringLiteral("other"));
    // Only the two signals from the real service reach the client: an unknown id, and a
    // non-default action on a known id. Neither asks for the panel.
    QTRY_COMPARE(actionsSeen.size(), 2);
    QCOMPARE(activated.size(), 0);

    m_service->invokeAction(id, QStringLiteral("default"));
    QVERIFY(activated.wait());
    QCOMPARE(activated.size(), 1);
    // The signal carries the trimmed sender.
    QCOMPARE(activated.first().first().toString(), QStringLiteral("F1ABC"));
}

void DesktopNotifierTest::closingOrActivatingStartsTheCountAfresh_data()
{
    // An empty action means the row closes the notification with closedReason instead.
    QTest::addColumn<QString>("action");  // empty: closed
    QTest::addColumn<uint>("closedReason");
    QTest::addColumn<QString>("nextSummary");
    QTest::addColumn<bool>("nextReplacesTheFirst");
    const QString afresh = QStringLiteral("F1ABC");
    // After activation the next message replaces the same id but counts from one.
    QTest::newRow("activated") << QStringLiteral("default") << 0u << afresh << true;
    // Any closing other than expiry starts afresh in a new notification.
    QTest::newRow("dismissed by the operator") << QString() << 2u << afresh << false;
    QTest::newRow("closed by a call") << QString() << 3u << afresh << false;
    QTest::newRow("closed, no reason") << QString() << 4u << afresh << false;
    QTest::newRow("closed, unknown reason") << QString() << 99u << afresh << false;
    // The operator may never have seen it: the series goes on, in a new notification.
    QTest::newRow("expired") << QString() << 1u << QStringLiteral("2 messages de F1ABC") << false;
}

void DesktopNotifierTest::closingOrActivatingStartsTheCountAfresh()
{
    QFETCH(QString, action);
    QFETCH(uint, closedReason);
    QFETCH(QString, nextSummary);
    QFETCH(bool, nextReplacesTheFirst);
    NotifierUnderTest under;
    QSignalSpy actionsSeen(under.client(), &NotificationServiceClient::actionInvoked);
    QSignalSpy closesSeen(under.client(), &NotificationServiceClient::notificationClosed);
    under.notifier.onDirectMessage(QStringLiteral("F1ABC "), QStringLiteral("Bonjour"));
    QTRY_COMPARE(m_service->calls().size(), 1);
    const uint id = m_service->lastCall().id;

    // The spies wait until the client has seen the signal, so the next message follows it.
    if (action.isEmpty()) {
        m_service->close(id, closedReason);
        QVERIFY(closesSeen.wait());
    } else {
        m_service->invokeAction(id, action);
        QVERIFY(actionsSeen.wait());
    }

    under.notifier.onDirectMessage(QStringLiteral("F1ABC "), QStringLiteral("Tu m'entends ?"));
    QTRY_COMPARE(m_service->calls().size(), 2);
    QCOMPARE(m_service->lastCall().summary, nextSummary);
    // Service side, close removes the id from m_shown but invokeAction does not. replacesId shows
    // what the notifier asked for.
    QCOMPARE(m_service->lastCall().replacesId, nextReplacesTheFirst ? id : 0u);
}

void DesktopNotifierTest::sendersAndNotificationsFollowedStayBounded()
{
    NotifierUnderTest under;
    auto messageFrom = [&](int station, const QString &text) {
        const qsizetype before = m_service->calls().size();
        // Stations padded to four digits: 0 gives F0000.
        under.notifier.onDirectMessage(QStringLiteral("F%1").arg(station, 4, 10, QChar(u'0')), text);
        // Each message must give exactly one more call before the next is sent.
        return QTest::qWaitFor([&] { return m_service->calls().size() == before + 1; });
    };
    QVERIFY(messageFrom(0, QStringLiteral("premier")));
    const uint firstId = m_service->lastCall().id;
    // MaxSenders further senders push station 0 out of the series.
    for (int station = 1; station <= PendingMessages::MaxSenders; ++station)
        QVERIFY(messageFrom(station, QStringLiteral("bonjour")));

    // Pushed out of the series by the senders after it, still followed on the desktop.
    QVERIFY(messageFrom(0, QStringLiteral("encore")));
    QCOMPARE(m_service->lastCall().summary, QStringLiteral("F0000"));
    // Its series began afresh: body and summary hold only the new text.
    QCOMPARE(m_service->lastCall().body, QStringLiteral("encore"));
    // Its notification is still followed, so it replaces the first id.
    QCOMPARE(m_service->lastCall().replacesId, firstId);

    // Beyond the notifications followed, the one shown longest ago is forgotten: a new one.
    const uint secondId = m_service->calls().at(1).id;
    // Enough further senders to exceed NotificationBoard::MaxKeys, so station 1's notification,
    // the second call, is the oldest and dropped.
    for (int station = PendingMessages::MaxSenders + 1; station < NotificationBoard::MaxKeys + 8; ++station)
        QVERIFY(messageFrom(station, QStringLiteral("bonjour")));
    QVERIFY(messageFrom(1, QStringLiteral("encore")));
    // Forgotten, so the notifier asks for a new notification and the service answers a new id.
    QCOMPARE(m_service->lastCall().replacesId, 0u);
    QVERIFY(m_service->lastCall().id != secondId);
}

void DesktopNotifierTest::withoutTheServiceOneLineOnStandardErrorAndNothingElse_data()
{
    QTest::addColumn<Absence>("absence");
    QTest::newRow("no owner of the name") << Absence::NoOwner;
    QTest::newRow("the service refuses") << Absence::Refusing;
    QTest::newRow("no session bus") << Absence::NoSessionBus;
}

void DesktopNotifierTest::withoutTheServiceOneLineOnStandardErrorAndNothingElse()
{
    QFETCH(Absence, absence);
    const bool noBus = absence == Absence::NoSessionBus;
    if (absence == Absence::NoOwner)
        m_service->stop();
    m_service->setRefusing(absence == Absence::Refusing);
    const QString noBusName = QStringLiteral("no-bus-for-the-test");
    // A named connection to a socket that does not exist, so it never connects.
    const QDBusConnection bus =
        noBus ? QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), noBusName)
              : QDBusConnection::sessionBus();
    // Removes that connection on every way out of the test, failures included.
    auto forgetTheBus = qScopeGuard([&] {
        if (noBus)
            QDBusConnection::disconnectFromBus(noBusName);
    });
    // Connected exactly in the rows that have a bus.
    QVERIFY(bus.isConnected() != noBus);

    QTest::ignoreMessage(QtWarningMsg, unavailableLine);
    // Any warning not consumed by ignoreMessage fails the test, so the expected line may appear
    // once and no other warning at all.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    NotifierUnderTest under(bus);
    for (Event event : {Event::DirectMessage, Event::LongOutage, Event::NewerVersion})
        happen(event, under);
    under.notifier.onDirectMessage(QStringLiteral("F4XYZ "), QStringLiteral("Salut"));
    // Four requests: the three events and F4XYZ's message, each failing without retry.
    QTRY_COMPARE(under.notifier.serviceClient().counters().failed, 4u);
    QCOMPARE(under.notifier.serviceClient().counters().shown, 0u);
    QVERIFY(m_service->calls().isEmpty());
    if (noBus)
        return;

    // A service that comes (back) is used at once, and nothing more is said;
    // the message no notification could tell is still told.
    if (absence == Absence::NoOwner)
        QVERIFY(m_service->start());
    m_service->setRefusing(false);
    QSignalSpy activated(&under.notifier, &DesktopNotifier::messageNotificationActivated);
    under.notifier.onDirectMessage(QStringLiteral("F1ABC "), QStringLiteral("Me revoilà"));
    QTRY_COMPARE(m_service->calls().size(), 1);
    // The first Bonjour, sent while no notification could be shown, is still counted in F1ABC's
    // series.
    QCOMPARE(m_service->lastCall().summary, QStringLiteral("2 messages de F1ABC"));
    QCOMPARE(m_service->lastCall().body, QStringLiteral("Me revoilà\nBonjour"));
    m_service->invokeAction(m_service->lastCall().id, QStringLiteral("default"));
    QVERIFY(activated.wait());
}

void DesktopNotifierTest::theLinkIsNotifiedOnlyWhenLostForLongerThanThirtySeconds_data()
{
    QTest::addColumn<qint64>("downForMs");
    QTest::addColumn<QStringList>("summaries");
    QTest::addColumn<QStringList>("bodies");
    // 29 s and 30 s give no notification at all: only more than 30 s counts.
    QTest::newRow("29 s") << qint64(29'000) << QStringList() << QStringList();
    QTest::newRow("30 s") << qint64(30'000) << QStringList() << QStringList();
    QTest::newRow("31 s") << qint64(31'000)
                          << QStringList{QStringLiteral("Liaison perdue"), QStringLiteral("Liaison rétablie")}
                          << QStringList{QStringLiteral("Pas de liaison avec le site depuis 31 s."),
                                         QStringLiteral("La liaison avec le site est revenue après 31 s de coupure.")};
    // 7 500 000 ms is 7500 s: 2 h (7200 s) and 5 min (300 s).
    QTest::newRow("2 h 5 min")
        << qint64(7'500'000) << QStringList{QStringLiteral("Liaison perdue"), QStringLiteral("Liaison rétablie")}
        << QStringList{QStringLiteral("Pas de liaison avec le site depuis 2 h 5 min."),
                       QStringLiteral("La liaison avec le site est revenue après 2 h 5 min de coupure.")};
}

void DesktopNotifierTest::theLinkIsNotifiedOnlyWhenLostForLongerThanThirtySeconds()
{
    QFETCH(qint64, downForMs);
    QFETCH(QStringList, summaries);
    QFETCH(QStringList, bodies);
    NotifierUnderTest under;
    under.notifier.onLinkConnected();
    under.notifier.onLinkDisconnected();
    under.nowMs += downForMs;
    under.notifier.linkOutageWatch().checkOutage();
    // Waits for the loss to be recorded first, so calls.at(0) is the loss.
    if (!summaries.isEmpty())
        QTRY_COMPARE(m_service->calls().size(), 1);
    under.notifier.onLinkConnected();

    if (summaries.isEmpty()) {
        QCOMPARE(under.requested(), 0u);
        return;
    }
    QTRY_COMPARE(m_service->calls().size(), 2);
    for (qsizetype i = 0; i < summaries.size(); ++i) {
        QCOMPARE(m_service->calls().at(i).summary, summaries.at(i));
        QCOMPARE(m_service->calls().at(i).body, bodies.at(i));
    }
    QCOMPARE(m_service->calls().at(0).hints.value(QStringLiteral("category")).toString(),
             QStringLiteral("network.disconnected"));
    QCOMPARE(m_service->calls().at(1).hints.value(QStringLiteral("category")).toString(),
             QStringLiteral("network.connected"));
    // The reconnection notification replaces the loss notification.
    QCOMPARE(m_service->calls().at(1).replacesId, m_service->calls().at(0).id);
}

void DesktopNotifierTest::aNewerVersionIsNotifiedOncePerNameAndTheOwnNever()
{
    NotifierUnderTest under;
    for (int i = 0; i < 3; ++i)
        under.notifier.onLatestClientVersion(QStringLiteral("Z090101-1"), true);
    // Three announcements of one name make one request. The count is read without waiting, so the
    // request is counted at once.
    QCOMPARE(under.requested(), 1u);
    QTRY_COMPARE(m_service->calls().size(), 1);
    QCOMPARE(m_service->lastCall().summary, QStringLiteral("Nouvelle version du panneau"));
    QVERIFY(m_service->lastCall().body.contains(QStringLiteral("Z090101-1")));

    for (int i = 0; i < 3; ++i)
        under.notifier.onLatestClientVersion(QStringLiteral("Z080201-1"), false);
    // The program's own version (false) is never notified.
    QCOMPARE(under.requested(), 1u);

    // Announced while the panel is in front: notified at a repetition once it is behind.
    under.panelActive = true;
    under.notifier.onLatestClientVersion(QStringLiteral("Z090201-1"), true);
    // Not notified with the panel in front, and not marked as told, so a repetition once behind is
    // notified.
    QCOMPARE(under.requested(), 1u);
    under.panelActive = false;
    under.notifier.onLatestClientVersion(QStringLiteral("Z090201-1"), true);
    under.notifier.onLatestClientVersion(QStringLiteral("Z090201-1"), true);
    QCOMPARE(under.requested(), 2u);
    QTRY_COMPARE(m_service->calls().size(), 2);
    QVERIFY(m_service->lastCall().body.contains(QStringLiteral("Z090201-1")));
    // A newer version replaces the earlier version notification.
    QCOMPARE(m_service->lastCall().replacesId, m_service->calls().first().id);

    // A site that announces name after name is not heard past a bound.
    for (int i = 2; i < DesktopNotifier::MaxVersionsNotified; ++i) {
        // Names 2 to MaxVersionsNotified − 1 bring the requests to MaxVersionsNotified.
        under.notifier.onLatestClientVersion(QStringLiteral("Z1%1-1").arg(i), true);
        QVERIFY(QTest::qWaitFor([&] { return m_service->calls().size() == i + 1; }));
    }
    under.notifier.onLatestClientVersion(QStringLiteral("Z2000-1"), true);
    // One name past the bound makes no request.
    QCOMPARE(under.requested(), quint64(DesktopNotifier::MaxVersionsNotified));
}

QTEST_GUILESS_MAIN(DesktopNotifierTest)
#include "tst_desktop_notifier.moc"
