/*
 * Checks how StationTable turns stations into fixed-width text for a "182" payload. Each record is
 * 18 bytes: two flag digits, a 6-byte locator and a 10-byte call sign, padded with blanks or cut
 * to fit. The list payload is "182" followed by 22 records, 399 bytes in all, in the order
 * stations first arrived. upsert adds or updates a station by its key, remove takes it out, and
 * atRow reads a 1-based row.
 */
#include "tools/site_simulator/station_table.h"

#include <QTest>

// The declaration lets QTest::addColumn and QFETCH carry StationRecord values.
Q_DECLARE_METATYPE(StationRecord)

namespace {

StationRecord station(const QByteArray &callSign, const QByteArray &locator = "JN18DU", bool highlight = false,
                      bool voip = false)
{
    StationRecord record;
    record.callSign = callSign;
    record.locator = locator;
    record.highlight = highlight;
    record.voip = voip;
    return record;
}

// The call sign shown in row `row` of a "182" payload, as the panel reads it.
QByteArray callSignInRow(const QByteArray &list, int row)
{
    // The offset skips the 3-byte "182" prefix, the earlier records and 8 bytes of flags and
    // locator. For row 22 that is 3 + 18 × 21 + 8 = 389.
    return list.mid(3 + StationTable::RecordLength * (row - 1) + 8, StationTable::CallSignLength);
}

} // namespace

class StationTableTest : public QObject
{
    Q_OBJECT

private slots:
    void buildsRecords_data();
    void buildsRecords();
    void listHasTwentyTwoRowsInOrderOfArrival();
    void aStationBeyondTheListShowsWhenOneLeaves();
    void rowsOutsideTheListAreEmpty();
};

void StationTableTest::buildsRecords_data()
{
    QTest::addColumn<StationRecord>("record");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("short texts are filled with blanks") << station("F1ABC") << QByteArray("00JN18DUF1ABC     ");
    QTest::newRow("long call sign is cut to ten") << station("F1ABCDEFGHIJK") << QByteArray("00JN18DUF1ABCDEFGH");
    QTest::newRow("long locator is cut to six") << station("F4XYZ", "JN18DUXX") << QByteArray("00JN18DUF4XYZ     ");
    QTest::newRow("short locator") << station("F4XYZ", "JN1") << QByteArray("00JN1   F4XYZ     ");
    // The first flag digit is highlight and the second is VoIP, as the next two rows confirm.
    QTest::newRow("highlighted") << station("F4XYZ", "IN97", true) << QByteArray("10IN97  F4XYZ     ");
    QTest::newRow("on VoIP") << station("F4XYZ", "IN97", false, true) << QByteArray("01IN97  F4XYZ     ");
    QTest::newRow("both flags") << station("F4XYZ", "IN97", true, true) << QByteArray("11IN97  F4XYZ     ");
    // Bytes are counted as they are, with no re-encoding. The 11-byte call sign is cut to 10
    // bytes, and the 3-byte locator is padded to 6.
    QTest::newRow("Windows-1252 bytes count one each")
        << station("F\xC9" "ABCDEFGHI", "JN\xE9") << QByteArray("00JN\xE9   F\xC9" "ABCDEFGH");
    QTest::newRow("nothing known") << StationRecord{} << QByteArray("00                ");
}

void StationTableTest::buildsRecords()
{
    QFETCH(StationRecord, record);
    QFETCH(QByteArray, expected);

    QCOMPARE(StationTable::record(record), expected);
    QCOMPARE(StationTable::record(record).size(), StationTable::RecordLength);
}

void StationTableTest::listHasTwentyTwoRowsInOrderOfArrival()
{
    StationTable table;
    QByteArray list = table.listPayload();
    QCOMPARE(list.size(), 399);
    // An empty table still fills all 22 rows with empty records.
    QCOMPARE(list, QByteArray("182") + StationTable::emptyRecord().repeated(22));

    for (int i = 1; i <= 22; ++i)
        table.upsert(quint64(100 + i), station("STN" + QByteArray::number(i), "JN" + QByteArray::number(10 + i)));
    // An update keeps the station where it was.
    table.upsert(101, station("F1FIRST", "JN11", false, true));
    list = table.listPayload();
    QCOMPARE(list.size(), 399);
    QCOMPARE(list.mid(3, 18), QByteArray("01JN11  F1FIRST   "));
    // Row 22: locator at positions 384 to 389, call sign at 390 to 399.
    QCOMPARE(list.mid(383, 6), QByteArray("JN32  "));
    QCOMPARE(list.mid(389, 10), QByteArray("STN22     "));
    QCOMPARE(table.atRow(22)->callSign, QByteArray("STN22"));
}

void StationTableTest::aStationBeyondTheListShowsWhenOneLeaves()
{
    StationTable table;
    for (int i = 1; i <= 23; ++i)
        table.upsert(quint64(i), station("STN" + QByteArray::number(i)));
    // size counts all 23 stations, but the payload shows only the first 22.
    QCOMPARE(table.size(), 23);
    QCOMPARE(table.listPayload().size(), 399);
    QVERIFY(!table.listPayload().contains("STN23"));

    QVERIFY(table.remove(5));
    // Removing a key that is already gone returns false and changes nothing.
    QVERIFY(!table.remove(5));
    const QByteArray list = table.listPayload();
    // Rows after the removed one move up by one, so the 23rd station now fills row 22.
    QCOMPARE(callSignInRow(list, 5), QByteArray("STN6      "));
    QCOMPARE(callSignInRow(list, 22), QByteArray("STN23     "));
}

void StationTableTest::rowsOutsideTheListAreEmpty()
{
    StationTable table;
    table.upsert(7, station("F1ABC"));
    table.upsert(8, station("F4XYZ"));
    QCOMPARE(table.atRow(2)->callSign, QByteArray("F4XYZ"));
    // atRow returns null for any row outside 1 to size, including zero and negative rows.
    QVERIFY(!table.atRow(0));
    QVERIFY(!table.atRow(3));
    QVERIFY(!table.atRow(-1));
    QVERIFY(!table.atRow(99));
    QVERIFY(table.remove(7));
    // After the first station leaves, the second moves into row 1 and row 2 becomes empty.
    QCOMPARE(table.atRow(1)->callSign, QByteArray("F4XYZ"));
    QVERIFY(!table.atRow(2));
}

// QTEST_APPLESS_MAIN builds no application object, since these tests use no event loop.
QTEST_APPLESS_MAIN(StationTableTest)
#include "tst_station_table.moc"
