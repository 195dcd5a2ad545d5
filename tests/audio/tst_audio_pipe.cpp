/*
 * Checks how AudioPipe stages link and run together, using RecordingPipe, which records its opens,
 * closes, formats and writes. Links are kept on both sides: setConsumer replaces the consumer,
 * addConsumer adds one, and a destroyed stage removes itself. setActive on a head opens its
 * consumers down the chain unless auto-activation is off, and it returns the state after the call.
 * Formats flow from format providers once per change. Data goes only to open consumers and is
 * counted again from each start. A consumer with a data proxy takes writes through a ring served
 * by its own thread and drops what the ring cannot hold.
 */
#include "audio/data_proxy.h"
#include "tests/audio/recording_pipe.h"

#include <QTest>

#include <thread>

class TestAudioPipe : public QObject
{
    Q_OBJECT

private slots:
    void consumerIsLinkedOnce();
    void replacingTheConsumerUnlinksTheOldOne();
    void destroyedStageLeavesTheChain();
    void autoActivateStartsAndStopsTheChain();
    void withoutAutoActivateOnlyTheHeadStarts();
    void sameFormatIsNotForwardedTwice();
    void refusedFormatIsReportedAndOthersStillGetIt();
    void dataReachesOnlyOpenConsumersAndIsCounted();
    void fullProxyRingDropsTheWrite();
    void busyActivationGivesUpWithTheCurrentState();
};

void TestAudioPipe::consumerIsLinkedOnce()
{
    // Calling setConsumer twice with the same stage keeps one link. addConsumer returns false for
    // a stage that is already a consumer, and for the stage itself.
    RecordingPipe a, b;
    a.setConsumer(&b);
    a.setConsumer(&b);
    QVERIFY(!a.addConsumer(&b));
    QVERIFY(!a.addConsumer(&a));
    QCOMPARE(a.consumers(), QList<AudioPipe *>{&b});
    QCOMPARE(b.providers(), QList<AudioPipe *>{&a});
    QCOMPARE(a.consumer(), &b);
}

void TestAudioPipe::replacingTheConsumerUnlinksTheOldOne()
{
    RecordingPipe a, b, c;
    a.setConsumer(&b);
    // Replacing the consumer drops b from a's consumers and drops a from b's providers.
    a.setConsumer(&c);
    QCOMPARE(a.consumers(), QList<AudioPipe *>{&c});
    QVERIFY(b.providers().isEmpty());
    // nullptr unlinks c without linking anything new.
    a.setConsumer(nullptr);
    QVERIFY(a.consumers().isEmpty());
    QVERIFY(c.providers().isEmpty());
}

void TestAudioPipe::destroyedStageLeavesTheChain()
{
    RecordingPipe a, c;
    {
        RecordingPipe b;
        a.setConsumer(&b);
        b.setConsumer(&c);
    }
    // b's destructor removed it from both neighbours.
    QVERIFY(a.consumers().isEmpty());
    QVERIFY(c.providers().isEmpty());
    a.setActive(true);
    // With no consumers left, producing still succeeds.
    QVERIFY(a.produce("still fine"));
}

void TestAudioPipe::autoActivateStartsAndStopsTheChain()
{
    RecordingPipe client, codec, output;
    client.setConsumer(&codec);
    codec.setConsumer(&output);
    // Starting the head opens each stage down the chain. setActive returns the resulting state, so
    // stopping returns false.
    QVERIFY(client.setActive(true));
    QVERIFY(codec.active());
    QVERIFY(output.active());
    QVERIFY(!client.setActive(false));
    QVERIFY(!codec.active());
    QVERIFY(!output.active());
    // The whole start and stop cycle gives exactly one open and one close.
    QCOMPARE(output.opens(), 1);
    QCOMPARE(output.closes(), 1);
}

void TestAudioPipe::withoutAutoActivateOnlyTheHeadStarts()
{
    RecordingPipe client, codec;
    // With auto-activation off, starting the head does not start its consumers.
    client.setAutoActivate(false);
    client.setConsumer(&codec);
    client.setActive(true);
    QVERIFY(client.active());
    QVERIFY(!codec.active());
    // A consumer linked to a running stage takes its state.
    RecordingPipe late;
    client.addConsumer(&late);
    QVERIFY(late.active());
}

void TestAudioPipe::sameFormatIsNotForwardedTwice()
{
    RecordingPipe codec, output;
    codec.setFormatProvider(true);
    codec.setOwnFormat("format one");
    codec.setConsumer(&output); // a new consumer gets the format at once
    QCOMPARE(output.formats(), QList<QByteArray>{"format one"});
    // Restarting and then forwarding explicitly does not send the same format again.
    codec.setActive(true);
    codec.setActive(false);
    codec.setActive(true);
    codec.forward();
    QCOMPARE(output.formats().size(), 1);
    codec.setOwnFormat("format two");
    // A new format goes out once, and the second forward sends nothing.
    codec.forward();
    codec.forward();
    QCOMPARE(output.formats(), (QList<QByteArray>{"format one", "format two"}));

    RecordingPipe notProvider, other;
    // A stage that is not a format provider never sends its own format, not even on start.
    notProvider.setOwnFormat("never sent");
    notProvider.setConsumer(&other);
    notProvider.setActive(true);
    QVERIFY(other.formats().isEmpty());
}

void TestAudioPipe::refusedFormatIsReportedAndOthersStillGetIt()
{
    RecordingPipe head, refusing, taking;
    head.setFormatProvider(true);
    head.addConsumer(&refusing);
    head.addConsumer(&taking);
    refusing.refuseFormats(true);
    // applyFormat returns false when any consumer refuses, but it still offers the format to the
    // others.
    QVERIFY(!head.applyFormat("record", nullptr, true));
    QCOMPARE(taking.formats(), QList<QByteArray>{"record"});
}

void TestAudioPipe::dataReachesOnlyOpenConsumersAndIsCounted()
{
    RecordingPipe head, open, closed;
    // With auto-activation off, only open is started by hand, so closed stays closed.
    head.setAutoActivate(false);
    head.addConsumer(&open);
    head.addConsumer(&closed);
    open.setActive(true);
    head.setActive(true);
    int reported = 0;
    head.setDataAvailableHandler([&](QByteArrayView data) { reported += int(data.size()); });
    QVERIFY(head.produce("12345"));
    QVERIFY(head.produce("678"));
    // An empty write is refused and adds nothing to any count.
    QVERIFY(!head.produce({}));
    QCOMPARE(open.writes(), (QList<QByteArray>{"12345", "678"}));
    QVERIFY(closed.writes().isEmpty());
    // 5 + 3 = 8 bytes, and the head's delivered count, open's written count and the handler's
    // total all agree.
    QCOMPARE(head.deliveredBytes(), 8);
    QCOMPARE(open.writtenBytes(), 8);
    QCOMPARE(reported, 8);
    head.setActive(false);
    head.setActive(true); // counts start again with each start
    QCOMPARE(head.deliveredBytes(), 0);
}

void TestAudioPipe::fullProxyRingDropsTheWrite()
{
    RecordingPipe head, slow;
    // With the proxy on, writes to slow pass through a ring to a separate thread.
    slow.setEnableDataProxy(true);
    head.setConsumer(&slow);
    head.setActive(true);
    // closeGate holds that thread inside its write.
    slow.closeGate();
    head.produce("first"); // taken by the proxy thread, which then waits at the gate
    QTRY_COMPARE(slow.blockedWrites(), 1);
    // "first" has already left the ring, so RingSize − 1 more writes fill it. Each one returns its
    // length.
    for (int i = 0; i < DataProxy::RingSize - 1; ++i)
        QCOMPARE(slow.writeThroughProxy(QByteArray::number(i)), QByteArray::number(i).size());
    // With the ring full, a write returns 0 and its bytes are dropped. An empty write also returns
    // 0.
    QCOMPARE(slow.writeThroughProxy("dropped"), 0);
    QCOMPARE(slow.writeThroughProxy({}), 0);
    slow.openGate();
    // Once the gate opens, all RingSize accepted writes arrive in order.
    QTRY_COMPARE(slow.writes().size(), DataProxy::RingSize);
    QCOMPARE(slow.writes().first(), QByteArray("first"));
    QCOMPARE(slow.writes().last(), QByteArray::number(DataProxy::RingSize - 2));
    QVERIFY(!slow.writes().contains("dropped"));
    // The sum assumes RingSize − 1 = 39 numbered writes: 0–9 at one byte each, 10–38 at two bytes
    // each, plus 5 bytes for "first".
    QCOMPARE(slow.writtenBytes(), 5 + 10 * 1 + 29 * 2);
}

void TestAudioPipe::busyActivationGivesUpWithTheCurrentState()
{
    // The consumer's start is held at its gate-less open by a slow producer:
    // a second caller waits no longer than it asked and changes nothing.
    class SlowOpening : public RecordingPipe
    {
    public:
        std::atomic<bool> release{false};
        std::atomic<bool> opening{false};

    protected:
        // Blocks the open inside setActive until release is set. opening tells the test that the
        // open has begun.
        bool doOpen() override
        {
            opening = true;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return RecordingPipe::doOpen();
        }
    } pipe;
    // The starter allows 10000 for its own activation to finish.
    std::thread starter([&] { pipe.setActive(true, 10000); });
    QTRY_VERIFY(pipe.opening.load());
    // While the first open runs, both calls give up after 50 and return the current state, which
    // is inactive. Neither one closes or reopens the stage.
    QCOMPARE(pipe.setActive(false, 50), false);
    QCOMPARE(pipe.setActive(true, 50), false);
    pipe.release = true;
    starter.join();
    QVERIFY(pipe.active());
    // The stop request never reached a close.
    QCOMPARE(pipe.closes(), 0);
}

QTEST_GUILESS_MAIN(TestAudioPipe)
#include "tst_audio_pipe.moc"
